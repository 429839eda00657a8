/*
 * Converts bookmarks to and from JSON, merges the local list with the synced rows, and orders,
 * groups and counts bookmarks for display. It keeps no state: results depend only on the
 * arguments. The id made of book, chapter and verse ties the parts together, since the merge
 * matches local entries, rows and pending removals by it. The merge only decides; its caller has
 * to save the list, send the rows and forget the settled removals. Listing filters by colour
 * first, then sorts, then groups, and uses the same colour wrapping as the counts, so both agree
 * on which bookmark has which colour.
 */
#include "features/bible/application/marks/verse_bookmark.h"

#include <algorithm>
#include <climits>

namespace {

// Wraps any int into 0–4 so that it can index a per-colour array. In C++ the remainder keeps the
// sign of the dividend, hence the added count: -1 gives -1, then 4, and stays 4; 7 gives 2, then
// 7, then 2 again.
int colorSlot(int color)
{
    return ((color % kBookmarkColorCount) + kBookmarkColorCount) % kBookmarkColorCount;
}

} // namespace

QString verseBookmarkId(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char('.') + QString::number(chapter) + QLatin1Char('.') + QString::number(verse);
}

QString VerseBookmark::id() const
{
    return verseBookmarkId(bookId, chapter, verse);
}

// The creation time stays, so a recoloured bookmark keeps its place in the newest-first order,
// while the new update time lets this copy win the merge.
VerseBookmark VerseBookmark::recolored(int newColor, qint64 at) const
{
    VerseBookmark copy = *this;
    copy.color = newColor;
    copy.updatedAt = at;
    return copy;
}

Json VerseBookmark::toJson() const
{
    Json value = {{"bookId", ss(bookId)}, {"chapter", chapter}, {"verse", verse}, {"color", color}, {"createdAt", createdAt},
        {"updatedAt", updatedAt}};
    if (!translationId.isEmpty()) {
        value["translationId"] = ss(translationId);
    }
    return value;
}

std::optional<VerseBookmark> VerseBookmark::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto book = value.find("bookId");
    const auto chapter = value.find("chapter");
    const auto verse = value.find("verse");
    // The type test has to come before get_ref, which throws when the value is not a string.
    if (book == value.end() || !book->is_string() || book->get_ref<const std::string &>().empty()) {
        return std::nullopt;
    }
    // Read as 64 bits and range-checked before narrowing: 4294967299 is refused here, where a
    // plain cast to int would turn it into chapter 3.
    if (chapter == value.end() || !chapter->is_number_integer() || chapter->get<qint64>() <= 0 || chapter->get<qint64>() > INT_MAX) {
        return std::nullopt;
    }
    if (verse == value.end() || !verse->is_number_integer() || verse->get<qint64>() <= 0 || verse->get<qint64>() > INT_MAX) {
        return std::nullopt;
    }
    VerseBookmark bookmark;
    bookmark.bookId = qs(book->get<std::string>());
    bookmark.chapter = int(chapter->get<qint64>());
    bookmark.verse = int(verse->get<qint64>());
    const auto color = value.find("color");
    if (color != value.end() && color->is_number_integer()) {
        const qint64 c = color->get<qint64>();
        // An unknown colour becomes 0 instead of being wrapped: 7 reads as 0, not as the 2 that
        // colorSlot would give.
        bookmark.color = (c >= 0 && c < kBookmarkColorCount) ? int(c) : 0;
    }
    const auto created = value.find("createdAt");
    bookmark.createdAt = (created != value.end() && created->is_number_integer()) ? created->get<qint64>() : 0;
    const auto updated = value.find("updatedAt");
    // Needs createdAt to be read already. An entry with neither time gets 0 for both, so a copy
    // with a real time wins over it.
    bookmark.updatedAt = (updated != value.end() && updated->is_number_integer()) ? updated->get<qint64>() : bookmark.createdAt;
    const auto translation = value.find("translationId");
    if (translation != value.end() && translation->is_string()) {
        bookmark.translationId = qs(translation->get<std::string>());
    }
    return bookmark;
}

QString bookmarkSortName(BookmarkSort sort)
{
    switch (sort) {
    case BookmarkSort::newest:
        return QStringLiteral("newest");
    case BookmarkSort::color:
        return QStringLiteral("color");
    case BookmarkSort::bible:
        break;
    }
    return QStringLiteral("bible");
}

// An absent name compares unequal to both strings and so ends at `bible` too.
BookmarkSort bookmarkSortNamed(const std::optional<QString> &name)
{
    if (name == QStringLiteral("newest")) {
        return BookmarkSort::newest;
    }
    if (name == QStringLiteral("color")) {
        return BookmarkSort::color;
    }
    return BookmarkSort::bible;
}

