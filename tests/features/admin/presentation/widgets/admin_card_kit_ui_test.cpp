/*
 * Checks the shared building blocks of the admin cards: counted rows, the tab bar, the window
 * picker, the daily bar chart and the column layout. The tests build widgets directly, without a
 * backend, and read results from their getters or the labels below them. Clicks come back through
 * lambdas that append to a local list, so both the fact and the order of the calls can be
 * compared.
 */
#include "features/admin/presentation/widgets/admin_card_kit.h"

#include "features/admin/presentation/widgets/admin_tab_bar.h"
#include "features/admin/presentation/widgets/admin_usage_bar_chart.h"
#include "features/admin/presentation/widgets/admin_window_picker.h"
#include "shared/platform/motion_policy.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AdminCardKit, ACountedRowFillsItsShareOfTheFullBar)
{
    // The fraction is count over max, held between 0 and 1: 12 of 10 gives 1.0 and -2 of 10 gives
    // 0.0. A max of 0 also gives 0.0, so a row without a reference stays empty.
    const struct
    {
        qint64 count;
        qint64 max;
        double fraction;
    } rows[] = {{5, 10, 0.5}, {12, 10, 1.0}, {-2, 10, 0.0}, {4, 0, 0.0}};
    for (const auto &r : rows) {
        AdminFunnelRow row(QStringLiteral("Opened"), r.count, r.max);
        EXPECT_DOUBLE_EQ(row.bar()->fraction(), r.fraction) << r.count << "/" << r.max;
    }
    AdminFunnelRow sub(QStringLiteral("Finished"), 1, 2, AdminFunnelRow::Options{.sub = true, .note = QStringLiteral("50%")});
    EXPECT_LT(sub.bar()->height(), AdminFunnelRow(QStringLiteral("Opened"), 1, 2).bar()->height());
    QStringList texts;
    for (const QLabel *label : sub.findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    // The note comes before the count. The title "Finished" is absent because the row does not
    // show it in a QLabel.
    EXPECT_EQ(texts, (QStringList{"50%", "1"}));
}

TEST(AdminCardKit, TabsAndWindowChipsCallBackAlsoWhenAlreadySelected)
{
    // Motion stays off for the whole test, so fill() already holds its end value right after
    // setSelected.
    const ScopedMotionPolicy still(false);
    QList<AdminTab> tapped;
    AdminTabBar bar(AdminTab::usage, [&tapped](AdminTab tab) { tapped.append(tab); });
    bar.resize(600, 46);
    bar.show();
    QList<AdminTab> order;
    for (AdminTabSegment *segment : bar.segments()) {
        order.append(segment->tab());
    }
    EXPECT_EQ(order, (QList<AdminTab>{AdminTab::aiQuality, AdminTab::usage, AdminTab::spend}));
    EXPECT_NEAR(bar.segment(AdminTab::usage)->width(), bar.segment(AdminTab::spend)->width(), 1);
    // Usage is selected from the start, and its click must still reach the callback.
    QTest::mouseClick(bar.segment(AdminTab::usage), Qt::LeftButton);
    QTest::mouseClick(bar.segment(AdminTab::spend), Qt::LeftButton);
    EXPECT_EQ(tapped, (QList<AdminTab>{AdminTab::usage, AdminTab::spend}));
    bar.setSelected(AdminTab::spend);
    EXPECT_TRUE(bar.segment(AdminTab::spend)->selected());
    EXPECT_DOUBLE_EQ(bar.segment(AdminTab::spend)->fill(), 1.0);
    EXPECT_DOUBLE_EQ(bar.segment(AdminTab::usage)->fill(), 0.0);

    QList<int> picked;
    AdminWindowPicker picker(24, {1, 24, 168}, [&picked](int hours) { picked.append(hours); });
    picker.resize(400, 40);
    picker.show();
    QTest::mouseClick(picker.chip(24), Qt::LeftButton);
    QTest::mouseClick(picker.chip(168), Qt::LeftButton);
    EXPECT_EQ(picked, (QList<int>{24, 168}));
    picker.setSelected(168);
    EXPECT_TRUE(picker.chip(168)->selected());
    EXPECT_FALSE(picker.chip(24)->selected());
}

TEST(AdminCardKit, TheDailyChartTakesNoRoomWithoutValuesAndLabelsAtMostFourDates)
{
    AdminUsageBarChart empty({}, {});
    // Without values no bar area is built, and a maximum height of 0 keeps the layout from giving
    // the chart room.
    EXPECT_EQ(empty.maximumHeight(), 0);
    EXPECT_FALSE(empty.area());

    QList<QDate> days;
    for (int i = 0; i < 7; ++i) {
        days.append(QDate(2026, 3, 1 + i));
    }
    AdminUsageBarChart week(days, QList<double>(7, 1.0));
    ASSERT_TRUE(week.axis());
    // Seven days get every second date, which labels both the first and the last day.
    EXPECT_EQ(week.axis()->labels(), (QStringList{"Mar 1", "Mar 3", "Mar 5", "Mar 7"}));
    EXPECT_EQ(week.area()->height(), AdminBarChartArea::kHeight);
    EXPECT_TRUE(AdminDateAxis({}).labels().isEmpty());
}

TEST(AdminCardKit, OneCardOnAWideWindowStandsInOneColumn)
{
    QWidget window;
    window.resize(1400, 800);
    auto *columns = new AdminColumns({new QLabel(QStringLiteral("only"))}, 12, &window);
    window.show();
    EXPECT_FALSE(columns->twoColumns());
    EXPECT_EQ(columns->leftColumn().size(), 1);

    QWidget narrow;
    narrow.resize(900, 800);
    auto *three = new AdminColumns(
        {new QLabel(QStringLiteral("a")), new QLabel(QStringLiteral("b")), new QLabel(QStringLiteral("c"))}, 12, &narrow);
    narrow.show();
    EXPECT_FALSE(three->twoColumns());
    EXPECT_EQ(three->leftColumn().size(), 3);
    // Widened past the desktop shell, the cards split by position.
    narrow.resize(1300, 800);
    // Positions 0 and 2 go left and position 1 goes right, giving a, c and b. No event loop runs
    // between the resize and this check, so the regrouping has to happen during the resize itself.
    EXPECT_TRUE(three->twoColumns());
    ASSERT_EQ(three->leftColumn().size(), 2);
    EXPECT_EQ(qobject_cast<QLabel *>(three->leftColumn()[1])->text(), QStringLiteral("c"));
    EXPECT_EQ(qobject_cast<QLabel *>(three->rightColumn()[0])->text(), QStringLiteral("b"));
}

} // namespace
