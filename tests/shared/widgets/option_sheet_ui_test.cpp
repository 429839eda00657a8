/*
 * Opens a real option sheet over a one-page navigator window and checks its result, size, scroll
 * position, "more" pill and group headers. open() starts the sheet as a task and hands back its
 * future, which completes when a row is tapped or the sheet is dismissed. Rows are built only
 * around the visible part of the list, so the helpers look positions up among the built rows.
 * Clicks are sent to the window at those positions and therefore reach whichever widget is really
 * on top.
 */
#include "shared/widgets/option_sheet.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/reader_scroll_view.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// Label and value share the number: option 3 reads "Option 3" and yields "v3".
QList<OptionSheetOption<QString>> lettered(int count)
{
    QList<OptionSheetOption<QString>> options;
    for (int i = 0; i < count; ++i) {
        options.append({QStringLiteral("Option %1").arg(i), QStringLiteral("v%1").arg(i)});
    }
    return options;
}

class OptionSheetTest : public ::testing::Test
{
protected:
    SharedFuture<std::optional<QString>> open(
        QList<OptionSheetOption<QString>> options, QString current, OptionSheetExtras<QString> extras = {})
    {
        auto future
            = TestSupport::start(showOptionSheet<QString>(root.page, options, current, QStringLiteral("Bible familiarity"), extras));
        // The sheet's panel and rows are looked at right after this returns, so two frames are
        // pumped first.
        pumpFrame();
        pumpFrame();
        return future;
    }

    // Null when the page is on top, that is when no sheet is open. content() passes that on as
    // null, but the two lookup helpers below dereference it and need an open sheet.
    SheetRoute *route() const { return qobject_cast<SheetRoute *>(root.top()); }
    OptionSheetContent *content() const { return route() ? route()->panel()->findChild<OptionSheetContent *>() : nullptr; }
    void close()
    {
        // Pops without a value, so the pending future completes as a dismissal.
        root.navigator.pop();
        pumpFrame();
    }

    // The centre of option `index`'s row in window coordinates, while it is built.
    std::optional<QPointF> optionCentre(int index) const
    {
        ReaderScrollView *list = content()->list();
        // Group headers take up rows too, so an option's index and its row can differ.
        const int row = content()->rowOfOption(index);
        for (const RowSlot &slot : list->builtRows()) {
            if (slot.index == row) {
                // The slot's top is relative to the list's viewport. Half the height is added to
                // hit the middle of the row, and the point is then mapped to the window.
                return list->viewport()->mapTo(&window, QPointF(100, slot.top + slot.height / 2));
            }
        }
        // The row lies outside the built range, so there is no position to report. Callers assert
        // on the result before using it.
        return std::nullopt;
    }

    std::optional<RowSlot> slotOfOption(int index) const
    {
        for (const RowSlot &slot : content()->list()->builtRows()) {
            if (slot.index == content()->rowOfOption(index)) {
                return slot;
            }
        }
        return std::nullopt;
    }

    // Declared first, so the motion setting is in place before the window is built and is lifted
    // only after the window is gone.
    ScopedMotionPolicy motion{false};
    NavigatorWindow root;
    // Bound to the navigator inside root, so it must be declared after root.
    QWidget &window = root.navigator;
};

} // namespace

