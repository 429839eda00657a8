/*
 * Holds the rules of trivia progress: storing results as JSON, counting an answer, merging pulled
 * rows and finding the next chapter to play. The functions take progress as values and return new
 * ones, so a caller must keep what comes back for a change to last. Chapter results sit in one map
 * keyed by book and chapter, and both the count for a book and the search for its current chapter
 * depend on the form of that key. A chapter without an entry counts as not done.
 */
#include "features/paths/domain/trivia_progress.h"

#include "features/paths/domain/progress_json.h"
#include "features/paths/domain/trivia_index.h"
#include "services/sync/user_row_sync.h"

#include <algorithm>

namespace {

// An absent list or one that is not an array reads as empty. The stored order is kept, since it
// tells which miss is most recent.
QStringList triviaMissedFrom(const Json &json)
{
    QStringList missed;
    const auto found = json.find("missed");
    if (found == json.end() || !found->is_array()) {
        return missed;
    }
    for (const Json &item : *found) {
        if (item.is_string()) {
            missed.append(qs(item.get<std::string>()));
        }
    }
    return missed;
}

} // namespace

TriviaChapterResult TriviaChapterResult::fromJson(const Json &json)
{
    TriviaChapterResult result;
    // Anything but an object gives the empty result, the same as a chapter never played.
    if (!json.is_object()) {
        return result;
    }
    result.best = progressWholeNumber(json, "best");
    result.total = progressWholeNumber(json, "total");
    result.runs = progressWholeNumber(json, "runs");
    result.completedAtMs = progressWholeNumber(json, "completedAtMs");
    result.missed = triviaMissedFrom(json);
    result.updatedAtMs = progressWholeNumber(json, "updatedAtMs");
    return result;
}

Json TriviaChapterResult::toJson() const
{
    // Starting from an explicit array makes an empty list serialize as [] rather than null.
    Json missedIds = Json::array();
    for (const QString &id : missed) {
        missedIds.push_back(ss(id));
    }
    return Json{{"best", best}, {"total", total}, {"runs", runs}, {"completedAtMs", completedAtMs}, {"missed", std::move(missedIds)},
        {"updatedAtMs", updatedAtMs}};
}

// An argument left out keeps the current value, while a given 0 or empty list replaces it. The
// change time is not stamped here, so a caller that changes a result passes updatedAtMs too if the
// change is to win a later merge.
TriviaChapterResult TriviaChapterResult::copyWith(std::optional<qint64> best, std::optional<qint64> total, std::optional<qint64> runs,
    std::optional<qint64> completedAtMs, std::optional<QStringList> missed, std::optional<qint64> updatedAtMs) const
{
    return TriviaChapterResult{best.value_or(this->best), total.value_or(this->total), runs.value_or(this->runs),
        completedAtMs.value_or(this->completedAtMs), missed.value_or(this->missed), updatedAtMs.value_or(this->updatedAtMs)};
}

TriviaStats TriviaStats::fromJson(const Json &json)
{
    TriviaStats stats;
    if (!json.is_object()) {
        return stats;
    }
    stats.answered = progressWholeNumber(json, "answered");
    stats.correct = progressWholeNumber(json, "correct");
    stats.mediumRun = progressWholeNumber(json, "mediumRun");
    stats.hardRun = progressWholeNumber(json, "hardRun");
    stats.bestMediumRun = progressWholeNumber(json, "bestMediumRun");
    stats.bestHardRun = progressWholeNumber(json, "bestHardRun");
    stats.updatedAtMs = progressWholeNumber(json, "updatedAtMs");
    return stats;
}

Json TriviaStats::toJson() const
{
    return Json{{"answered", answered}, {"correct", correct}, {"mediumRun", mediumRun}, {"hardRun", hardRun},
        {"bestMediumRun", bestMediumRun}, {"bestHardRun", bestHardRun}, {"updatedAtMs", updatedAtMs}};
}

