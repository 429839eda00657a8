/*
 * Turns the player's track and position into an active verse. Each player notification runs
 * onPlayback, which compares the chapter key with the one followed so far: the same key only
 * recomputes the verse, a new key also drops the old timing and starts load. Loads run while the
 * player moves on, so m_currentKey decides on their return whether the result still matters. The
 * async lookups for single verses share the fetcher and the estimator, but leave the followed
 * chapter and its timing as they are.
 */
#include "features/bible/application/audio/bible_audio_cursor_controller.h"

#include "features/bible/application/audio/bible_audio_timing_source.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/bible/bible_json_service.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>

namespace {

// Fills the gaps in the caller's deps in place, because the controller itself calls fetchRaw
// later. The constructor passes m_deps, which is declared before m_estimator and is therefore
// already initialised.
VerseSeekEstimator::Deps estimatorDeps(BibleAudioCursorDeps &deps)
{
    if (!deps.fetchRaw) {
        deps.fetchRaw = [](QString translationId, QString bookId, int chapter) {
            return BibleAudioTimingSource::fetchRaw(std::move(translationId), std::move(bookId), chapter);
        };
    }
    if (!deps.mayEstimate) {
        deps.mayEstimate = [](const QString &translationId) { return LicensedBibleAudioService::instance().hasRecording(translationId); };
    }
    if (!deps.verses) {
        deps.verses = [](QString bookId, int chapter, QString translationId) {
            return BibleJsonService::instance().getChapterVerses(std::move(bookId), chapter, std::move(translationId));
        };
    }
    VerseSeekEstimator::Deps estimator;
    estimator.mayEstimate = deps.mayEstimate;
    estimator.verses = deps.verses;
    estimator.headings = deps.headings;
    return estimator;
}

} // namespace

BibleAudioCursorController::BibleAudioCursorController(HymnAudioPlaybackStore &audio, BibleAudioCursorDeps deps, QObject *parent)
    : QObject(parent)
    , m_audio(&audio)
    , m_deps(std::move(deps))
    , m_estimator(estimatorDeps(m_deps))
{
    m_connection = connect(m_audio, &HymnAudioPlaybackStore::changed, this, [this] { onPlayback(); });
    // A track that is already playing sends no notification for this new listener, so the state is
    // read once here.
    onPlayback();
}

BibleAudioCursorController::~BibleAudioCursorController() = default;

void BibleAudioCursorController::dispose()
{
    disconnect(m_connection);
}

std::optional<BibleAudioPassage> BibleAudioCursorController::current() const
{
    const auto &track = m_audio->currentTrack();
    if (!track || track->kind != QLatin1String("bible")) {
        return std::nullopt;
    }
    const QStringList parts = track->id.split(QLatin1Char(':'));
    if (parts.size() <= 2) {
        return std::nullopt;
    }
    BibleAudioPassage passage;
    passage.translationId = parts.at(1);
    // A non-empty hymnId takes precedence over the book part of the id.
    passage.bookId = track->hymnId && !track->hymnId->isEmpty() ? *track->hymnId : parts.at(2);
    // The queue holds consecutive chapters: a track that starts at chapter 3 with queue index 2
    // gives chapter 5.
    passage.chapter = track->chapter + m_audio->queueIndex();
    return passage;
}

bool BibleAudioCursorController::isActiveVerse(const QString &bookId, int chapter, const QString &translationId, int verse) const
{
    if (m_activeVerse != verse) {
        return false;
    }
    const auto playing = current();
    return playing && playing->translationId == translationId && playing->bookId == bookId && playing->chapter == chapter;
}

void BibleAudioCursorController::onPlayback()
{
    const auto passage = current();
    if (!passage) {
        clear();
        return;
    }
    const QString key = VerseSeekEstimator::keyOf(passage->translationId, passage->bookId, passage->chapter);
    if (m_currentKey == key) {
        recompute(*passage);
        return;
    }
    // The old timing goes before recompute, which would otherwise look up the new position in the
    // previous chapter's document. The key is set before load, which compares against it.
    m_timing.reset();
    m_currentKey = key;
    recompute(*passage);
    fireAndForget(load(*passage, key), QStringLiteral("BibleAudioCursorController"));
}

// A load still under way is left alone: with m_currentKey empty, its result no longer matches and
// is not taken over.
void BibleAudioCursorController::clear()
{
    m_timing.reset();
    m_currentKey.reset();
    if (m_activeVerse) {
        m_activeVerse.reset();
        Q_EMIT activeVerseChanged();
    }
}

// The document wins over the estimate. The estimate also needs the recording's duration, so it is
// asked for afresh on each call. The pointer may refer to m_timing and must not be held across a
// reset or an await.
const BibleVerseTiming *BibleAudioCursorController::timingInUse()
{
    if (m_timing) {
        return &*m_timing;
    }
    return m_estimator.timing(m_currentKey, m_audio->duration().count());
}

void BibleAudioCursorController::recompute(const BibleAudioPassage &passage)
{
    const QString key = VerseSeekEstimator::keyOf(passage.translationId, passage.bookId, passage.chapter);
    const BibleVerseTiming *timing = key == m_currentKey ? timingInUse() : nullptr;
    const std::optional<int> verse = timing ? timing->verseAt(m_audio->position().count()) : std::nullopt;
    if (verse != m_activeVerse) {
        m_activeVerse = verse;
        Q_EMIT activeVerseChanged();
    }
}

