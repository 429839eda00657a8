/*
 * Opens dialogs and bottom sheets over a page in a test navigator and checks what their futures
 * deliver. A button in the content closes the popup with a number; the barrier, Escape, a plain
 * pop, a destroyed window, a value of the wrong type or a missing navigator give an empty optional
 * instead. Most checks run with motion off, so popups stand at their final place at once, while
 * the last test turns it on and steps the frames.
 */
#include "shared/widgets/dialog_host.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// Dialog content with a button that answers `value`.
QWidget *answering(int value)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *button = new QPushButton(QStringLiteral("Answer"), content);
    button->setObjectName(QStringLiteral("answer"));
    // `content` is the context object, so the connection ends with it. closePopup() gets that
    // widget, not a route, to tell which popup is meant.
    QObject::connect(button, &QPushButton::clicked, content, [content, value] { closePopup(content, value); });
    layout->addWidget(new QLabel(QStringLiteral("Keep this note?"), content));
    layout->addWidget(button);
    return content;
}

// Needs a route whose content came from answering(), since the button is looked up by its object
// name. The click closes the popup, so fetch root.top() again afterwards instead of reusing
// `route`.
void answer(Route *route)
{
    route->view()->findChild<QPushButton *>(QStringLiteral("answer"))->click();
    pumpFrame();
}

class PopupHostTest : public ::testing::Test
{
protected:
    // Declared before the window, so the policy is in force while the navigator is built and until
    // it is gone.
    ScopedMotionPolicy motion{false};
    NavigatorWindow root{QSize(900, 700)};
};

} // namespace

TEST_F(PopupHostTest, DialogsAnswerTheirValueOrNullOnBarrierAndEscape)
{
    auto answered = TestSupport::start(DialogHost::show<int>(root.page, answering(7)));
    Route *route = root.top();
    ASSERT_TRUE(qobject_cast<PopupRoute *>(route));
    EXPECT_EQ(route->view()->accessibleName(), QStringLiteral("Dismiss"));
    // A dialog is a popup too, but must not be reported as an open sheet.
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page));
    // The card is centred in the window.
    const QRect card = static_cast<PopupRoute *>(route)->content()->geometry();
    // QRect::center() works in whole pixels, hence the tolerance: a 200 px card from 350 to 549
    // has its centre at 449.
    EXPECT_NEAR(card.center().x(), 450, 1);
    EXPECT_NEAR(card.center().y(), 350, 1);
    answer(route);
    ASSERT_TRUE(answered.isReady());
    EXPECT_EQ(TestSupport::resultOf(answered), 7);

    // The barrier dims the page by its alpha and closes the dialog with no answer.
    PopupRoute::Options dim = DialogHost::defaultOptions();
    dim.barrierColor = QColor(0, 0, 0, 100);
    dim.barrierLabel = QStringLiteral("Close dialog");
    auto outside = TestSupport::start(DialogHost::show<int>(root.page, answering(1), dim));
    route = root.top();
    EXPECT_EQ(route->view()->accessibleName(), QStringLiteral("Close dialog"));
    // The pixel at (5, 5) lies outside the centred card. The page is rendered by itself first,
    // then through the navigator with the barrier on top.
    const QColor page = TestSupport::renderWidget(root.page).pixelColor(5, 5);
    const QColor dimmed = TestSupport::renderWidget(&root.navigator).pixelColor(5, 5);
    // Black at alpha 100 leaves 1 - 100 / 255 = 0.608 of the colour beneath, so a red of 250
    // becomes about 152.
    EXPECT_NEAR(dimmed.red(), page.red() * (1 - 100 / 255.0), 2);
    TestSupport::click(&root.navigator, QPointF(5, 5));
    ASSERT_TRUE(outside.isReady());
    EXPECT_EQ(TestSupport::resultOf(outside), std::nullopt);
    pumpFrame();

    auto escaped = TestSupport::start(DialogHost::show<int>(root.page, answering(1)));
    TestSupport::pressEscape(root.top()->view());
    ASSERT_TRUE(escaped.isReady());
    EXPECT_EQ(TestSupport::resultOf(escaped), std::nullopt);
    pumpFrame();

    // A dialog that must be answered ignores clicks on the barrier.
    PopupRoute::Options firm = DialogHost::defaultOptions();
    firm.barrierDismissible = false;
    auto kept = TestSupport::start(DialogHost::show<int>(root.page, answering(3), firm));
    TestSupport::click(&root.navigator, QPointF(5, 5));
    EXPECT_FALSE(kept.isReady());
    // The button still works, which shows that the ignored click left the dialog open and waiting.
    answer(root.top());
    EXPECT_EQ(TestSupport::resultOf(kept), 3);
}

