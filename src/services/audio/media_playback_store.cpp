/*
 * Plays a list of items on a backend that holds one source at a time. loadItem sets m_loading, and
 * onLoaded, onFailed or playerStop clears it; in between, play, pause and seek only update
 * m_playWhenLoaded and m_pendingPosition, which onLoaded then carries out. m_waiter ties the
 * coroutine suspended in playerSetSource to the outcome of that load. An empty m_items means that
 * nothing is loaded, and the backend's reports are then ignored.
 */
#include "services/audio/media_playback_store.h"

#include "services/audio/media_backend.h"
#include "services/audio/media_session.h"
#include "utils/log.h"

using std::chrono::milliseconds;

MediaPlaybackStore::MediaPlaybackStore(MediaBackend &backend, QObject *parent)
    : MediaPlaybackStore(backend, HymnAudioStoreDeps{}, nullptr, parent)
{ }

MediaPlaybackStore::MediaPlaybackStore(MediaBackend &backend, HymnAudioStoreDeps deps, MediaSession *session, QObject *parent)
    : HymnAudioPlaybackStore(std::move(deps), parent)
    , m_backend(backend)
    , m_session(session)
{
    // Dropped during a load, so the playing state shown does not flicker while one queue item
    // replaces another.
    connect(&m_backend, &MediaBackend::playingChanged, this, [this](bool playing) {
        if (!m_loading && !m_items.isEmpty()) {
            onPlayerPlaying(playing);
        }
    });
    connect(&m_backend, &MediaBackend::positionChanged, this, [this](milliseconds position) {
        // While an item loads the player reports its own zero, which would undo the start
        // the store shows.
        if (!m_loading && !m_items.isEmpty()) {
            onPlayerPosition(position);
        }
    });
    // Taken during a load too, unlike the two reports above, so a length that arrives before
    // loaded() is not lost.
    connect(&m_backend, &MediaBackend::durationChanged, this, [this](milliseconds duration) {
        if (!m_items.isEmpty()) {
            onPlayerDuration(duration);
        }
    });
    connect(&m_backend, &MediaBackend::loaded, this, [this] { onLoaded(); });
    connect(&m_backend, &MediaBackend::ended, this, [this] { onEnded(); });
    connect(&m_backend, &MediaBackend::failed, this, [this](const QString &message) { onFailed(message); });
    if (m_session) {
        connect(m_session, &MediaSession::playRequested, this, [this] { resume(); });
        connect(m_session, &MediaSession::pauseRequested, this, [this] { pause(); });
        connect(m_session, &MediaSession::playPauseRequested, this, [this] { togglePlayPause(); });
        connect(m_session, &MediaSession::stopRequested, this, [this] { stopAndClear(); });
        connect(this, &HymnAudioPlaybackStore::changed, this, [this] { updateSession(); });
    }
}

// A setSource still waiting when the store goes stays suspended: resuming it here would
// run the store's code inside its own destructor.
MediaPlaybackStore::~MediaPlaybackStore() = default;

milliseconds MediaPlaybackStore::playerPosition() const
{
    // The backend may still hold the position of the source it was last given, so nothing loaded
    // reads as zero.
    if (m_items.isEmpty()) {
        return milliseconds(0);
    }
    if (m_loading && m_pendingPosition) {
        return *m_pendingPosition;
    }
    return m_backend.position();
}

void MediaPlaybackStore::releaseWaiter()
{
    if (m_waiter) {
        // The member is emptied before the promise is settled: the resumed coroutine may set a new
        // source, and a reset afterwards would drop that one's waiter. An overtaken load ends here
        // as a success, not as an error.
        Promise<void> waiter = *m_waiter;
        m_waiter.reset();
        waiter.setValue();
    }
}

Task<> MediaPlaybackStore::playerSetSource(QList<PlayerItem> items, std::optional<milliseconds> initialPosition)
{
    releaseWaiter();
    if (items.isEmpty() || items.first().url.isEmpty()) {
        throw StateError(QStringLiteral("no source to play"));
    }
    m_items = std::move(items);
    const milliseconds start = std::max(milliseconds(0), initialPosition.value_or(milliseconds(0)));
    // Waiting before the load starts: a player may answer at once.
    Promise<void> waiter;
    m_waiter = waiter;
    onPlayerIndex(0);
    onPlayerPosition(start);
    // Loaded without playing; a playerPlay that comes before the item is ready sets
    // m_playWhenLoaded instead.
    loadItem(0, start, false);
    co_await waiter.future();
}

void MediaPlaybackStore::loadItem(int index, milliseconds position, bool playWhenLoaded)
{
    // All state is in place before setSource, because a backend that answers from inside that call
    // would otherwise find m_loading false and onLoaded would ignore it. The index must lie within
    // m_items.
    m_index = index;
    m_loading = true;
    m_pendingPosition = position;
    m_playWhenLoaded = playWhenLoaded;
    m_backend.setSource(m_items.at(index).url);
    updateSession();
}

