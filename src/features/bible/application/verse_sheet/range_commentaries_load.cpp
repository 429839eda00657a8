/*
 * Gathers the commentary entries for the opening verses of a selected range. Construction and a
 * real change of range both go through `load`, which resets the online state, raises the
 * generation and starts `fetch`; `fetch` hands its result to `apply`, which drops it if a newer
 * load has begun. Installed entries are not kept here: `entries` reads them from the store on
 * every call and puts the online ones after them.
 */
#include "features/bible/application/verse_sheet/range_commentaries_load.h"

#include "features/bible/application/verse_sheet/range_sheet_model.h"
#include "services/study/bible_study_store.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <algorithm>

namespace {

// One verse's answer; a lookup that throws counts as a failed one, so that the others'
// entries still arrive.
Task<OnlineVerseCommentary> rangeCommentaryAnswer(Task<OnlineVerseCommentary> asking)
{
    try {
        co_return co_await asking;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[RangeCommentaries] verse lookup failed: %1").arg(errorMessage(error)));
        // The exception must not pass this point: one thrown into `fetch` would end it before
        // `apply`, leaving `loading` true for good.
        co_return OnlineVerseCommentary::emptyFailed();
    }
}

} // namespace

RangeCommentariesLoad::RangeCommentariesLoad(StudyRange range, QString bookName, RangeCommentariesDeps deps, QObject *parent)
    : QObject(parent)
    , m_range(std::move(range))
    , m_bookName(std::move(bookName))
    , m_deps(std::move(deps))
{
    if (!m_deps.onlineLookup) {
        m_deps.onlineLookup = [](QString name, QString bookId, int chapter, int verse) {
            return CommentaryCatalogService::instance().onlineCommentariesForVerse(std::move(name), std::move(bookId), chapter, verse);
        };
    }
    // Nobody can be connected yet, so the first `changed` goes unheard; a new listener should read
    // the current state itself.
    load();
}

void RangeCommentariesLoad::setRange(StudyRange range, QString bookName)
{
    // The translation and the book name are not compared. If only those differ, they are stored
    // without a new lookup and without a `changed`.
    const bool same = range.bookId == m_range.bookId && range.chapter == m_range.chapter && range.firstVerse == m_range.firstVerse
        && range.lastVerse == m_range.lastVerse;
    m_range = std::move(range);
    m_bookName = std::move(bookName);
    if (!same) {
        load();
    }
}

int RangeCommentariesLoad::lastVerse() const
{
    // The last verse counts too, hence the minus one: a range 28 to 40 is read to 28 + 6 - 1 = 33,
    // a range 28 to 30 to 30.
    return std::min(m_range.lastVerse, m_range.firstVerse + kMaxVerses - 1);
}

QList<int> RangeCommentariesLoad::verses() const
{
    QList<int> verses;
    for (int verse = m_range.firstVerse; verse <= lastVerse(); ++verse) {
        verses.append(verse);
    }
    return verses;
}

bool RangeCommentariesLoad::truncated() const
{
    return lastVerse() < m_range.lastVerse;
}

QString RangeCommentariesLoad::label() const
{
    return rangeLabel(m_bookName, m_range);
}

QString RangeCommentariesLoad::readingLine() const
{
    if (!truncated()) {
        return {};
    }
    return QStringLiteral("Reading verses %1\u2013%2 of the selection.").arg(m_range.firstVerse).arg(lastVerse());
}

QList<CommentaryEntry> RangeCommentariesLoad::entries(const BibleStudyStore &store) const
{
    QList<CommentaryEntry> all;
    for (int verse : verses()) {
        all.append(store.getCommentariesForVerse(m_bookName, m_range.chapter, verse));
    }
    all.append(m_onlineEntries);
    return all;
}

void RangeCommentariesLoad::load()
{
    m_onlineEntries.clear();
    m_loading = true;
    m_onlineFailed = false;
    // Raised before `fetch` is given the number, so that answers still on their way from earlier
    // loads no longer match.
    ++m_generation;
    Q_EMIT changed();
    // `fetch` is static and gets copies of all it needs, so it can run on after this object is
    // gone; the guarded pointer tells it whether there is still someone to answer.
    fireAndForget(fetch(QPointer<RangeCommentariesLoad>(this), m_deps.onlineLookup, m_bookName, m_range.bookId, m_range.chapter,
                      verses(), m_generation),
        QStringLiteral("RangeCommentaries"));
}

Task<> RangeCommentariesLoad::fetch(
    QPointer<RangeCommentariesLoad> self, Lookup lookup, QString bookName, QString bookId, int chapter, QList<int> verses, int generation)
{
    // All verses are asked at once, each within its own time limit; the answers are taken
    // in verse order once every one has come.
    QList<SharedFuture<OnlineVerseCommentary>> asking;
    for (int verse : verses) {
        asking.append(share(rangeCommentaryAnswer(lookup(bookName, bookId, chapter, verse))));
    }
    QList<CommentaryEntry> entries;
    bool failed = false;
    for (const SharedFuture<OnlineVerseCommentary> &answer : asking) {
        const OnlineVerseCommentary found = co_await answer;
        entries.append(found.entries);
        // One failed verse is enough to set the flag, while the entries of the other verses are
        // still delivered.
        failed = failed || found.failed;
    }
    if (self) {
        self->apply(generation, std::move(entries), failed);
    }
}

void RangeCommentariesLoad::apply(int generation, QList<CommentaryEntry> entries, bool failed)
{
    // If the range changes while load 1 is waiting, load 2 makes `m_generation` 2, and the late
    // answer carrying 1 is ignored. Without this, old entries could replace the new range's.
    if (generation != m_generation) {
        return;
    }
    m_onlineEntries = std::move(entries);
    m_loading = false;
    m_onlineFailed = failed;
    Q_EMIT changed();
}
