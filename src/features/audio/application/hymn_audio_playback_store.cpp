/*
 * Keeps the playback state in plain fields and announces changes through one signal, changed(),
 * which carries no values, so listeners read the getters again. The single-field setters stay
 * silent when the value is the same, while play, seekToQueueIndex and markCompleted emit on every
 * accepted call. Nothing here advances the position with time; it moves when a caller reports or
 * seeks it.
 */
#include "features/audio/application/hymn_audio_playback_store.h"

#include <algorithm>

void HymnAudioPlaybackStore::setCurrentTrack(std::optional<Track> track)
{
    if (m_track == track) {
        return;
    }
    m_track = std::move(track);
    Q_EMIT changed();
}

void HymnAudioPlaybackStore::setPlaying(bool playing)
{
    if (playing == m_playing) {
        return;
    }
    m_playing = playing;
    Q_EMIT changed();
}

void HymnAudioPlaybackStore::setQueueIndex(int index)
{
    if (index == m_queueIndex) {
        return;
    }
    m_queueIndex = index;
    Q_EMIT changed();
}

void HymnAudioPlaybackStore::setPosition(std::chrono::milliseconds position)
{
    if (position == m_position) {
        return;
    }
    m_position = position;
    Q_EMIT changed();
}

void HymnAudioPlaybackStore::setDuration(std::chrono::milliseconds duration)
{
    if (duration == m_duration) {
        return;
    }
    m_duration = duration;
    Q_EMIT changed();
}

void HymnAudioPlaybackStore::markCompleted()
{
    ++m_completions;
    m_playing = false;
    m_position = std::chrono::milliseconds(0);
    Q_EMIT changed();
}

// Sets the fields first and emits once, so a listener never sees the new track with the old
// position. The duration returns to zero, meaning unknown, until it is reported; hence a negative
// start is raised to zero but there is no upper limit.
void HymnAudioPlaybackStore::play(Track track, std::chrono::milliseconds initialPosition)
{
    m_track = std::move(track);
    m_queueIndex = 0;
    m_position = std::max(std::chrono::milliseconds(0), initialPosition);
    m_duration = std::chrono::milliseconds(0);
    m_playing = true;
    Q_EMIT changed();
}

void HymnAudioPlaybackStore::seekBy(std::chrono::milliseconds delta)
{
    if (!m_track) {
        return;
    }
    // At 10 s, a step of -15 s gives 0. At 175 s of 180 s, a step of +10 s gives 180 s; with the
    // duration still zero it gives 185 s.
    std::chrono::milliseconds target = std::max(std::chrono::milliseconds(0), m_position + delta);
    if (m_duration.count() > 0) {
        target = std::min(target, m_duration);
    }
    seek(target);
}

void HymnAudioPlaybackStore::togglePlayPause()
{
    if (!m_track) {
        return;
    }
    // These calls are virtual, so a derived player's own pause and resume run.
    if (m_playing) {
        pause();
    } else {
        resume();
    }
}

void HymnAudioPlaybackStore::seek(std::chrono::milliseconds position)
{
    if (m_track) {
        setPosition(std::max(std::chrono::milliseconds(0), position));
    }
}

void HymnAudioPlaybackStore::seekToQueueIndex(int index)
{
    if (!m_track || index < 0 || index >= m_track->queue.size()) {
        return;
    }
    m_queueIndex = index;
    m_position = std::chrono::milliseconds(0);
    Q_EMIT changed();
}

void HymnAudioPlaybackStore::setSpeed(double speed)
{
    const double clamped = std::clamp(speed, 0.5, 3.0);
    if (clamped == m_speed) {
        return;
    }
    m_speed = clamped;
    Q_EMIT changed();
}

void HymnAudioPlaybackStore::stopAndClear()
{
    // Taken before the fields are cleared, so stopping an idle store stays silent. Speed and the
    // completion count are kept.
    const bool had = m_track || m_playing || m_position.count() || m_duration.count();
    m_track.reset();
    m_playing = false;
    m_position = m_duration = std::chrono::milliseconds(0);
    m_queueIndex = 0;
    if (had) {
        Q_EMIT changed();
    }
}
