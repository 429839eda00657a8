/*
 * Keeps the player and the reader on the same chapter while listening is on. Changes of the listen
 * store, the player or the reader's place lead to sync(), which compares wanted() with the
 * narrated passage and launches start() when they differ. In the other direction,
 * watchNarratedChapter() notices that playback reached another chapter of the book and moves the
 * reader there. m_starting marks the passage being resolved, and m_advancedTo bridges the time
 * until the reader has followed.
 */
#include "features/bible/application/bible_listen_coordination.h"

#include "constants/bible_books.h"
#include "features/audio/application/hymn_audio_playback_store.h"
#include "features/bible/application/bible_listen_sources.h"
#include "features/bible/application/bible_listen_store.h"
#include "features/bible/application/bible_verse_clip_controller.h"
#include "utils/async.h"

#include <QPointer>
#include <QTimer>

BibleListenCoordination::BibleListenCoordination(BibleListenCoordinationDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    Q_ASSERT(m_deps.audio && m_deps.listen && m_deps.cursor);
    if (!m_deps.resolve) {
        m_deps.resolve = [](QString bookId, int chapter, QString translationId, bool advance) {
            return BibleListenSources::resolve(std::move(bookId), chapter, std::move(translationId), advance);
        };
    }
    if (!m_deps.afterFrame) {
        m_deps.afterFrame = [this](std::function<void()> work) { QTimer::singleShot(0, this, std::move(work)); };
    }
    connect(m_deps.listen, &BibleListenStore::changed, this, [this] { sync(); });
    connect(m_deps.audio, &HymnAudioPlaybackStore::changed, this, [this] {
        // Must run before sync(): it sets m_advancedTo, without which sync() would still want the
        // reader's old chapter and start it again.
        watchNarratedChapter();
        sync();
    });
}

BibleListenCoordination::~BibleListenCoordination() = default;

void BibleListenCoordination::setPlace(const QString &translationId, const QString &bookId, int chapter, std::function<void(int)> onChapter)
{
    if (translationId != m_translationId || bookId != m_bookId || chapter != m_chapter) {
        m_advancedTo.reset();
    }
    m_translationId = translationId;
    m_bookId = bookId;
    m_chapter = chapter;
    m_onChapter = std::move(onChapter);
    sync();
}

std::optional<BibleAudioPassage> BibleListenCoordination::wanted() const
{
    if (m_translationId.isEmpty() || m_bookId.isEmpty() || m_chapter < 1) {
        return std::nullopt;
    }
    // An explicit request wins, then the chapter playback advanced to, then the reader's own. With
    // the reader on 3 and playback on 4, the answer is 4; a request for 7 overrides both.
    const int chapter = m_deps.listen->requestedChapter().value_or(m_advancedTo.value_or(m_chapter));
    return BibleAudioPassage{m_translationId, m_bookId, chapter};
}

void BibleListenCoordination::watchNarratedChapter()
{
    const auto narrated = m_deps.cursor->current();
    if (narrated == m_lastNarrated) {
        return;
    }
    m_lastNarrated = narrated;
    if (!m_onChapter || !narrated || !m_deps.listen->isListening() || narrated->translationId != m_translationId
        || narrated->bookId != m_bookId || narrated->chapter == m_chapter) {
        return;
    }
    m_advancedTo = narrated->chapter;
    QPointer<BibleListenCoordination> self(this);
    const int chapter = narrated->chapter;
    m_deps.afterFrame([self, chapter] {
        if (self && self->m_onChapter) {
            // Copied because the callback may lead to setPlace(), which replaces m_onChapter while
            // it runs. The request is cleared first, as it would go on outranking the new chapter
            // in wanted().
            const auto onChapter = self->m_onChapter;
            self->m_deps.listen->requestChapter(std::nullopt);
            onChapter(chapter);
        }
    });
}

void BibleListenCoordination::sync()
{
    if (!m_deps.listen->isListening()) {
        // Also cancels a start still resolving, which finds m_starting changed and gives up. Audio
        // that is not a Bible track is left playing.
        m_starting.reset();
        if (m_deps.audio->isBibleTrack()) {
            m_deps.audio->stopAndClear();
        }
        return;
    }
    const auto target = wanted();
    if (!target || m_deps.cursor->current() == target || m_starting == target) {
        return;
    }
    fireAndForget(start(*target), QStringLiteral("BibleListenCoordinator"));
}

QCoro::Task<> BibleListenCoordination::start(BibleAudioPassage target)
{
    QPointer<BibleListenCoordination> self(this);
    m_starting = target;
    QStringList sources;
    try {
        auto resolving = m_deps.resolve(target.bookId, target.chapter, target.translationId, static_cast<bool>(m_onChapter));
        sources = co_await resolving;
    } catch (...) {
        sources.clear();
    }
    // The object may be gone after the wait, so self is tested before any member is read; a
    // differing m_starting means this start was cancelled or replaced.
    if (!self || m_starting != target) {
        co_return;
    }
    m_starting.reset();
    if (!m_deps.listen->isListening() || wanted() != target) {
        // The wish changed during the resolve, so sync() decides afresh whether to stop or to
        // start another chapter.
        sync();
        co_return;
    }
    if (sources.isEmpty()) {
        // Left on, listening would resolve the same chapter again at the next change signal.
        m_deps.listen->setListening(false);
        co_return;
    }
    const BibleBookEntry *book = bibleBookEntry(target.bookId);
    HymnTrack track = HymnTrack::bibleChapter(QStringLiteral("bible:") + target.translationId + QLatin1Char(':') + target.bookId,
        book ? book->englishName : target.bookId, target.translationId.toUpper(), target.bookId, sources, target.chapter);
    // A verse clip waiting for this chapter sets the starting position; otherwise it plays from
    // the beginning.
    const auto at = m_deps.clips ? m_deps.clips->startFor(target.bookId, target.chapter, target.translationId) : std::nullopt;
    m_deps.audio->play(std::move(track), at.value_or(std::chrono::milliseconds(0)));
}