Task<> BibleAudioCursorController::load(BibleAudioPassage passage, QString key)
{
    // The same chapter is not fetched twice at once, nor again after it proved to have no
    // document.
    if (m_loadingKey == key || m_withoutTiming.contains(key)) {
        co_return;
    }
    QPointer<BibleAudioCursorController> self(this);
    m_loadingKey = key;
    try {
        auto fetching = m_deps.fetchRaw(passage.translationId, passage.bookId, passage.chapter);
        const std::optional<QString> raw = co_await fetching;
        if (!self) {
            co_return;
        }
        if (!raw) {
            m_withoutTiming.insert(key);
            // Without a document the estimator is prepared from the chapter's text, so that the
            // recompute below can find an estimate.
            auto preparing = m_estimator.sharesFor(passage.translationId, passage.bookId, passage.chapter);
            co_await preparing;
            if (!self) {
                co_return;
            }
        }
        // The player may have changed chapter during the waits. If chapter 4 arrives while chapter
        // 5 is followed, it is discarded here and m_timing stays with chapter 5.
        if (m_currentKey == key) {
            m_timing = raw ? BibleVerseTiming::tryParse(*raw) : std::nullopt;
            recompute(passage);
        }
    } catch (...) {
        if (!self) {
            co_return;
        }
        debugPrint(QStringLiteral("[BibleAudioCursorController] no timing for %1: %2").arg(key, errorMessage(std::current_exception())));
        m_withoutTiming.insert(key);
    }
    // A newer load may have put its own key here; only the load that owns the mark removes it.
    if (m_loadingKey == key) {
        m_loadingKey.reset();
    }
}

std::optional<std::chrono::milliseconds> BibleAudioCursorController::positionForVerse(
    const QString &bookId, int chapter, const QString &translationId, int verse)
{
    const auto playing = current();
    if (!playing || *playing != BibleAudioPassage{translationId, bookId, chapter}) {
        return std::nullopt;
    }
    // current() reads the track live, while m_currentKey moves with the notifications. Until both
    // agree, the timing in hand may belong to the previous chapter.
    if (m_currentKey != VerseSeekEstimator::keyOf(translationId, bookId, chapter)) {
        return std::nullopt;
    }
    const BibleVerseTiming *timing = timingInUse();
    return timing ? timing->startOf(verse) : std::nullopt;
}

Task<std::optional<BibleVerseTiming>> BibleAudioCursorController::timingFor(QString translationId, QString bookId, int chapter)
{
    // The followed chapter's parsed document is reused; any other chapter is fetched and parsed
    // for this call without being stored.
    if (m_currentKey == VerseSeekEstimator::keyOf(translationId, bookId, chapter) && m_timing) {
        co_return std::optional<BibleVerseTiming>(m_timing);
    }
    auto fetching = m_deps.fetchRaw(translationId, bookId, chapter);
    const std::optional<QString> raw = co_await fetching;
    co_return raw ? BibleVerseTiming::tryParse(*raw) : std::nullopt;
}

// Every caller of a single chapter's timing treats an unreadable timing file as a chapter
// without one, so the error ends here, logged.
Task<std::optional<BibleVerseTiming>> BibleAudioCursorController::usableTimingFor(QString translationId, QString bookId, int chapter)
{
    try {
        auto reading = timingFor(translationId, bookId, chapter);
        // The await has to stand inside the try, since an error from the fetch surfaces there.
        co_return co_await reading;
    } catch (...) {
        debugPrint(QStringLiteral("[BibleAudioCursorController] timing of %1 unreadable: %2")
                       .arg(VerseSeekEstimator::keyOf(translationId, bookId, chapter), errorMessage(std::current_exception())));
    }
    co_return std::nullopt;
}

// Takes the book before the translation, unlike timedClipFor; both are strings, so a swap would
// compile. A document, once found, decides alone, even if it does not know the verse.
Task<std::optional<std::chrono::milliseconds>> BibleAudioCursorController::timedPositionFor(
    QString bookId, int chapter, QString translationId, int verse)
{
    QPointer<BibleAudioCursorController> self(this);
    auto reading = usableTimingFor(translationId, bookId, chapter);
    const std::optional<BibleVerseTiming> timing = co_await reading;
    if (timing) {
        co_return timing->startOf(verse);
    }
    if (!self) {
        co_return std::nullopt;
    }
    auto preparing = m_estimator.sharesFor(translationId, bookId, chapter);
    co_await preparing;
    if (!self) {
        co_return std::nullopt;
    }
    // positionForVerse checks the playing chapter again, since it may have changed during the
    // waits; for another chapter the result is null.
    co_return positionForVerse(bookId, chapter, translationId, verse);
}

Task<std::optional<VerseClip>> BibleAudioCursorController::timedClipFor(
    QString translationId, QString bookId, int chapter, int verse)
{
    auto reading = usableTimingFor(translationId, bookId, chapter);
    const std::optional<BibleVerseTiming> timing = co_await reading;
    co_return timing ? timing->clipOf(verse) : std::nullopt;
}
