/*
 * Keeps the score on screen matched to the hymn the player store reports. Each store change goes
 * through `syncWithStore`, which requests a score when the hymn differs from the one last
 * requested and then runs `recomputeCursor`. That records the reported position with the time it
 * was seen and runs the ticker while needed; each tick ends in `applyPosition`, which sends the
 * fraction to the progress notifier and emits `changed` only for a new stanza or count.
 */
#include "features/hymns/application/hymn_score_sync.h"

#include "features/hymns/application/hymn_progress_notifier.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/hymn_score_playback.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

HymnScoreSync::HymnScoreSync(HymnAudioPlaybackStore &store, HymnScoreSyncDeps deps, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_deps(std::move(deps))
    , m_clock(m_deps.clock ? *m_deps.clock : Clock::system())
    , m_frames(m_deps.frames ? *m_deps.frames : TickerProvider::system())
    , m_progress(new HymnProgressNotifier(this))
    , m_clockStart(m_clock.monotonicMs())
{
    if (!m_deps.loadScore) {
        m_deps.loadScore = [](QString hymnId) { return loadHymnScore(std::move(hymnId)); };
    }
}

// Defined here, where `Ticker` is complete: the header only forward-declares it, and `unique_ptr`
// needs the full type to delete it.
HymnScoreSync::~HymnScoreSync() = default;

qint64 HymnScoreSync::clockMs() const
{
    return m_clock.monotonicMs() - m_clockStart;
}

bool HymnScoreSync::isTicking() const
{
    return m_cursorTicker && m_cursorTicker->isActive();
}

void HymnScoreSync::follow()
{
    connect(&m_store, &HymnAudioPlaybackStore::changed, this, &HymnScoreSync::syncWithStore, Qt::UniqueConnection);
    syncWithStore();
}

void HymnScoreSync::syncWithStore()
{
    const std::optional<HymnTrack> &track = m_store.track();
    // A chapter track carries its book id where a hymn carries its id.
    if (track && track->isHymn() && track->hymnId && track->hymnId != m_pendingHymnId) {
        fireAndForget(fetchScore(*track->hymnId), QStringLiteral("HymnScoreSync fetchScore"));
    }
    recomputeCursor();
}

void HymnScoreSync::recomputeCursor()
{
    const qint64 position = m_store.rawPosition().count();
    // The time is stamped only when the position differs, so a store change that repeats the old
    // position does not restart the extrapolation. The initial -1 makes a first report of 0 count
    // as new.
    if (position != m_lastPositionMs) {
        m_lastPositionMs = position;
        m_lastPositionAt = clockMs();
    }
    const bool wanted = m_store.isPlaying() && m_map && m_store.track();
    if (wanted && !m_cursorTicker) {
        m_cursorTicker = m_frames.createTicker([this](std::chrono::microseconds) { applyPosition(); });
    }
    if (m_cursorTicker) {
        if (wanted && !m_cursorTicker->isActive()) {
            m_cursorTicker->start();
        } else if (!wanted && m_cursorTicker->isActive()) {
            m_cursorTicker->stop();
        }
    }
    // Runs even with the ticker stopped, so a seek while paused still moves the cursor.
    applyPosition();
}

Task<> HymnScoreSync::fetchScore(QString hymnId)
{
    QPointer<HymnScoreSync> self(this);
    // Set before `changed` is emitted, so a listener that syncs again does not request the same
    // hymn twice.
    m_pendingHymnId = hymnId;
    if (!m_loadingScore) {
        m_loadingScore = true;
        Q_EMIT changed();
        // A listener of `changed` may have deleted this object.
        if (!self) {
            co_return;
        }
    }
    // The local copy keeps the loader alive across the wait, even if this object goes.
    HymnScoreBundleLoader load = m_deps.loadScore;
    auto loading = load(hymnId);
    HymnScoreBundle bundle = co_await loading;
    // `self` is tested first because the id is a member. A superseded load leaves the loading flag
    // on for the newer one.
    if (!self || m_pendingHymnId != hymnId) {
        co_return;
    }
    m_svg = std::move(bundle.svg);
    m_map = std::move(bundle.map);
    m_lyrics = std::move(bundle.lyrics);
    m_verses = 1;
    m_loadingScore = false;
    Q_EMIT changed();
    if (self) {
        recomputeCursor();
    }
}

qint64 HymnScoreSync::positionNowMs() const
{
    const qint64 base = std::max<qint64>(m_lastPositionMs, 0);
    if (!m_store.isPlaying()) {
        return base;
    }
    // At speed 1.5, a report of 10000 seen 200 ms ago gives 10300; after one second the 1500 ms
    // carried is cut to 450, giving 10450.
    const double carried = std::clamp(double(clockMs() - m_lastPositionAt) * m_store.speed(), 0.0, double(kMaxExtrapolationMs));
    return base + qint64(std::lround(carried));
}

void HymnScoreSync::applyPosition()
{
    const qint64 duration = m_store.rawDuration().count();
    // Without a map or a known duration the progress is zero, and the stanza and count stay as
    // they were.
    if (!m_map || duration <= 0) {
        m_progress->setValue(0.0);
        return;
    }
    const int passes = HymnScorePlayback::audioPassesFor(*m_map, duration);
    const qint64 at = std::clamp<qint64>(positionNowMs(), 0, duration);
    const HymnPassPosition where = HymnScorePlayback::resolvePlayback(*m_map, passes, at, duration);
    m_progress->setValue(where.fraction);
    int stanza = where.stanza;
    int count = passes;
    // The verse looper replays a one-pass recording: its pass is the stanza.
    if (m_store.verses() > 1) {
        stanza = m_store.verse();
        count = m_store.verses();
    }
    if (stanza != m_verse || count != m_verses) {
        m_verse = stanza;
        m_verses = count;
        Q_EMIT changed();
    }
}
