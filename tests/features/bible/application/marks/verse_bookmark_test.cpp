/*
 * Tests the bookmark value type and the functions around it without a store, server or clock:
 * merging local bookmarks with synced rows, JSON decoding and encoding, and listing by sort and
 * filter. Times are small hand-picked integers, so each table row sits exactly on or one step
 * beside a boundary. Results are flattened to "id/colour" strings, which makes order and colour
 * part of every such comparison.
 */
#include "features/bible/application/marks/verse_bookmark.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using TestSupport::sorted;

namespace {

VerseBookmark mark(const QString &book, int chapter, int verse, int color, qint64 createdAt, qint64 updatedAt)
{
    return VerseBookmark{book, chapter, verse, color, createdAt, updatedAt, QStringLiteral("kjv")};
}

// The row's own time is given apart from the bookmark's updatedAt inside the data, though the
// cases mostly keep the two equal.
SyncedRow liveBookmarkRow(const VerseBookmark &bookmark, qint64 rowMs)
{
    return SyncedRow{bookmark.id(), bookmark.toJson(), QDateTime::fromMSecsSinceEpoch(rowMs), std::nullopt};
}

// A tombstone carries an empty object as data, so a merge can judge it only by its id and its
// time.
SyncedRow deletedBookmarkRow(const QString &id, qint64 atMs)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(atMs);
    return SyncedRow{id, Json::object(), at, at};
}

QStringList ids(const QList<VerseBookmark> &list)
{
    QStringList out;
    for (const VerseBookmark &b : list) {
        out.append(b.id() + QLatin1Char('/') + QString::number(b.color));
    }
    return out;
}