TEST_F(OptionSheetTest, CompletesWithTheTappedValueOrNullWhenDismissed)
{
    // A tap on a row, the already selected one included.
    for (int tapped : {2, 1}) {
        auto future = open(lettered(5), QStringLiteral("v1"));
        ASSERT_TRUE(content());
        const auto at = optionCentre(tapped);
        ASSERT_TRUE(at);
        TestSupport::click(&window, *at);
        ASSERT_TRUE(future.isReady());
        EXPECT_EQ(TestSupport::resultOf(future), QStringLiteral("v%1").arg(tapped));
        pumpFrame();
    }

    // Esc, a click on the barrier, a drag down.
    auto escaped = open(lettered(5), QStringLiteral("v1"));
    TestSupport::pressEscape(route()->view());
    ASSERT_TRUE(escaped.isReady());
    EXPECT_EQ(TestSupport::resultOf(escaped), std::nullopt);

    auto outside = open(lettered(5), QStringLiteral("v1"));
    // The window is 900 px high and the sheet rises from its bottom edge, so a point 20 px from
    // the top is on the barrier.
    TestSupport::click(&window, QPointF(400, 20));
    ASSERT_TRUE(outside.isReady());
    EXPECT_EQ(TestSupport::resultOf(outside), std::nullopt);

    auto dragged = open(lettered(5), QStringLiteral("v1"));
    QWidget *panel = route()->panel();
    TestSupport::sendMouse(panel, QEvent::MouseButtonPress, {panel->width() / 2.0, 10});
    // Drags down by about 60 percent of the panel's own height, which is far enough for the
    // release to dismiss the sheet.
    TestSupport::sendMouse(panel, QEvent::MouseMove, {panel->width() / 2.0, 10 + panel->height() * 0.6});
    TestSupport::sendMouse(panel, QEvent::MouseButtonRelease, {panel->width() / 2.0, 10 + panel->height() * 0.6});
    ASSERT_TRUE(dragged.isReady());
    EXPECT_EQ(TestSupport::resultOf(dragged), std::nullopt);
    pumpFrame();
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page));
}

TEST_F(OptionSheetTest, TheSheetFitsItsContentUpToItsLimits)
{
    root.navigator.resize(1400, 900);
    auto shortList = open(lettered(3), QStringLiteral("v0"));
    const QRect small = route()->panel()->geometry();
    // The window is wider than the sheet's limit of 640 px, so the sheet is centred with 380 px on
    // either side.
    EXPECT_EQ(small.width(), 640);
    EXPECT_EQ(small.left(), (1400 - 640) / 2);
    // QRect::bottom() is the last row inside the rectangle, so 899 means flush with the bottom of
    // a 900 px window.
    EXPECT_EQ(small.bottom(), 899);
    EXPECT_LT(small.height(), 400);
    close();

    auto longList = open(lettered(80), QStringLiteral("v0"));
    // Eighty rows would need more than the window offers, so the height stops at 85 percent of
    // 900, which is 765.
    EXPECT_EQ(route()->panel()->height(), int(900 * 0.85));
    close();
}

TEST_F(OptionSheetTest, SelectedRowLandsAThirdDownAndUnknownValuesLeaveTheTop)
{
    auto far = open(lettered(60), QStringLiteral("v45"));
    ReaderScrollView *list = content()->list();
    const auto slot = slotOfOption(45);
    ASSERT_TRUE(slot);
    // The top of the selected row, not its centre, is placed 35 percent down the viewport.
    EXPECT_NEAR(slot->top, 0.35 * list->viewportHeight(), 0.5);
    close();

    auto none = open(lettered(60), QStringLiteral("not an option"));
    EXPECT_DOUBLE_EQ(content()->list()->pixels(), 0.0);
    for (int row = 0; row < content()->rowCount(); ++row) {
        // The selected row is recognised by its anchors, so a value that matches no option must
        // leave every row without one.
        EXPECT_TRUE(content()->rowAt(row)->anchors().isEmpty()) << "row " << row << " is marked";
    }
    close();
}

