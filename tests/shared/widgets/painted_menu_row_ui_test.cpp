// A painted menu entry follows the menu's hovered entry and runs its action on a release.

#include "shared/widgets/painted_menu_row.h"

#include "ui_test_support.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

TEST(PaintedMenuRow, IsActiveWhileTheMenuHoversItsActionAndAReleaseTriggersIt)
{
    QMenu menu;
    QAction *first = menu.addAction(QStringLiteral("First"));
    QAction *second = menu.addAction(QStringLiteral("Second"));
    int triggered = 0;
    QObject::connect(first, &QAction::triggered, [&] { ++triggered; });
    PaintedMenuRow row(&menu, first);
    EXPECT_EQ(row.action(), first);
    EXPECT_TRUE(row.hasMouseTracking());

    // popup returns at once, where exec would block the test in the menu's own loop.
    menu.popup(QPoint(0, 0));
    menu.setActiveAction(second);
    EXPECT_FALSE(row.active());
    menu.setActiveAction(first);
    EXPECT_TRUE(row.active());

    row.resize(200, 40);
    // No press comes first and no button is held: the release by itself must trigger the action,
    // as when a menu is opened and an entry chosen in one held gesture.
    TestSupport::sendMouse(&row, QEvent::MouseButtonRelease, QPointF(10, 10), Qt::NoButton);
    EXPECT_EQ(triggered, 1);
    menu.close();
}