TEST(VerseBookmarkTest, MergeFollowsTheLaterCopyAndThePendingRemovals)
{
    // updatedAt 500 is the pivot for the cases below: remote copies at 400, 500 and 600 and
    // tombstones at 499 and 500 fall before, on or after it.
    const VerseBookmark a = mark(QStringLiteral("john"), 3, 16, 3, 100, 500);
    const VerseBookmark b = mark(QStringLiteral("genesis"), 1, 1, 0, 200, 200);
    // "changed" speaks only of the local list: it can be false while something is still to be
    // pushed or tombstoned. "forget" names pending removals that need no further sending.
    struct Case
    {
        const char *name;
        QList<VerseBookmark> local;
        QList<SyncedRow> rows;
        QHash<QString, qint64> pending;
        QStringList merged;
        bool changed;
        QStringList toPush;
        QStringList toTombstone;
        QStringList forget;
    };
    // Filed under the id of a but holding the data of b, so row id and content disagree.
    SyncedRow otherId = liveBookmarkRow(b, 900);
    otherId.id = a.id();
    // A numeric bookId cannot be decoded. The row is dated 900, later than the local 500, so a
    // merge that looked at the time alone would wrongly prefer it.
    SyncedRow garbage{a.id(), Json{{"bookId", 3}}, QDateTime::fromMSecsSinceEpoch(900), std::nullopt};
    // Ties do not all go the same way. At 500 against 500 a live remote copy loses to the local
    // one, but a tombstone deletes it, and a pending removal beats a live row. One millisecond
    // less, 499, turns both deletion cases round. Where two local entries share an id the first is
    // kept, even against a second one dated 900. In the case where a remote bookmark joins,
    // genesis comes first because it was created at 200 and john at 100, and it is pushed because
    // the server has no row for it.
    const Case cases[] = {
        {"no row: pushed", {a}, {}, {}, {"john.3.16/3"}, false, {"john.3.16"}, {}, {}},
        {"equal times keep the local copy, push nothing", {a}, {liveBookmarkRow(a.recolored(1, 500), 500)}, {}, {"john.3.16/3"}, false, {},
            {}, {}},
        {"a later remote copy wins", {a}, {liveBookmarkRow(a.recolored(1, 600), 600)}, {}, {"john.3.16/1"}, true, {}, {}, {}},
        {"a later local copy is pushed", {a}, {liveBookmarkRow(a.recolored(1, 400), 400)}, {}, {"john.3.16/3"}, false, {"john.3.16"}, {},
            {}},
        {"tombstone at the local change deletes", {a}, {deletedBookmarkRow(a.id(), 500)}, {}, {}, true, {}, {}, {}},
        {"tombstone before the local change: made again, pushed", {a}, {deletedBookmarkRow(a.id(), 499)}, {}, {"john.3.16/3"}, false,
            {"john.3.16"}, {}, {}},
        {"undecodable row: local pushed", {a}, {garbage}, {}, {"john.3.16/3"}, false, {"john.3.16"}, {}, {}},
        {"row holding another id: local pushed", {a}, {otherId}, {}, {"john.3.16/3"}, false, {"john.3.16"}, {}, {}},
        {"remote bookmark joins, newest first", {b}, {liveBookmarkRow(a, 500)}, {}, {"genesis.1.1/0", "john.3.16/3"}, true, {"genesis.1.1"},
            {}, {}},
        {"undecodable remote-only row is skipped", {}, {SyncedRow{QStringLiteral("x.1.1"), Json::object(), {}, std::nullopt}}, {}, {},
            false, {}, {}, {}},
        {"remote row whose data has another id is skipped", {}, {otherId}, {}, {}, false, {}, {}, {}},
        {"removal newer than the live row: tombstoned again", {}, {liveBookmarkRow(a, 500)}, {{a.id(), 500}}, {}, false, {}, {"john.3.16"},
            {}},
        {"removal older than the live row: row wins, removal forgotten", {}, {liveBookmarkRow(a, 500)}, {{a.id(), 499}}, {"john.3.16/3"},
            true, {}, {}, {"john.3.16"}},
        {"server already holds the deletion", {}, {deletedBookmarkRow(a.id(), 300)}, {{a.id(), 300}}, {}, false, {}, {}, {"john.3.16"}},
        {"removal without any row is forgotten", {}, {}, {{QStringLiteral("ruth.1.1"), 1}}, {}, false, {}, {}, {"ruth.1.1"}},
        {"a reorder alone counts as a change", {a, b}, {liveBookmarkRow(a, 500), liveBookmarkRow(b, 200)}, {},
            {"genesis.1.1/0", "john.3.16/3"}, true, {}, {}, {}},
        {"a second local copy of one id is dropped", {a, a.recolored(2, 900)}, {liveBookmarkRow(a, 500)}, {}, {"john.3.16/3"}, true, {}, {},
            {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BookmarkMerge merge = mergeBookmarks(c.local, c.rows, c.pending);
        EXPECT_EQ(ids(merge.bookmarks), c.merged);
        EXPECT_EQ(merge.changed, c.changed);
        QStringList pushed;
        for (const VerseBookmark &p : merge.toPush) {
            pushed.append(p.id());
        }
        // Bookmarks to push are compared in the order returned, while the two id lists below are
        // sorted first, so their order is left open.
        EXPECT_EQ(pushed, c.toPush);
        EXPECT_EQ(sorted(merge.toTombstone), c.toTombstone);
        EXPECT_EQ(sorted(merge.forget), c.forget);
    }
}

TEST(VerseBookmarkTest, MergedOrderIsNewestFirstThenById)
{
    // c was created at 9 and comes first. b and a tie at 5, so the id decides and a.1.1 precedes
    // b.1.1.
    const QList<VerseBookmark> local
        = {mark(QStringLiteral("b"), 1, 1, 0, 5, 5), mark(QStringLiteral("a"), 1, 1, 0, 5, 5), mark(QStringLiteral("c"), 1, 1, 0, 9, 9)};
    const BookmarkMerge merge = mergeBookmarks(local, {}, {});
    EXPECT_EQ(ids(merge.bookmarks), QStringList({"c.1.1/0", "a.1.1/0", "b.1.1/0"}));
    // No remote row took part, so the new order alone makes this true. A caller that saves only on
    // change still stores the sorted list.
    EXPECT_TRUE(merge.changed);
}

TEST(VerseBookmarkTest, DecodingIsLenientAndEncodingKeepsItsKeyOrder)
{
    struct Case
    {
        const char *json;
        std::optional<VerseBookmark> expected;
    };
    // Bad place fields reject the entry, while bad extras fall back. Colours 7 and -1 become 0,
    // the text "x" and the fraction 1.5 become time 0, a missing updatedAt copies createdAt, and a
    // numeric translationId becomes empty. A verse of 1.0 is refused because it is stored as a
    // floating-point number, not an integer.
    const Case cases[] = {
        {R"({"bookId":"john","chapter":3,"verse":16,"color":7,"createdAt":10,"updatedAt":20})",
            VerseBookmark{"john", 3, 16, 0, 10, 20, ""}},
        {R"({"bookId":"john","chapter":3,"verse":16,"color":-1,"createdAt":10})", VerseBookmark{"john", 3, 16, 0, 10, 10, ""}},
        {R"({"bookId":"john","chapter":3,"verse":16,"color":4,"createdAt":"x","updatedAt":1.5,"translationId":9})",
            VerseBookmark{"john", 3, 16, 4, 0, 0, ""}},
        {R"({"bookId":"john","chapter":3,"verse":16,"translationId":"esv"})", VerseBookmark{"john", 3, 16, 0, 0, 0, "esv"}},
        {R"({"bookId":"","chapter":3,"verse":16})", std::nullopt},
        {R"({"bookId":"john","chapter":0,"verse":16})", std::nullopt},
        {R"({"bookId":"john","chapter":3,"verse":1.0})", std::nullopt},
        {R"({"bookId":"john","chapter":3})", std::nullopt},
        {R"([1])", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(VerseBookmark::fromJson(Json::parse(c.json)), c.expected);
    }

    // An empty translationId is left out of the JSON altogether, and setting it adds the key at
    // the end. Comparing the dumped text pins the key order as well.
    VerseBookmark bookmark{QStringLiteral("john"), 3, 16, 3, 10, 20, QString()};
    EXPECT_EQ(bookmark.toJson().dump(), R"({"bookId":"john","chapter":3,"verse":16,"color":3,"createdAt":10,"updatedAt":20})");
    bookmark.translationId = QStringLiteral("kjv");
    EXPECT_EQ(bookmark.toJson().dump(),
        R"({"bookId":"john","chapter":3,"verse":16,"color":3,"createdAt":10,"updatedAt":20,"translationId":"kjv"})");
    EXPECT_EQ(bookmark.id(), QStringLiteral("john.3.16"));
}

TEST(VerseBookmarkTest, ListingSortsFiltersAndGroups)
{
    // Only two books are listed, so alpha and zeta test the fallback for unknown books, which
    // follow the listed ones in order of id.
    const QStringList order = {QStringLiteral("genesis"), QStringLiteral("john")};
    // Stored order: newest first.
    const QList<VerseBookmark> list = {
        mark(QStringLiteral("zeta"), 1, 1, 1, 6, 6),
        mark(QStringLiteral("john"), 3, 16, 3, 5, 5),
        mark(QStringLiteral("alpha"), 2, 1, 3, 4, 4),
        mark(QStringLiteral("genesis"), 2, 4, 1, 3, 3),
        mark(QStringLiteral("genesis"), 1, 9, 8, 2, 2),
    };
    // Writes a group as its colour, or "-" when it has none, followed by its bookmarks, for
    // example "1:genesis.2.4/1 zeta.1.1/1".
    const auto flat = [](const QList<BookmarkGroup> &groups) {
        QStringList out;
        for (const BookmarkGroup &g : groups) {
            out.append(
                (g.color ? QString::number(*g.color) : QStringLiteral("-")) + QLatin1Char(':') + ids(g.bookmarks).join(QLatin1Char(' ')));
        }
        return out;
    };
    struct Case
    {
        const char *name;
        std::optional<int> filter;
        BookmarkSort sort;
        QStringList groups;
    };
    // Colour 8 is filed under slot 3, which fits wrapping round five slots, yet it still prints as
    // 8 because the bookmark itself is not altered. Inside a colour group the order is that of the
    // Bible sort, so genesis precedes zeta although zeta is newer. With a filter set, the colour
    // sort gives one group without a colour.
    const Case cases[] = {
        {"newest keeps the stored order", std::nullopt, BookmarkSort::newest,
            {"-:zeta.1.1/1 john.3.16/3 alpha.2.1/3 genesis.2.4/1 genesis.1.9/8"}},
        {"bible order, unlisted books last by id", std::nullopt, BookmarkSort::bible,
            {"-:genesis.1.9/8 genesis.2.4/1 john.3.16/3 alpha.2.1/3 zeta.1.1/1"}},
        {"one group per colour in use", std::nullopt, BookmarkSort::color,
            {"1:genesis.2.4/1 zeta.1.1/1", "3:genesis.1.9/8 john.3.16/3 alpha.2.1/3"}},
        {"colour sort with a filter: one ungrouped list", 1, BookmarkSort::color, {"-:genesis.2.4/1 zeta.1.1/1"}},
        {"a filter keeps colours by their slot", 3, BookmarkSort::newest, {"-:john.3.16/3 alpha.2.1/3 genesis.1.9/8"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flat(listBookmarks(list, order, c.filter, c.sort)), c.groups);
    }
    // The five bookmarks have colours 1, 3, 3, 1 and 8, which gives two in slot 1 and three in
    // slot 3.
    EXPECT_EQ(bookmarkColorCounts(list), (BookmarkColorCounts{0, 2, 0, 3, 0}));
    EXPECT_TRUE(bookmarksVaryInColor(bookmarkColorCounts(list)));
    EXPECT_FALSE(bookmarksVaryInColor(BookmarkColorCounts{0, 0, 4, 0, 0}));
    // Sorting nothing by colour still yields one group, so callers can rely on a first group being
    // there.
    EXPECT_EQ(listBookmarks({}, order, std::nullopt, BookmarkSort::color).size(), 1);
    EXPECT_EQ(bookmarkSortNamed(std::nullopt), BookmarkSort::bible);
    // Names match by exact case, and an unknown or absent name falls back to the Bible order.
    EXPECT_EQ(bookmarkSortNamed(QStringLiteral("Newest")), BookmarkSort::bible);
    EXPECT_EQ(bookmarkSortNamed(bookmarkSortName(BookmarkSort::color)), BookmarkSort::color);
}

} // namespace