// Works in three passes: local bookmarks against their rows, then rows without a local bookmark,
// then pending removals without a row. Sorting and the test for a change come last.
BookmarkMerge mergeBookmarks(const QList<VerseBookmark> &local, const QList<SyncedRow> &rows, const QHash<QString, qint64> &removedAt)
{
    // Points into `rows` instead of copying them. When an id occurs twice, the later row replaces
    // the earlier one.
    QHash<QString, const SyncedRow *> remote;
    remote.reserve(rows.size());
    for (const SyncedRow &row : rows) {
        remote.insert(row.id, &row);
    }

    BookmarkMerge result;
    QList<VerseBookmark> taken;
    taken.reserve(local.size() + rows.size());
    // Collects the local ids, including those a tombstone drops below, so the second pass does not
    // treat their rows as new. Of local duplicates the first is kept.
    QSet<QString> seen;
    seen.reserve(local.size());
    for (const VerseBookmark &bookmark : local) {
        const QString id = bookmark.id();
        if (seen.contains(id)) {
            continue;
        }
        seen.insert(id);
        const auto found = remote.constFind(id);
        if (found == remote.cend()) {
            taken.append(bookmark);
            result.toPush.append(bookmark);
            continue;
        }
        const SyncedRow &row = **found;
        // With a tombstone at 200, a local copy updated at 150 or 200 is dropped, and one updated
        // at 250 stays and is uploaded.
        if (row.isTombstone()) {
            // Made again after the deletion: the local copy goes back up.
            if (row.updatedAt.toMSecsSinceEpoch() < bookmark.updatedAt) {
                taken.append(bookmark);
                result.toPush.append(bookmark);
            }
            continue;
        }
        const std::optional<VerseBookmark> theirs = VerseBookmark::fromJson(row.data);
        // A row that does not decode, or whose content belongs to another verse than its id says,
        // cannot be compared; the local copy stays and is queued to replace it.
        if (!theirs || theirs->id() != id) {
            taken.append(bookmark);
            result.toPush.append(bookmark);
        } else if (theirs->updatedAt > bookmark.updatedAt) {
            taken.append(*theirs);
        } else if (theirs->updatedAt == bookmark.updatedAt) {
            taken.append(bookmark);
        } else {
            taken.append(bookmark);
            result.toPush.append(bookmark);
        }
    }

    for (const SyncedRow &row : rows) {
        // The pointer comparison lets through just the row the hash kept for an id, so a
        // duplicated row cannot add a bookmark twice.
        if (seen.contains(row.id) || remote.value(row.id) != &row) {
            continue;
        }
        const auto pending = removedAt.constFind(row.id);
        if (row.isTombstone()) {
            if (pending != removedAt.cend()) {
                result.forget.insert(row.id);
            }
            continue;
        }
        const std::optional<VerseBookmark> theirs = VerseBookmark::fromJson(row.data);
        // Such a row adds nothing, and a pending removal for it stays pending, because the last
        // pass only forgets ids that have no row.
        if (!theirs || theirs->id() != row.id) {
            continue;
        }
        if (pending != removedAt.cend()) {
            // A removal at 500 beats a row updated at 500 or earlier. It is not forgotten yet:
            // that happens in a later merge, once the row arrives as a tombstone. A row updated at
            // 501 was changed after the removal, so it comes back and the removal is forgotten.
            if (*pending >= row.updatedAt.toMSecsSinceEpoch()) {
                result.toTombstone.insert(row.id);
                continue;
            }
            result.forget.insert(row.id);
        }
        taken.append(*theirs);
    }

    // The server has no row for these ids, so there is nothing left to delete.
    for (auto it = removedAt.cbegin(); it != removedAt.cend(); ++it) {
        if (!remote.contains(it.key())) {
            result.forget.insert(it.key());
        }
    }

    // Ids are compared once each instead of being rebuilt in every comparison.
    QList<std::pair<QString, int>> order;
    order.reserve(taken.size());
    for (int i = 0; i < taken.size(); ++i) {
        order.append({taken[i].id(), i});
    }
    // Ids are unique in `taken`, so the tie-break gives a total order and the unstable std::sort
    // still yields the same result each time.
    std::sort(order.begin(), order.end(), [&taken](const auto &a, const auto &b) {
        const qint64 ca = taken[a.second].createdAt;
        const qint64 cb = taken[b.second].createdAt;
        if (ca != cb) {
            return ca > cb;
        }
        return a.first < b.first;
    });
    result.bookmarks.reserve(taken.size());
    for (const auto &entry : order) {
        result.bookmarks.append(taken[entry.second]);
    }

    // Sizes are compared first because the loop reads both lists at the same index; it runs only
    // when they are equally long.
    result.changed = result.bookmarks.size() != local.size();
    for (int i = 0; !result.changed && i < local.size(); ++i) {
        const VerseBookmark &a = result.bookmarks[i];
        const VerseBookmark &b = local[i];
        result.changed
            = a.bookId != b.bookId || a.chapter != b.chapter || a.verse != b.verse || a.color != b.color || a.updatedAt != b.updatedAt;
    }
    return result;
}

