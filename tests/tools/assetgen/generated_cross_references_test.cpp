// The cross references the build generates for the local backend from the BSB.

#include "generated_seed.h"
#include "test_support.h"
#include "utils/json.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

// Loads the generated cross-reference seed and checks the shape of its rows, the uniqueness of
// their ids and the parallels listed for John 3:16, skipping when the seed file cannot be opened.
TEST(GeneratedCrossReferences, EveryRowHasTheTablesColumnsAndJohnThreeSixteenPointsToItsParallels)
{
    const QString path = TestSupport::generatedSeedPath(QStringLiteral("cross_references"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the cross-reference seed was not generated";
    }
    const Json rows = parseJsonObject(file.readAll())["tables"]["cross_references"];
    ASSERT_GT(rows.size(), 15000u);
    QSet<int> ids;
    QStringList john;
    for (const Json &row : rows) {
        ASSERT_EQ(row.size(), 9u);
        // A set drops repeats, so its size equals the row count at the end only if no id occurs
        // twice.
        ids.insert(row["id"].get<int>());
        EXPECT_EQ(row["votes"].get<int>(), 0);
        // A single-verse target passes with start equal to end; only a reversed range fails.
        EXPECT_LE(row["target_verse_start"].get<int>(), row["target_verse_end"].get<int>());
        if (row["source_book"] == "john" && row["source_chapter"] == 3 && row["source_verse"] == 16) {
            john << QStringLiteral("%1 %2:%3-%4")
                        .arg(QString::fromStdString(row["target_book"].get<std::string>()))
                        .arg(row["target_chapter"].get<int>())
                        .arg(row["target_verse_start"].get<int>())
                        .arg(row["target_verse_end"].get<int>());
        }
    }
    EXPECT_EQ(ids.size(), int(rows.size()));
    // List equality is ordered, so the Genesis row has to come before the Romans row in the seed.
    EXPECT_EQ(john, QStringList({"genesis 22:1-10", "romans 5:6-11"}));
}
