/*
 * Checks the two pure parts of tab syncing: merging local tabs with server rows and pending
 * removals, and turning a tab into JSON and back. The merge is run from a table in which each case
 * gives the inputs and the complete result: the new list, whether it differs from the local one,
 * and the ids to push, to delete remotely and to stop tracking. Decoding cases separate fields
 * that fall back to a default from those that make the entry invalid.
 */
#include "features/bible/application/reader_chrome/reader_tab.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::sorted;

namespace {

// The verse comes last here so that it can default to 1, while in the struct it sits between
// chapter and the times.
ReaderTab tab(const char *id, const char *book, int chapter, qint64 createdAt, qint64 updatedAt, int verse = 1)
{
    return ReaderTab{QString::fromLatin1(id), QString::fromLatin1(book), chapter, verse, createdAt, updatedAt};
}

// The row's own time deliberately differs from the data's: the merge reads the data.
SyncedRow liveTabRow(const ReaderTab &t, qint64 rowMs = 1)
{
    return SyncedRow{t.id, t.toJson(), QDateTime::fromMSecsSinceEpoch(rowMs), std::nullopt};
}

SyncedRow deletedTabRow(const char *id, const QDateTime &at)
{
    // A deleted row carries an empty object, so the merge has to recognise it by its deletion time
    // and not try to decode it first.
    return SyncedRow{QString::fromLatin1(id), Json::object(), at, at};
}

QDateTime ms(qint64 at)
{
    return QDateTime::fromMSecsSinceEpoch(at);
}

QStringList describe(const QList<ReaderTab> &tabs)
{
    QStringList out;
    for (const ReaderTab &t : tabs) {
        out.append(t.id + QLatin1Char('@') + t.bookId + QLatin1Char('.') + QString::number(t.chapter));
    }
    return out;
}

TEST(ReaderTabTest, MergeFollowsTheDataTimesAndThePendingRemovals)
{
    // Most cases revolve around this tab's update time of 500, with rows and removals placed at
    // 499, 500 or 501. The time handed to movedTo becomes the new update time.
    const ReaderTab a = tab("tab-1", "john", 3, 10, 500);
    const ReaderTab b = tab("tab-2", "genesis", 1, 20, 20);
    SyncedRow renamed = liveTabRow(b.movedTo(900, QStringLiteral("ruth"), 1, 1));
    // The data inside still says tab-2. The merged tab must come out as tab-9, so the row's id
    // overrides the one in the data.
    renamed.id = QStringLiteral("tab-9");
    struct Case
    {
        const char *name;
        QList<ReaderTab> local;
        QList<SyncedRow> rows;
        QHash<QString, qint64> pending;
        QStringList merged;
        // Compares the merged list with the local one, order included: two unchanged tabs that
        // merely swap places count as a change.
        bool changed;
        QStringList toPush;
        QStringList toTombstone;
        // Ids whose pending removal is settled, because the server holds the deletion, has no such
        // row, or has a newer change.
        QStringList forget;
    };
    // Ties are decided by kind. At 500 against 500 a live row changes nothing, but a tombstone
    // drops the local tab and a pending removal is sent again. One millisecond less, 499, and the
    // tab survives in both deletion cases.
    const Case cases[] = {
        {"no row: pushed", {a}, {}, {}, {"tab-1@john.3"}, false, {"tab-1"}, {}, {}},
        {"equal data times keep the local tab, push nothing", {a}, {liveTabRow(a.movedTo(500, QStringLiteral("mark"), 1, 1), 99999)}, {},
            {"tab-1@john.3"}, false, {}, {}, {}},
        {"newer data wins though the row time is older", {a}, {liveTabRow(a.movedTo(501, QStringLiteral("mark"), 1, 1), 1)}, {},
            {"tab-1@mark.1"}, true, {}, {}, {}},
        {"older data: local pushed", {a}, {liveTabRow(a.movedTo(499, QStringLiteral("mark"), 1, 1), 99999)}, {}, {"tab-1@john.3"}, false,
            {"tab-1"}, {}, {}},
        {"tombstone at the local change drops it", {a}, {deletedTabRow("tab-1", ms(500))}, {}, {}, true, {}, {}, {}},
        {"an older tombstone leaves it and pushes it again", {a}, {deletedTabRow("tab-1", ms(499))}, {}, {"tab-1@john.3"}, false, {"tab-1"},
            {}, {}},
        {"undecodable row: local pushed", {a}, {SyncedRow{QStringLiteral("tab-1"), Json{{"bookId", "john"}}, ms(900), std::nullopt}}, {},
            {"tab-1@john.3"}, false, {"tab-1"}, {}, {}},
        {"the row id names a remote tab", {}, {renamed}, {}, {"tab-9@ruth.1"}, true, {}, {}, {}},
        {"closed here after its last remote change: tombstoned again", {}, {liveTabRow(a)}, {{"tab-1", 500}}, {}, false, {}, {"tab-1"}, {}},
        {"changed remotely after it was closed here: shown, removal forgotten", {}, {liveTabRow(a)}, {{"tab-1", 499}}, {"tab-1@john.3"},
            true, {}, {}, {"tab-1"}},
        {"the server holds the deletion", {}, {deletedTabRow("tab-1", ms(10))}, {{"tab-1", 5}}, {}, false, {}, {}, {"tab-1"}},
        {"removal without any row is forgotten", {b}, {liveTabRow(b)}, {{"tab-7", 5}}, {"tab-2@genesis.1"}, false, {}, {}, {"tab-7"}},
        {"merges replace the local order with creation order", {b, a}, {liveTabRow(a), liveTabRow(b)}, {},
            {"tab-1@john.3", "tab-2@genesis.1"}, true, {}, {}, {}},
        {"a later row of one id wins", {}, {liveTabRow(a), deletedTabRow("tab-1", ms(600))}, {}, {}, false, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReaderTabMerge merge = mergeReaderTabs(c.local, c.rows, c.pending);
        EXPECT_EQ(describe(merge.tabs), c.merged);
        EXPECT_EQ(merge.changed, c.changed);
        QStringList pushed;
        for (const ReaderTab &t : merge.toPush) {
            pushed.append(t.id);
        }
        EXPECT_EQ(pushed, c.toPush);
        // These two lists are sorted first, so their order is not part of the contract; the pushed
        // tabs are compared in the order given.
        EXPECT_EQ(sorted(merge.toTombstone), c.toTombstone);
        EXPECT_EQ(sorted(merge.forget), c.forget);
    }
}

TEST(ReaderTabTest, DecodingFillsTheLenientFieldsAndRejectsTheRequiredOnes)
{
    struct Case
    {
        const char *json;
        std::optional<ReaderTab> expected;
    };
    // Verse 0 becomes 1, and so does the text "7", which is not converted to a number. A createdAt
    // that is no number becomes 0, and a missing updatedAt copies createdAt, 5 in the first case.
    // Chapter 0, an empty id or a missing book reject the entry.
    const Case cases[] = {
        {R"({"id":"t","bookId":"john","chapter":3,"verse":0,"createdAt":5})", ReaderTab{"t", "john", 3, 1, 5, 5}},
        {R"({"id":"t","bookId":"john","chapter":3,"verse":"7","createdAt":"x","updatedAt":9})", ReaderTab{"t", "john", 3, 1, 0, 9}},
        {R"({"id":"t","bookId":"john","chapter":0})", std::nullopt},
        {R"({"id":"","bookId":"john","chapter":3})", std::nullopt},
        {R"({"id":"t","chapter":3})", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ReaderTab::fromJson(Json::parse(c.json)), c.expected);
    }
    // The second argument supplies the id when the JSON has none.
    EXPECT_EQ(ReaderTab::fromJson(Json::parse(R"({"bookId":"john","chapter":3})"), QStringLiteral("row-id"))->id, QStringLiteral("row-id"));
    // Compares the exact text, so the order of the keys is fixed as well.
    EXPECT_EQ(
        tab("t", "john", 3, 5, 6, 2).toJson().dump(), R"({"id":"t","bookId":"john","chapter":3,"verse":2,"createdAt":5,"updatedAt":6})");
}

} // namespace
