#include "features/audio/application/hymn_audio_playback_store.h"

void HymnAudioPlaybackStore::setCurrentTrack(std::optional<Track> track)
{
    if (m_track == track) {
        return;
    }
    m_track = std::move(track);
    Q_EMIT changed();
}