QList<VerseBookmark> bookmarksInBibleOrder(const QList<VerseBookmark> &bookmarks, const QStringList &bookOrder)
{
    QHash<QString, int> rank;
    rank.reserve(bookOrder.size());
    for (int i = 0; i < bookOrder.size(); ++i) {
        rank.insert(bookOrder[i], i);
    }
    // One past the last rank: with three listed books the ranks are 0–2 and an unlisted book gets
    // 3.
    const int unlisted = int(bookOrder.size());
    QList<std::pair<int, const VerseBookmark *>> ranked;
    ranked.reserve(bookmarks.size());
    for (const VerseBookmark &bookmark : bookmarks) {
        // Sorts pointers into the caller's list, so bookmarks are copied once, in their final
        // order.
        ranked.append({rank.value(bookmark.bookId, unlisted), &bookmark});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first) {
            return a.first < b.first;
        }
        const VerseBookmark &x = *a.second;
        const VerseBookmark &y = *b.second;
        // Different books share a rank only when both are unlisted; without this test their
        // chapters would be mixed together.
        if (x.bookId != y.bookId) {
            return x.bookId < y.bookId;
        }
        // Numbers are compared rather than ids, as text would put "john.16.1" before "john.3.1".
        if (x.chapter != y.chapter) {
            return x.chapter < y.chapter;
        }
        return x.verse < y.verse;
    });
    QList<VerseBookmark> sorted;
    sorted.reserve(ranked.size());
    for (const auto &entry : ranked) {
        sorted.append(*entry.second);
    }
    return sorted;
}

// The result has at least one group: an empty list gives one empty group without a colour, not an
// empty result.
QList<BookmarkGroup> listBookmarks(
    const QList<VerseBookmark> &bookmarks, const QStringList &bookOrder, std::optional<int> colorFilter, BookmarkSort sort)
{
    QList<VerseBookmark> kept;
    if (colorFilter) {
        kept.reserve(bookmarks.size());
        for (const VerseBookmark &bookmark : bookmarks) {
            // Compares the wrapped colour, so a bookmark holding 7 is found under filter 2. A
            // filter outside 0–4 matches nothing.
            if (colorSlot(bookmark.color) == *colorFilter) {
                kept.append(bookmark);
            }
        }
    } else {
        kept = bookmarks;
    }
    switch (sort) {
    case BookmarkSort::newest:
        // Nothing is sorted here: the input has to be newest first already, as mergeBookmarks
        // returns it.
        return {BookmarkGroup{kept, std::nullopt}};
    case BookmarkSort::bible:
        return {BookmarkGroup{bookmarksInBibleOrder(kept, bookOrder), std::nullopt}};
    case BookmarkSort::color:
        break;
    }
    const QList<VerseBookmark> ordered = bookmarksInBibleOrder(kept, bookOrder);
    // A filtered list holds a single colour, so grouping would add nothing.
    if (colorFilter || ordered.isEmpty()) {
        return {BookmarkGroup{ordered, std::nullopt}};
    }
    std::array<QList<VerseBookmark>, kBookmarkColorCount> byColor;
    for (const VerseBookmark &bookmark : ordered) {
        byColor[size_t(colorSlot(bookmark.color))].append(bookmark);
    }
    QList<BookmarkGroup> groups;
    // Groups follow the colour number and skip unused colours, and each keeps Bible order inside:
    // colours 3, 0, 3 give group 0 with one bookmark, then group 3 with two.
    for (int c = 0; c < kBookmarkColorCount; ++c) {
        if (!byColor[size_t(c)].isEmpty()) {
            groups.append(BookmarkGroup{std::move(byColor[size_t(c)]), c});
        }
    }
    return groups;
}

BookmarkColorCounts bookmarkColorCounts(const QList<VerseBookmark> &bookmarks)
{
    // The braces zero the counts; without them the increments would start from indeterminate
    // values.
    BookmarkColorCounts counts{};
    for (const VerseBookmark &bookmark : bookmarks) {
        ++counts[size_t(colorSlot(bookmark.color))];
    }
    return counts;
}

// Counts of 2, 0, 1, 0, 0 vary; 3, 0, 0, 0, 0 do not, and neither does an empty list.
bool bookmarksVaryInColor(const BookmarkColorCounts &counts)
{
    return std::count_if(counts.begin(), counts.end(), [](int n) { return n > 0; }) > 1;
}