TriviaStats TriviaStats::copyWith(std::optional<qint64> answered, std::optional<qint64> correct, std::optional<qint64> mediumRun,
    std::optional<qint64> hardRun, std::optional<qint64> bestMediumRun, std::optional<qint64> bestHardRun,
    std::optional<qint64> updatedAtMs) const
{
    return TriviaStats{answered.value_or(this->answered), correct.value_or(this->correct), mediumRun.value_or(this->mediumRun),
        hardRun.value_or(this->hardRun), bestMediumRun.value_or(this->bestMediumRun), bestHardRun.value_or(this->bestHardRun),
        updatedAtMs.value_or(this->updatedAtMs)};
}

QString triviaChapterKey(const QString &bookId, int chapter)
{
    return bookId + QLatin1Char('.') + QString::number(chapter);
}

TriviaStats applyTriviaAnswer(const TriviaStats &stats, TriviaDifficulty difficulty, bool right)
{
    TriviaStats next = stats;
    next.answered += 1;
    if (right) {
        next.correct += 1;
    }
    // With a medium run and best of 4, a right medium answer makes both 5; a wrong one after that
    // sets the run to 0 and leaves the best at 5. The hard run is untouched by either.
    switch (difficulty) {
    case TriviaDifficulty::medium:
        next.mediumRun = right ? next.mediumRun + 1 : 0;
        break;
    case TriviaDifficulty::hard:
        next.hardRun = right ? next.hardRun + 1 : 0;
        break;
    case TriviaDifficulty::easy:
        break;
    }
    // Raising the bests after the switch suits every difficulty: a run that was reset or not
    // touched cannot exceed a best that already covered it.
    next.bestMediumRun = std::max(next.bestMediumRun, next.mediumRun);
    next.bestHardRun = std::max(next.bestHardRun, next.hardRun);
    return next;
}

QStringList triviaMissedIds(const TriviaChapterMap &chapters)
{
    // The pointers refer to entries of the caller's map, which stays unchanged during the call, so
    // no result is copied for sorting.
    QList<const TriviaChapterResult *> withMissed;
    for (const TriviaChapterResult &result : chapters) {
        if (!result.missed.isEmpty()) {
            withMissed.append(&result);
        }
    }
    // The stable sort leaves chapters with equal change times in key order, so the list comes out
    // the same each time.
    std::stable_sort(withMissed.begin(), withMissed.end(),
        [](const TriviaChapterResult *a, const TriviaChapterResult *b) { return a->updatedAtMs > b->updatedAtMs; });
    QStringList ids;
    for (const TriviaChapterResult *result : withMissed) {
        ids.append(result->missed);
    }
    return ids;
}

int triviaCompletedCount(const TriviaChapterMap &chapters, const std::optional<QString> &bookId)
{
    if (!bookId) {
        return int(std::count_if(chapters.cbegin(), chapters.cend(), [](const TriviaChapterResult &result) { return result.isDone(); }));
    }
    // The map is in key order, so one book's chapters stand together from "<book>." on.
    const QString prefix = *bookId + QLatin1Char('.');
    int count = 0;
    // Keys sort as text, so "john.10" comes before "john.2"; that does not matter for a count, and
    // the first key without the prefix ends the book.
    for (auto it = chapters.lowerBound(prefix); it != chapters.cend() && it.key().startsWith(prefix); ++it) {
        if (it->isDone()) {
            ++count;
        }
    }
    return count;
}

