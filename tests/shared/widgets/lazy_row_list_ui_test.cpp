// The lazy list's columns, header and footer: rows dealt into columns by position stack by
// their own heights, the footer follows the tallest column, and rows out of reach are not
// made until the list scrolls to them.

#include "shared/widgets/lazy_row_list.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QScrollBar>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// A row of a fixed height, whatever its width.
class LazyListTestRow final : public QWidget
{
public:
    explicit LazyListTestRow(int height)
        : m_height(height)
    { }
    QSize sizeHint() const override { return QSize(10, m_height); }

private:
    int m_height;
};

QWidget *lazyListTestRow(int height)
{
    return new LazyListTestRow(height);
}

} // namespace

TEST(LazyRowListTest, ColumnsStackTheirOwnRowsBetweenHeaderAndFooter)
{
    LazyRowList list;
    list.resize(412, 600);
    list.setAlwaysScrolls(false);
    list.setHeader(lazyListTestRow(30));
    list.setFooter(lazyListTestRow(40));
    list.setColumns(2, 12);
    // Row heights by position: the left column 100 + 50, the right 300.
    const QList<int> heights = {100, 300, 50};
    list.setRows(int(heights.size()), [&](int index) { return lazyListTestRow(heights.at(index)); }, 80, 10);
    list.show();
    pumpFrame();

    ASSERT_EQ(list.builtRows(), 3);
    const int inner = list.viewport()->width();
    const int left = (inner - 12) / 2;
    EXPECT_EQ(list.header()->geometry(), QRect(0, 0, inner, 30));
    EXPECT_EQ(list.rowAt(0)->geometry(), QRect(0, 30, left, 100));
    EXPECT_EQ(list.rowAt(1)->geometry(), QRect(left + 12, 30, inner - left - 12, 300));
    // Under the first row of its own column, not under the taller row beside it.
    EXPECT_EQ(list.rowAt(2)->geometry(), QRect(0, 140, left, 50));
    EXPECT_EQ(list.footer()->geometry(), QRect(0, 330, inner, 40));
    EXPECT_EQ(list.columnOf(2), 0);
    // Shorter than the viewport and not asked to always scroll: nothing to scroll.
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 0);

    // One column again: rows one under another, the full width.
    list.setColumns(1, 0);
    EXPECT_EQ(list.rowAt(1)->geometry(), QRect(0, 140, inner, 300));
    EXPECT_EQ(list.footer()->geometry().top(), 30 + 100 + 10 + 300 + 10 + 50);
}

TEST(LazyRowListTest, RowsInColumnsAreMadeOnlyWithinReach)
{
    LazyRowList list;
    list.resize(400, 500);
    list.setColumns(2, 12);
    int made = 0;
    list.setRows(60, [&](int) {
        ++made;
        return lazyListTestRow(200);
    }, 200, 12);
    list.show();
    pumpFrame();

    // 500 px and 250 below: four rows a column (tops 0, 212, 424, 636), eight in all.
    EXPECT_EQ(made, 8);
    EXPECT_FALSE(list.rowAt(8));
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    pumpFrame();
    EXPECT_TRUE(list.rowAt(59));
    EXPECT_TRUE(list.rowAt(58));
    EXPECT_LT(list.builtRows(), 60);
}
