#include "utils/json_table.h"

#include <gtest/gtest.h>

TEST(JsonTable, ParsesObjectsAndRefusesWhatParseJsonRefuses)
{
    const JsonTable table = parseJsonTable(R"({"G0025": {"lemma": "ἀγαπάω", "r": [["love", 2]]}, "H7225": {"note": "]]}}[[{{\"\\"}})");
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table["G0025"]["r"][0][1].get<int>(), 2);
    EXPECT_EQ(table["H7225"]["note"].get<std::string>(), "]]}}[[{{\"\\");

    const QByteArray deepest = QByteArray("{\"a\":") + QByteArray(kMaxJsonDepth - 1, '[') + QByteArray(kMaxJsonDepth - 1, ']') + "}";
    EXPECT_NO_THROW(parseJsonTable(deepest));
    const QByteArray tooDeep = QByteArray("{\"a\":") + QByteArray(kMaxJsonDepth, '[') + QByteArray(kMaxJsonDepth, ']') + "}";
    for (const QByteArray &bad : {tooDeep, QByteArray("[1]"), QByteArray("{\"a\":"), QByteArray("")}) {
        EXPECT_THROW(parseJsonTable(bad), FormatError) << bad.left(20).constData();
    }
}