TriviaRowsMerge mergeTriviaRows(const TriviaChapterMap &chapters, const TriviaStats &stats, const QList<SyncedRow> &rows)
{
    static const QString statsId = QStringLiteral("stats");
    static const QString chapterPrefix = QStringLiteral("ch:");
    // The merge starts as a copy of the local progress and each row is compared with the result so
    // far, so two rows for one id build on each other.
    TriviaRowsMerge merge{false, chapters, stats};
    for (const SyncedRow &row : rows) {
        if (row.isTombstone()) {
            continue;
        }
        if (row.id == statsId) {
            const TriviaStats remote = TriviaStats::fromJson(row.data);
            const TriviaStats &local = merge.stats;
            // The later side supplies answered, correct and the current runs as a set; these are
            // not added up. A row whose time reads as 0 cannot win, because the comparison is
            // strict.
            TriviaStats merged = local.updatedAtMs < remote.updatedAtMs ? remote : local;
            merged.bestMediumRun = std::max(local.bestMediumRun, remote.bestMediumRun);
            merged.bestHardRun = std::max(local.bestHardRun, remote.bestHardRun);
            // An older row still counts as a change when it raises a best run.
            if (merged.updatedAtMs != local.updatedAtMs || merged.bestMediumRun != local.bestMediumRun
                || merged.bestHardRun != local.bestHardRun) {
                merge.changed = true;
            }
            // `local` refers to merge.stats, so this assignment must follow the comparisons above,
            // or they would find no difference.
            merge.stats = merged;
            continue;
        }
        if (!row.id.startsWith(chapterPrefix)) {
            continue;
        }
        const QString key = row.id.mid(chapterPrefix.size());
        const TriviaChapterResult remote = TriviaChapterResult::fromJson(row.data);
        const auto found = merge.chapters.constFind(key);
        // A chapter not held locally is taken over whole, with nothing to compare.
        if (found == merge.chapters.cend()) {
            merge.chapters.insert(key, remote);
            merge.changed = true;
            continue;
        }
        const TriviaChapterResult &local = *found;
        const bool remoteWins = local.updatedAtMs < remote.updatedAtMs;
        const TriviaChapterResult &winner = remoteWins ? remote : local;
        const TriviaChapterResult &other = remoteWins ? local : remote;
        // The missed list comes from the winner alone. Local best 7, runs 2, time 100 against
        // remote best 5, runs 3, time 200 gives best 7, runs 3, time 200 and the remote's missed
        // list.
        TriviaChapterResult merged = winner;
        merged.best = std::max(local.best, remote.best);
        merged.total = std::max(local.total, remote.total);
        merged.runs = std::max(local.runs, remote.runs);
        // A winner without a completion time takes the other side's, so a known completion is not
        // lost to a 0.
        merged.completedAtMs = winner.completedAtMs >= 1 ? winner.completedAtMs : other.completedAtMs;
        if (merged.updatedAtMs != local.updatedAtMs || merged.runs != local.runs || merged.best != local.best) {
            merge.chapters.insert(key, std::move(merged));
            merge.changed = true;
        }
    }
    return merge;
}

std::optional<int> triviaBookCurrentChapter(const QString &bookId, const TriviaIndex &index, const TriviaChapterMap &chapters)
{
    QList<int> numbers = index.chapterNumbersOf(bookId);
    // Sorting makes the lowest open chapter come first whatever order the index gives. With
    // chapters 1, 2 and 4 and only 1 done, the result is 2.
    std::sort(numbers.begin(), numbers.end());
    for (const int chapter : numbers) {
        const auto found = chapters.constFind(triviaChapterKey(bookId, chapter));
        if (found == chapters.cend() || !found->isDone()) {
            return chapter;
        }
    }
    return std::nullopt;
}

std::optional<std::pair<CanonBook, int>> triviaNextChapter(
    const QList<CanonBook> &books, const TriviaIndex &index, const TriviaChapterMap &chapters)
{
    for (const CanonBook &book : books) {
        // A book with no open chapter yields none and the search moves on, so the order of `books`
        // decides which book is offered.
        if (const std::optional<int> chapter = triviaBookCurrentChapter(book.id, index, chapters)) {
            return std::pair<CanonBook, int>{book, *chapter};
        }
    }
    return std::nullopt;
}