void MediaPlaybackStore::onLoaded()
{
    if (!m_loading || m_items.isEmpty()) {
        return;
    }
    // Cleared first, so that position and playing reports caused by the calls below pass the
    // handlers. The seek comes before play, so the item does not start at zero and then jump.
    m_loading = false;
    const milliseconds position = m_pendingPosition.value_or(milliseconds(0));
    m_pendingPosition.reset();
    // A seek before the player has loaded is lost.
    if (position.count() > 0) {
        m_backend.setPosition(position);
    }
    if (m_playWhenLoaded) {
        m_playWhenLoaded = false;
        m_backend.play();
    }
    releaseWaiter();
}

void MediaPlaybackStore::onFailed(const QString &message)
{
    // Kept before the flags are cleared, since it decides who hears of the failure: a waiting
    // playerSetSource gets it as an exception, while a later queue item or running playback goes
    // to the log and reportFailure.
    const bool whileLoading = m_loading;
    m_loading = false;
    m_pendingPosition.reset();
    m_playWhenLoaded = false;
    if (whileLoading && m_waiter) {
        // The player holds nothing it could play now.
        m_items.clear();
        onPlayerPlaying(false);
        Promise<void> waiter = *m_waiter;
        m_waiter.reset();
        waiter.setException(std::make_exception_ptr(StateError(message)));
        return;
    }
    // The player reports one bad source twice (its error and its status); the first one
    // already unloaded it.
    if (m_items.isEmpty()) {
        return;
    }
    debugPrint(QStringLiteral("[HymnAudioPlaybackStore] playback failed: ") + message);
    onPlayerPlaying(false);
    reportFailure(message);
}

void MediaPlaybackStore::onEnded()
{
    if (m_loading || m_items.isEmpty()) {
        return;
    }
    // Of three items, the end of index 1 loads and plays index 2; the end of index 2 gives 3,
    // which is past the list, so only then is the playback completed.
    const int next = m_index + 1;
    if (next < m_items.size()) {
        loadItem(next, milliseconds(0), true);
        onPlayerDuration(std::nullopt);
        onPlayerIndex(next);
        onPlayerPosition(milliseconds(0));
        return;
    }
    onPlayerCompleted();
}

void MediaPlaybackStore::playerPlay()
{
    if (m_items.isEmpty()) {
        return;
    }
    if (m_loading) {
        m_playWhenLoaded = true;
        // Reported at once, because the backend is not asked to play until the item has loaded.
        onPlayerPlaying(true);
        return;
    }
    m_backend.play();
}

void MediaPlaybackStore::playerPause()
{
    m_playWhenLoaded = false;
    if (m_loading) {
        onPlayerPlaying(false);
        return;
    }
    m_backend.pause();
}

void MediaPlaybackStore::playerStop()
{
    releaseWaiter();
    m_loading = false;
    m_pendingPosition.reset();
    m_playWhenLoaded = false;
    // Emptied before the backend is stopped, so that what it reports while stopping and unloading
    // is ignored.
    m_items.clear();
    m_backend.stop();
    m_backend.setSource(QUrl());
    updateSession();
}

void MediaPlaybackStore::playerSeek(milliseconds position, std::optional<int> index)
{
    if (m_items.isEmpty()) {
        return;
    }
    position = std::max(milliseconds(0), position);
    // The current item's own index needs no reload and falls through to a plain seek. Another item
    // goes on playing if the store was playing or about to, and the old duration is withdrawn
    // because it belonged to the item left behind.
    if (index && *index != m_index && *index >= 0 && *index < m_items.size()) {
        loadItem(*index, position, m_playWhenLoaded || isPlaying());
        onPlayerDuration(std::nullopt);
        onPlayerIndex(index);
        onPlayerPosition(position);
        return;
    }
    if (m_loading) {
        m_pendingPosition = position;
        onPlayerPosition(position);
        return;
    }
    m_backend.setPosition(position);
}

void MediaPlaybackStore::playerSetSpeed(double speed)
{
    // Kept here because MediaBackend has no way to read the rate back; playerSpeed answers from
    // it.
    m_rate = speed;
    m_backend.setRate(speed);
}

void MediaPlaybackStore::updateSession()
{
    if (!m_session) {
        return;
    }
    // m_index keeps its last value after playerStop, so it is checked against the emptied list
    // before use.
    m_session->setItem(track() && m_index < m_items.size() ? std::optional<MediaItemInfo>(m_items.at(m_index).info) : std::nullopt);
    m_session->setPlaying(isPlaying());
}
