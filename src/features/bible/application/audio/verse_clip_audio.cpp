/*
 * Forwards the clip's audio calls to the playback store and relays the store's change signal as
 * its own. The store and the cursor are held by reference and not owned, so both must outlive this
 * object.
 */
#include "features/bible/application/audio/verse_clip_audio.h"

#include "services/audio/hymn_audio_playback_store.h"

PlayerClipAudio::PlayerClipAudio(HymnAudioPlaybackStore &store, const BibleAudioCursorController &cursor, QObject *parent)
    : VerseClipAudio(parent)
    , m_store(store)
    , m_cursor(cursor)
{
    // A signal-to-signal connection: listeners of the base class's changed hear the store without
    // knowing it.
    connect(&m_store, &HymnAudioPlaybackStore::changed, this, &VerseClipAudio::changed);
}

std::chrono::milliseconds PlayerClipAudio::position() const
{
    return m_store.position();
}

std::chrono::milliseconds PlayerClipAudio::livePosition() const
{
    return m_store.livePosition();
}

bool PlayerClipAudio::playing() const
{
    return m_store.isPlaying();
}

double PlayerClipAudio::speed() const
{
    return m_store.speed();
}

int PlayerClipAudio::completions() const
{
    return m_store.completions();
}

void PlayerClipAudio::pause()
{
    m_store.pause();
}

void PlayerClipAudio::resume()
{
    m_store.resume();
}

void PlayerClipAudio::seek(std::chrono::milliseconds position)
{
    m_store.seek(position);
}
