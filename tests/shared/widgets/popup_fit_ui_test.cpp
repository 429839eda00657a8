/*
 * Shows real tooltips for controls along a window's edges and checks that each lies wholly within
 * that window. Every case builds a window, sends the control a tooltip event, waits for the tip to
 * appear and compares global rectangles. A tip must be gone before the next case starts, because
 * it is looked up among all top-level widgets.
 */
#include "shared/widgets/popup_fit.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// Qt's tip class is private, so it is found by its class name; null means that no tip is visible.
QWidget *shownTip()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible()) {
            return top;
        }
    }
    return nullptr;
}

} // namespace

TEST(PopupFit, ATooltipForAControlAtTheWindowsEdgeStaysInsideTheWindow)
{
    keepToolTipsInsideWindows();
    struct Case
    {
        const char *name;
        QPoint control;
        QString tip;
    };
    // Controls are 20 by 20 in a window of 320 by 200, so x 300 and y 180 touch the edges exactly.
    const QList<Case> cases = {
        {"right edge", QPoint(300, 90), QStringLiteral("New tab")},
        {"bottom right corner", QPoint(300, 180), QStringLiteral("New tab")},
        {"bottom left corner", QPoint(0, 180), QStringLiteral("Open the chapter in a new tab")},
        {"right edge, long tip", QPoint(300, 10), QStringLiteral("Open the chapter in a new tab beside this one")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setGeometry(100, 100, 320, 200);
        auto *control = new QWidget(&window);
        control->setGeometry(QRect(c.control, QSize(20, 20)));
        control->setToolTip(c.tip);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QPoint at = control->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, control->mapToGlobal(at));
        QApplication::sendEvent(control, &help);
        QWidget *tip = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&tip] { return (tip = shownTip()) != nullptr; }));
        // Lets pending events run before the tip's place is read.
        QCoreApplication::processEvents();
        const QRect bounds(window.mapToGlobal(QPoint(0, 0)), window.size());
        EXPECT_TRUE(bounds.contains(tip->geometry()))
            << "tip " << tip->geometry().x() << "," << tip->geometry().y() << " " << tip->width() << "x" << tip->height();
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return shownTip() == nullptr; }));
    }
}
