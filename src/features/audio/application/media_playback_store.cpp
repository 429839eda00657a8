/*
 * Turns the player's reports into store state and the store's commands into player calls, one
 * queue item at a time. load() names a source and remembers where to start and whether to play;
 * the start position and the play command wait there until the player reports the item loaded.
 * Until then m_loading holds back the player's position and playing reports, and pause, resume and
 * seek change what is remembered. At an item's end the next one loads the same way, and the last
 * one's end completes the track.
 */
#include "features/audio/application/media_playback_store.h"

#include "features/audio/application/media_backend.h"
#include "utils/log.h"

MediaPlaybackStore::MediaPlaybackStore(MediaBackend &backend, QObject *parent)
    : HymnAudioPlaybackStore(parent)
    , m_backend(backend)
{
    connect(&m_backend, &MediaBackend::positionChanged, this, [this](std::chrono::milliseconds position) {
        // A seek waiting for the item to load would be undone by the player's own zero.
        if (!m_loading && currentTrack()) {
            setPosition(position);
        }
    });
    // Not held back while loading, unlike position and playing: a new item's length may arrive
    // before its loaded report.
    connect(&m_backend, &MediaBackend::durationChanged, this, [this](std::chrono::milliseconds duration) {
        if (currentTrack()) {
            setDuration(duration);
        }
    });
    connect(&m_backend, &MediaBackend::playingChanged, this, [this](bool playing) {
        if (!m_loading && currentTrack()) {
            setPlaying(playing);
        }
    });
    connect(&m_backend, &MediaBackend::loaded, this, [this] { onLoaded(); });
    connect(&m_backend, &MediaBackend::ended, this, [this] { onEnded(); });
    // Loading ends here too, so a loaded report that comes after the failure starts nothing.
    connect(&m_backend, &MediaBackend::failed, this, [this](const QString &message) {
        debugPrint(QStringLiteral("[HymnAudioPlaybackStore] playback failed: ") + message);
        m_loading = false;
        m_pendingPosition.reset();
        setPlaying(false);
        reportFailure(message);
    });
}

MediaPlaybackStore::~MediaPlaybackStore() = default;

std::chrono::milliseconds MediaPlaybackStore::livePosition() const
{
    if (!currentTrack()) {
        return std::chrono::milliseconds(0);
    }
    if (m_loading && m_pendingPosition) {
        return *m_pendingPosition;
    }
    return m_backend.position();
}

void MediaPlaybackStore::play(Track track, std::chrono::milliseconds initialPosition)
{
    // Read before the track is moved into the base call.
    const bool empty = track.queue.isEmpty();
    HymnAudioPlaybackStore::play(std::move(track), initialPosition);
    if (empty) {
        setPlaying(false);
        return;
    }
    applyRate();
    load(0, position(), true);
}

void MediaPlaybackStore::load(int index, std::chrono::milliseconds position, bool playWhenLoaded)
{
    // All three are set before setSource, so a loaded report raised inside that call already finds
    // them.
    m_loading = true;
    m_pendingPosition = position;
    m_playWhenLoaded = playWhenLoaded;
    m_backend.setSource(currentTrack()->queue.at(index));
}

void MediaPlaybackStore::onLoaded()
{
    if (!m_loading || !currentTrack()) {
        return;
    }
    m_loading = false;
    const auto position = m_pendingPosition.value_or(std::chrono::milliseconds(0));
    m_pendingPosition.reset();
    if (position.count() > 0) {
        m_backend.setPosition(position);
    }
    if (m_playWhenLoaded) {
        m_backend.play();
    }
}

void MediaPlaybackStore::onEnded()
{
    if (!currentTrack()) {
        return;
    }
    // With three items, the end of item 0 or 1 loads the next from zero; the end of item 2 gives
    // next = 3 and completes the track.
    const int next = queueIndex() + 1;
    if (next < currentTrack()->queue.size()) {
        setPosition(std::chrono::milliseconds(0));
        setDuration(std::chrono::milliseconds(0));
        setQueueIndex(next);
        load(next, std::chrono::milliseconds(0), true);
        return;
    }
    m_backend.pause();
    m_backend.setPosition(std::chrono::milliseconds(0));
    markCompleted();
}

void MediaPlaybackStore::pause()
{
    if (!currentTrack()) {
        return;
    }
    // An item still loading then stays paused once it is loaded.
    m_playWhenLoaded = false;
    m_backend.pause();
    setPlaying(false);
}

void MediaPlaybackStore::resume()
{
    if (!currentTrack() || currentTrack()->queue.isEmpty()) {
        return;
    }
    setPlaying(true);
    if (m_loading) {
        m_playWhenLoaded = true;
        return;
    }
    m_backend.play();
}

void MediaPlaybackStore::seek(std::chrono::milliseconds position)
{
    if (!currentTrack()) {
        return;
    }
    position = std::max(std::chrono::milliseconds(0), position);
    if (m_loading) {
        m_pendingPosition = position;
    } else {
        m_backend.setPosition(position);
    }
    setPosition(position);
}

void MediaPlaybackStore::seekToQueueIndex(int index)
{
    const auto &track = currentTrack();
    if (!track || index < 0 || index >= track->queue.size()) {
        return;
    }
    // Taken before the base call and the load, so a paused track stays paused on the new item.
    const bool playing = isPlaying();
    HymnAudioPlaybackStore::seekToQueueIndex(index);
    setDuration(std::chrono::milliseconds(0));
    load(index, std::chrono::milliseconds(0), playing);
}

void MediaPlaybackStore::setSpeed(double speed)
{
    HymnAudioPlaybackStore::setSpeed(speed);
    applyRate();
}

void MediaPlaybackStore::applyRate()
{
    // Without a track the stored speed goes to the player; play() applies the rate again for the
    // new track's kind.
    const bool hymn = currentTrack() && currentTrack()->kind == QLatin1String("hymn");
    m_backend.setRate(hymn ? 1.0 : speed());
}

void MediaPlaybackStore::stopAndClear()
{
    // Cleared before the source is emptied, so that a loaded report for the empty source is
    // ignored.
    m_loading = false;
    m_pendingPosition.reset();
    m_playWhenLoaded = false;
    m_backend.stop();
    m_backend.setSource(QString());
    HymnAudioPlaybackStore::stopAndClear();
}
