// The coverage strip: cells in rows of the width, taps and screen-reader presses only on
// covered books, the current book outlined yet inert without entries.

#include "features/insights/presentation/widgets/canon_coverage_strip.h"

#include "ui_test_support.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QList<CanonBook> kStripBooks{
    {QStringLiteral("genesis"), QStringLiteral("Genesis"), 50},
    {QStringLiteral("psalms"), QStringLiteral("Psalms"), 150},
    {QStringLiteral("isaiah"), QStringLiteral("Isaiah"), 66},
    {QStringLiteral("matthew"), QStringLiteral("Matthew"), 28},
    {QStringLiteral("romans"), QStringLiteral("Romans"), 16},
};

} // namespace

TEST(CanonCoverageStripTest, OnlyCoveredBooksTakeTapsAndTheCurrentOneIsOutlined)
{
    QStringList tapped;
    CanonCoverageStrip strip(kStripBooks, {{QStringLiteral("psalms"), 150}, {QStringLiteral("romans"), 1}}, QStringLiteral("isaiah"),
        [&tapped](const CanonBook &book) { tapped.append(book.id); });
    // Two cells a line at 33 px: 15 + 3 + 15.
    strip.resize(33, strip.heightForWidth(33));
    strip.show();
    ASSERT_EQ(strip.halves().size(), 2);
    EXPECT_EQ(strip.cellRect(1), QRectF(18, strip.cellRect(0).top(), 15, 15));
    EXPECT_EQ(strip.cellRect(2).top(), strip.cellRect(0).top() + 18);
    // The New Testament starts under its own header, 10 px below the Old's last line.
    EXPECT_GT(strip.cellRect(3).top(), strip.cellRect(2).bottom() + 10);
    EXPECT_EQ(strip.height(), int(std::ceil(strip.cellRect(4).bottom())));

    for (int i = 0; i < kStripBooks.size(); ++i) {
        QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.cellRect(i).center().toPoint());
    }
    EXPECT_EQ(tapped, (QStringList{QStringLiteral("psalms"), QStringLiteral("romans")}));

    EXPECT_TRUE(strip.accessibleCellSelected(2));
    EXPECT_FALSE(strip.accessibleCellPressable(2));
    EXPECT_EQ(strip.accessibleCellName(2), QStringLiteral("Isaiah, not covered"));
    EXPECT_TRUE(strip.accessibleCellPressable(4));
    EXPECT_EQ(strip.accessibleCellName(4), QStringLiteral("Romans, 1 entry"));
    EXPECT_EQ(strip.tooltipAt(1), QStringLiteral("Psalms · 150 entries"));
    strip.pressAccessibleCell(2);
    EXPECT_EQ(tapped.size(), 2);

    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&strip);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->childCount(), 5);
    EXPECT_EQ(node->child(1)->role(), QAccessible::Button);
    EXPECT_NE(node->child(0)->role(), QAccessible::Button);

    // No books: nothing at all.
    CanonCoverageStrip empty({}, {}, std::nullopt, {});
    EXPECT_EQ(empty.heightForWidth(300), 0);
}
