/*
 * Checks two ways to read a JSON object of keyed rows: decoding the whole table, and looking up
 * single rows by key. The decoded table serves as the reference for the lookups, so both must
 * agree on every row.
 */
#include "utils/json_table.h"

#include <gtest/gtest.h>

TEST(JsonTable, ParsesObjectsAndRefusesWhatParseJsonRefuses)
{
    // The note is full of brackets, an escaped quote and a backslash; none of them may count as
    // nesting or end the string early.
    const JsonTable table = parseJsonTable(R"({"G0025": {"lemma": "ἀγαπάω", "r": [["love", 2]]}, "H7225": {"note": "]]}}[[{{\"\\"}})");
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table["G0025"]["r"][0][1].get<int>(), 2);
    EXPECT_EQ(table["H7225"]["note"].get<std::string>(), "]]}}[[{{\"\\");

    // The outer object takes one level, which leaves kMaxJsonDepth - 1 for the arrays; tooDeep has
    // one more.
    const QByteArray deepest = QByteArray("{\"a\":") + QByteArray(kMaxJsonDepth - 1, '[') + QByteArray(kMaxJsonDepth - 1, ']') + "}";
    EXPECT_NO_THROW(parseJsonTable(deepest));
    const QByteArray tooDeep = QByteArray("{\"a\":") + QByteArray(kMaxJsonDepth, '[') + QByteArray(kMaxJsonDepth, ']') + "}";
    for (const QByteArray &bad : {tooDeep, QByteArray("[1]"), QByteArray("{\"a\":"), QByteArray("")}) {
        EXPECT_THROW(parseJsonTable(bad), FormatError) << bad.left(20).constData();
    }
}

TEST(JsonRowTable, FindsRowsByKeyAsTheDecodedTableHasThem)
{
    // The keys are out of order on purpose, and one row is a plain number, so lookups can rely
    // neither on sorted text nor on rows being objects.
    const QByteArray text
        = R"({"H7225": {"z": 1, "a": ["]]}}[[", null]}, "G0025": {"lemma": "ἀγαπάω", "r": [["love", 2]]}, "G0001": 3, "G0003": {"a": 1, "x": {"a": 2}}})";
    const JsonRowTable rows = JsonRowTable::parse(text);
    const JsonTable table = parseJsonTable(text);
    EXPECT_EQ(rows.size(), table.size());
    for (const auto &[key, value] : table.items()) {
        const std::optional<Json> row = rows.row(key);
        ASSERT_TRUE(row.has_value()) << key;
        EXPECT_EQ(row->dump(), Json(value).dump()) << key;
        EXPECT_EQ(rows.tableRow(key), value) << key;
    }
    // The text has z first: a row read as Json lists its members by name, not in the order
    // written.
    EXPECT_EQ(rows.row("H7225")->begin().key(), "a");
    // Left out: the row's own member of that name, not one nested deeper.
    EXPECT_EQ(rows.tableRow("G0003", {"a"}), JsonTable::parse(R"({"x": {"a": 2}})"));
    // With every member left out the row is an empty object, not a missing one.
    EXPECT_EQ(rows.tableRow("H7225", {"a", "z"}), JsonTable::object());
    // A number has no members to leave out and comes back unchanged.
    EXPECT_EQ(rows.tableRow("G0001", {"a"}), JsonTable(3));
    // G00 is the beginning of real keys and G0002 lies between two of them; only a full match may
    // find a row.
    for (const char *missing : {"", "G0002", "H9999", "G00"}) {
        EXPECT_FALSE(rows.row(missing).has_value()) << missing;
        EXPECT_FALSE(rows.tableRow(missing).has_value()) << missing;
    }
    EXPECT_THROW(JsonRowTable::parse("[1]"), FormatError);
}