TEST_F(OptionSheetTest, MorePillShowsWhileMoreThanEightPixelsRemainAndPagesDown)
{
    auto future = open(lettered(40), QStringLiteral("v0"));
    ReaderScrollView *list = content()->list();
    OptionSheetMoreBelow *more = content()->moreBelow();
    ASSERT_TRUE(content()->hasMoreBelow());
    EXPECT_TRUE(more->isShown());
    EXPECT_FALSE(more->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(more->geometry().bottom(), list->geometry().bottom());
    EXPECT_EQ(more->height(), 72);

    // Pressing the pill pages by 0.8 of the viewport.
    const double start = list->pixels();
    TestSupport::click(&window, more->mapTo(&window, more->buttonRect().center()));
    EXPECT_DOUBLE_EQ(list->pixels(), start + 0.8 * list->viewportHeight());

    // Within 8 px of the end the pill hides; 9 px away it shows again.
    list->jumpTo(list->maxScrollExtent() - 8);
    EXPECT_FALSE(more->isShown());
    // The hidden pill must also let the mouse through, or it would block the rows beneath it.
    EXPECT_TRUE(more->testAttribute(Qt::WA_TransparentForMouseEvents));
    list->jumpTo(list->maxScrollExtent() - 9);
    EXPECT_TRUE(more->isShown());

    // Less than a page from the end, the pill lands exactly on the end and fades out.
    list->jumpTo(list->maxScrollExtent() - 0.5 * list->viewportHeight());
    content()->pageDown();
    EXPECT_DOUBLE_EQ(list->pixels(), list->maxScrollExtent());
    EXPECT_FALSE(more->isShown());
    close();

    // A short list never shows the pill, and the band lets taps through to the row under it.
    auto shortList = open(lettered(4), QStringLiteral("v0"));
    EXPECT_FALSE(content()->hasMoreBelow());
    EXPECT_DOUBLE_EQ(content()->moreBelow()->opacity(), 0.0);
    const auto last = optionCentre(3);
    ASSERT_TRUE(last);
    // Makes sure the tap really falls under the band. Otherwise the click below would prove
    // nothing about taps passing through it.
    ASSERT_TRUE(content()->moreBelow()->geometry().contains(content()->mapFrom(&window, last->toPoint())));
    TestSupport::click(&window, *last);
    ASSERT_TRUE(shortList.isReady());
    EXPECT_EQ(TestSupport::resultOf(shortList), QStringLiteral("v3"));
}

TEST_F(OptionSheetTest, GroupHeadersPrecedeEachRunWithTheirGaps)
{
    QList<OptionSheetOption<QString>> options = {
        {QStringLiteral("Westminster"), QStringLiteral("wsc")},
        {QStringLiteral("Heidelberg"), QStringLiteral("hc")},
        {QStringLiteral("Baltimore"), QStringLiteral("bc")},
        {QStringLiteral("Keach"), QStringLiteral("keach")},
    };
    OptionSheetExtras<QString> extras;
    extras.groupOf
        = [](const QString &value) { return value == QStringLiteral("bc") ? QStringLiteral("Catholic") : QStringLiteral("Reformed"); };
    extras.note = QStringLiteral("Shown on the home screen.");
    auto future = open(options, QStringLiteral("hc"), extras);

    QStringList rows;
    QList<double> gaps;
    for (int row = 0; row < content()->rowCount(); ++row) {
        // A row that is not a header is an option. Four options and three headers give seven rows.
        if (auto *header = dynamic_cast<OptionSheetGroupHeader *>(content()->rowAt(row))) {
            rows << QStringLiteral("# %1").arg(header->text());
            gaps << header->topGap();
        } else {
            rows << QStringLiteral("option");
        }
    }
    // "Reformed" runs twice, so it has a header before each run.
    EXPECT_EQ(rows, (QStringList{"# REFORMED", "option", "option", "# CATHOLIC", "option", "# REFORMED", "option"}));
    // The first header sits 4 px below the top. Each later one gets 18 px to set it off from the
    // run before it.
    EXPECT_EQ(gaps, (QList<double>{4, 18, 18}));
    close();

    // An empty list still shows its title, with no rows and no pill.
    auto empty = open({}, QStringLiteral("x"));
    EXPECT_EQ(content()->rowCount(), 0);
    EXPECT_FALSE(content()->hasMoreBelow());
    EXPECT_TRUE(route()->isActive());
    close();
}
