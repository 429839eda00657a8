// The book grid of a commentator's browser dims the books they did not write on and leaves
// them inert; the passage picker's grid, given no rule, has every book enabled.

#include "shared/widgets/book_picker_views.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(BookAbbreviationGridTest, BooksTheRuleRefusesStandDimmedAndTakeNoTap)
{
    const QList<BookAbbreviationGrid::Book> books{{QStringLiteral("genesis"), QStringLiteral("Genesis")},
        {QStringLiteral("jude"), QStringLiteral("Jude")}, {QStringLiteral("romans"), QStringLiteral("Romans")}};
    QStringList tapped;
    BookAbbreviationGrid browse(
        books, std::nullopt, [&tapped](const QString &id) { tapped.append(id); }, nullptr,
        [](const QString &id) { return id != QLatin1String("jude"); });
    browse.resize(400, browse.heightForWidth(400));
    browse.show();
    EXPECT_FALSE(browse.isCellEnabled(1));
    EXPECT_TRUE(browse.isCellEnabled(0));
    for (int i = 0; i < books.size(); ++i) {
        QTest::mouseClick(&browse, Qt::LeftButton, {}, browse.cellRect(i).center().toPoint());
    }
    browse.tapCell(1);
    EXPECT_EQ(tapped, (QStringList{QStringLiteral("genesis"), QStringLiteral("romans")}));

    BookAbbreviationGrid picker(books, std::nullopt, [&tapped](const QString &id) { tapped.append(id); });
    for (int i = 0; i < books.size(); ++i) {
        EXPECT_TRUE(picker.isCellEnabled(i));
    }
    picker.tapCell(1);
    EXPECT_EQ(tapped.last(), QStringLiteral("jude"));
}