TEST_F(PopupHostTest, SheetsReportWhetherOneIsOpenAndAnswerNullWhenTheWindowGoes)
{
    auto sheet = TestSupport::start(SheetHost::show<int>(root.page, answering(5)));
    EXPECT_TRUE(SheetHost::isSheetOpen(root.page));
    const QRect panel = static_cast<SheetRoute *>(root.top())->panel()->geometry();
    // 699 is the last row of the 700 px window, so the sheet touches the bottom edge; at 640 px it
    // does not fill the width of 900.
    EXPECT_EQ(panel.bottom(), 699);
    EXPECT_EQ(panel.width(), 640);
    answer(root.top());
    EXPECT_EQ(TestSupport::resultOf(sheet), 5);
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page));

    // A window of its own, so it can be destroyed with the sheet open while the fixture's stays
    // usable. The future must still complete, or code awaiting the answer would hang.
    auto other = std::make_unique<NavigatorWindow>(QSize(400, 400));
    auto orphan = TestSupport::start(SheetHost::show<int>(other->page, answering(5)));
    other.reset();
    ASSERT_TRUE(orphan.isReady());
    EXPECT_EQ(TestSupport::resultOf(orphan), std::nullopt);

    // A value of another type is no answer; a view outside any navigator opens nothing.
    LogCapture log;
    // The button answers with an int while the caller waits for a QString.
    auto wrongType = TestSupport::start(DialogHost::show<QString>(root.page, answering(9)));
    answer(root.top());
    EXPECT_EQ(TestSupport::resultOf(wrongType), std::nullopt);
    QWidget loose;
    auto nowhere = TestSupport::start(SheetHost::show<int>(&loose, answering(1)));
    EXPECT_EQ(TestSupport::resultOf(nowhere), std::nullopt);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[Popup]")).size(), 1);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[SheetHost]")).size(), 1);
}

TEST_F(PopupHostTest, SheetsRiseAndLeaveOnTheNavigatorsFrames)
{
    // Turns motion back on over the fixture's setting, for this test only.
    ScopedMotionPolicy animated(true);
    auto sheet = TestSupport::start(SheetHost::show<int>(root.page, answering(5)));
    auto *route = static_cast<SheetRoute *>(root.top());
    const QRect rest = route->restingGeometry(route->view()->size());
    // At the start at most the panel's first row overlaps its resting place: rest.top() +
    // rest.height() - 1 is the last row of that rectangle.
    EXPECT_GE(route->panel()->geometry().top(), rest.top() + rest.height() - 1);
    // Two steps of 125 ms make up the 250 ms rise. Half-way the panel must be strictly between
    // both ends, whatever the curve.
    root.frames.advance(std::chrono::milliseconds(125));
    EXPECT_GT(route->panel()->geometry().top(), rest.top());
    EXPECT_LT(route->panel()->geometry().top(), rest.bottom());
    root.frames.advance(std::chrono::milliseconds(125));
    EXPECT_EQ(route->panel()->geometry(), rest);
    // Popping the route directly carries no value, so the future yields an empty optional.
    root.navigator.pop();
    EXPECT_EQ(TestSupport::resultOf(sheet), std::nullopt);
}
