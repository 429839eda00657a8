/*
 * Sends a seek on the slider to the player and, when refresh is called, copies the player's
 * position and duration back; the player must outlive it.
 */
#include "features/letters/presentation/widgets/letter_now_playing_scrubber.h"

#include "services/audio/hymn_audio_playback_store.h"

LetterNowPlayingScrubber::LetterNowPlayingScrubber(HymnAudioPlaybackStore &audio, QWidget *parent)
    : ReaderRailScrubber(Look{3, true, false, 13, 8}, parent)
    , m_audio(audio)
{
    setOnSeek([this](std::chrono::milliseconds position) { m_audio.seek(position); });
    refresh();
}

void LetterNowPlayingScrubber::refresh()
{
    setTimes(m_audio.position(), m_audio.duration());
}
