/*
 * Reconciles the player with what the reader and the listen store want. Store changes and new
 * places schedule a sync after the frame; it compares the loaded track with the wanted chapter and
 * starts a queue, stops Bible narration or does nothing. In the other direction, player
 * notifications show that the queue moved on or ran out, and the reader is then asked to follow.
 * While a sync is pending or running, those notifications are ignored. Work that is put off or
 * awaited holds a QPointer, since this object can be gone by the time it resumes.
 */
#include "features/bible/application/audio/bible_listen_coordination.h"

#include "features/bible/application/audio/bible_listen_sources.h"
#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/audio/bible_verse_clip_controller.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/bible/bible_text_source.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

const QString kListenTag = QStringLiteral("BibleListenCoordinator");

// A local recording by its path; a stream only by its host, since a licensed stream's
// address is a short-lived credential.
QString listenSourceForLog(const QString &source)
{
    const QUrl url(source);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        return QStringLiteral("a stream from ") + url.host();
    }
    return source;
}

} // namespace

BibleListenCoordination::BibleListenCoordination(BibleListenCoordinationDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    Q_ASSERT(m_deps.audio && m_deps.listen);
    if (!m_deps.resolve) {
        m_deps.resolve = [](QString bookId, int chapter, QString translationId, bool advance) {
            return BibleListenSources::resolve(std::move(bookId), chapter, std::move(translationId), advance);
        };
    }
    if (!m_deps.bookMeta) {
        m_deps.bookMeta = [](QString bookId, QString translationId) -> std::optional<BibleBookMeta> {
            try {
                // A throw here becomes none; the callers then show the book id as the title and
                // take the book to have no further chapter.
                return BibleTextSource::app().getBookMeta(bookId, translationId);
            } catch (const std::exception &error) {
                debugPrint(QStringLiteral("[BibleListenCoordinator] no book index: ") + QString::fromUtf8(error.what()));
                return std::nullopt;
            }
        };
    }
    if (!m_deps.afterFrame) {
        m_deps.afterFrame = [this](std::function<void()> work) { QTimer::singleShot(0, this, std::move(work)); };
    }
    // Completions counted before this reader opened must not be taken for the end of its own
    // queue.
    m_lastCompletions = m_deps.audio->completions();
    connect(m_deps.audio, &HymnAudioPlaybackStore::changed, this, [this] { onPlaybackChanged(); });
    connect(m_deps.listen, &BibleListenStore::changed, this, [this] { scheduleSync(); });
    // Whatever chapter narration plays from before this reader is stopped.
    m_syncing = true;
    QPointer<BibleListenCoordination> self(this);
    m_deps.afterFrame([self] {
        if (self) {
            // Goes first so that the sync below finds listening off and takes its stopping branch.
            self->m_deps.listen->setListening(false);
            fireAndForget(self->sync(), kListenTag);
        }
    });
}

BibleListenCoordination::~BibleListenCoordination()
{
    // Without this, the notifications sent by stopAndClear() would call back into an object being
    // destroyed.
    disconnect(m_deps.audio, nullptr, this, nullptr);
    if (m_deps.audio->isBibleTrack()) {
        m_deps.audio->stopAndClear();
    }
}

void BibleListenCoordination::setPlace(const QString &translationId, const QString &bookId, int chapter, std::function<void(int)> onAdvance)
{
    // Replaced even when the place is the same, so the newest callback is the one that gets
    // called.
    m_onAdvance = std::move(onAdvance);
    if (translationId == m_translationId && bookId == m_bookId && chapter == m_chapter) {
        return;
    }
    m_translationId = translationId;
    m_bookId = bookId;
    m_chapter = chapter;
    // The reader has arrived, so a later advance to this same chapter may be requested again.
    if (m_pendingAdvance == chapter) {
        m_pendingAdvance.reset();
    }
    m_locationChanged = true;
    scheduleSync();
}

QString BibleListenCoordination::wantId() const
{
    // Holds no chapter, because one queue can span several; whoever compares ids must compare
    // chapters as well.
    return QStringLiteral("bible:") + m_translationId + QLatin1Char(':') + m_bookId;
}

int BibleListenCoordination::wantChapter() const
{
    return m_deps.listen->requestedChapter().value_or(m_chapter);
}

std::optional<int> BibleListenCoordination::chapterNowPlaying() const
{
    if (!m_deps.audio->isBibleTrack()) {
        return std::nullopt;
    }
    // A queue begun at chapter 3 and now at index 2 plays chapter 5. This holds only while the
    // queue's files are consecutive chapters.
    return m_deps.audio->track()->chapter + m_deps.audio->queueIndex();
}

void BibleListenCoordination::scheduleSync()
{
    // Set now and not when the sync starts, so that player notifications arriving in between do
    // not move the reader.
    m_syncing = true;
    QPointer<BibleListenCoordination> self(this);
    m_deps.afterFrame([self] {
        if (self) {
            fireAndForget(self->sync(), kListenTag);
        }
    });
}

