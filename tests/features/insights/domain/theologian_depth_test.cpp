// A commentator's largest books: the busiest six, measured against the first.

#include "features/insights/domain/theologian_depth.h"

#include <gtest/gtest.h>

TEST(TheologianDepthTest, TheBusiestBooksFirstMeasuredAgainstTheFirst)
{
    QList<std::pair<QString, int>> books;
    for (int i = 0; i < 8; ++i) {
        books.append({QStringLiteral("b%1").arg(i), 100 * (i % 4)});
    }
    books.append({QStringLiteral("romans"), 1234});
    const auto nameOf = [](const QString &id) { return id == QLatin1String("romans") ? QStringLiteral("Romans") : QString(); };
    const QList<TheologianDepthRow> rows = theologianDepthRows(books, 6, nameOf);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], (TheologianDepthRow{QStringLiteral("romans"), QStringLiteral("Romans"), 1234, 1.0}));
    EXPECT_EQ(rows[0].spoken(), QStringLiteral("Romans, 1234 entries. Open the book."));
    // Equal counts keep the directory's order; a book the canon does not name shows its id.
    EXPECT_EQ(rows[1].bookId, QStringLiteral("b3"));
    EXPECT_EQ(rows[2].bookId, QStringLiteral("b7"));
    EXPECT_EQ(rows[1].label, QStringLiteral("b3"));
    EXPECT_DOUBLE_EQ(rows[1].fraction, 300.0 / 1234.0);

    EXPECT_TRUE(theologianDepthRows({}, 6, nameOf).isEmpty());
    const QList<TheologianDepthRow> zero = theologianDepthRows({{QStringLiteral("jude"), 0}}, 6, nameOf);
    ASSERT_EQ(zero.size(), 1);
    EXPECT_EQ(zero[0].fraction, 0);
}