Task<> BibleListenCoordination::sync()
{
    // One sync at a time; a request while one runs runs again once it is done.
    if (m_syncRunning) {
        m_syncAgain = true;
        co_return;
    }
    QPointer<BibleListenCoordination> self(this);
    m_syncRunning = true;
    const auto restore = [&] {
        if (self) {
            m_syncRunning = false;
            m_syncing = false;
            // Tracks that ended during the sync are counted as seen, so they do not look like the
            // end of the new queue.
            m_lastCompletions = m_deps.audio->completions();
        }
    };
    try {
        do {
            // Cleared before the work, so a request that arrives during the await below brings
            // another round.
            m_syncAgain = false;
            if (m_locationChanged) {
                m_locationChanged = false;
                // Must precede the wantChapter() calls below, or the old request would win over
                // the chapter just opened.
                m_deps.listen->requestChapter(std::nullopt);
            }
            if (m_deps.listen->isListening()) {
                const auto &track = m_deps.audio->track();
                // In this loop continue jumps to the condition at the bottom, so a waiting request
                // is still honoured.
                if (m_bookId.isEmpty() || m_chapter < 1 || (track && track->id == wantId() && chapterNowPlaying() == wantChapter())) {
                    continue;
                }
                co_await startQueue();
            } else if (m_deps.audio->isBibleTrack()) {
                m_deps.audio->stopAndClear();
            }
        } while (self && m_syncAgain);
    } catch (...) {
        // If the flags stayed set after a failure, no later sync would get past the check at the
        // top.
        restore();
        throw;
    }
    restore();
}

Task<> BibleListenCoordination::startQueue(std::optional<int> chapter)
{
    QPointer<BibleListenCoordination> self(this);
    // The place is copied before the await, because setPlace() can change the members while the
    // sources are being found.
    const int target = chapter.value_or(wantChapter());
    const QString bookId = m_bookId;
    const QString translationId = m_translationId;
    const QString id = wantId();
    auto resolving = m_deps.resolve(bookId, target, translationId, static_cast<bool>(m_onAdvance));
    const QStringList sources = co_await resolving;
    if (!self) {
        co_return;
    }
    if (sources.isEmpty()) {
        // The store's notification schedules another sync, which clears a Bible track that is
        // still loaded.
        m_deps.listen->setListening(false);
        co_return;
    }
    debugPrint(QStringLiteral("[BibleListenCoordinator] %1 %2 %3 plays %4")
                   .arg(translationId, bookId, QString::number(target), listenSourceForLog(sources.first())));
    const auto meta = m_deps.bookMeta(bookId, translationId);
    // The target becomes the track's chapter, the base to which chapterNowPlaying() adds the queue
    // index.
    HymnTrack track = HymnTrack::bibleChapter(
        id, meta && !meta->name.isEmpty() ? meta->name : bookId, translationId.toUpper(), bookId, sources, target);
    // When a verse clip waits for this chapter, the track opens at the verse instead of at the
    // beginning.
    const auto at = m_deps.clips ? m_deps.clips->startFor(bookId, target, translationId) : std::nullopt;
    co_await m_deps.audio->playTrack(std::move(track), at);
}

void BibleListenCoordination::onPlaybackChanged()
{
    if (!m_onAdvance || m_syncing) {
        return;
    }
    const auto &track = m_deps.audio->track();
    if (!m_deps.listen->isListening() || !m_deps.audio->isBibleTrack() || track->id != wantId()) {
        return;
    }
    const int completions = m_deps.audio->completions();
    if (m_deps.clips && m_deps.clips->isActive()) {
        // A verse clip ends by itself; its end must not move the reader on.
        m_lastCompletions = completions;
        return;
    }
    const int want = wantChapter();
    // With chapter 3 wanted and the queue moved from its first file to its second, chapter 4 plays
    // and the reader is asked to go there.
    if (const auto playing = chapterNowPlaying(); playing && *playing != want) {
        requestAdvance(*playing);
        return;
    }
    if (completions == m_lastCompletions) {
        return;
    }
    m_lastCompletions = completions;
    // The clip may already be dropped when this notification arrives, so the completion it ended
    // on is what identifies it.
    if (m_deps.clips && m_deps.clips->endedAtCompletion() == completions) {
        return;
    }
    // The queue ran out at the chapter wanted: on to the next one, never into the next book.
    const auto meta = m_deps.bookMeta(m_bookId, m_translationId);
    const int chapters = meta ? meta->chapterCount : 0;
    // In a book of 21 chapters, finishing 21 gives 21 < 22 and listening ends. An unknown count is
    // 0 and ends it too.
    if (chapters < want + 1) {
        m_deps.listen->setListening(false);
        return;
    }
    // The chapter is passed explicitly, since wantChapter() still gives the finished one until the
    // reader has moved.
    fireAndForget(startQueue(want + 1), kListenTag);
    requestAdvance(want + 1);
}

void BibleListenCoordination::requestAdvance(int chapter)
{
    // The player can notify many times before the reader follows; one request per chapter is
    // enough.
    if (m_pendingAdvance == chapter) {
        return;
    }
    m_pendingAdvance = chapter;
    QPointer<BibleListenCoordination> self(this);
    m_deps.afterFrame([self, chapter] {
        // By now the reader may have arrived by itself or a newer advance may have replaced this
        // one.
        if (!self || self->m_pendingAdvance != chapter || !self->m_onAdvance) {
            return;
        }
        // A copy is called because the callback may lead to setPlace(), which replaces the member
        // while it would be running.
        const auto onAdvance = self->m_onAdvance;
        onAdvance(chapter);
        if (self) {
            self->m_deps.listen->requestChapter(std::nullopt);
        }
    });
}
