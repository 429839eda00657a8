#include "shared/widgets/focus_ring_overlay.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// The ring follows the keyboard only: Tab and Shift+Tab show it around the control
// reached, a click shows none; it stands around what shows of a control scrolled half out
// and keeps out of a view that draws its own.
TEST(FocusRingOverlay, FollowsTabAroundWhatShowsOfTheControl)
{
    QWidget window;
    window.resize(400, 300);
    auto *column = new QVBoxLayout(&window);
    auto *first = new QPushButton(QStringLiteral("First"), &window);
    auto *second = new QPushButton(QStringLiteral("Second"), &window);
    auto *own = new QPushButton(QStringLiteral("Own ring"), &window);
    own->setProperty(FocusRingOverlay::kOwnRingProperty, true);
    auto *scroll = new QScrollArea(&window);
    scroll->setFixedHeight(60);
    auto *content = new QWidget;
    content->setFixedSize(300, 200);
    auto *inside = new QPushButton(QStringLiteral("Inside"), content);
    inside->setGeometry(10, 40, 120, 40);
    scroll->setWidget(content);
    for (QWidget *view : {static_cast<QWidget *>(first), static_cast<QWidget *>(second), static_cast<QWidget *>(own),
             static_cast<QWidget *>(scroll)}) {
        view->setFocusPolicy(view == scroll ? Qt::NoFocus : Qt::StrongFocus);
        column->addWidget(view);
    }
    inside->setFocusPolicy(Qt::StrongFocus);
    auto *ring = new FocusRingOverlay(&window);
    window.show();
    ring->setGeometry(window.rect());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    first->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(ring->target(), nullptr) << "focus the app gave shows no ring";
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_EQ(ring->target(), second);
    const double outset = FocusRingOverlay::kRingGap + FocusRingOverlay::kRingWidth;
    EXPECT_EQ(ring->ringRect(), QRectF(second->geometry()).adjusted(-outset, -outset, outset, outset));
    QTest::keyClick(&window, Qt::Key_Backtab);
    EXPECT_EQ(ring->target(), first);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(ring->target(), nullptr) << "a click shows none";

    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), own);
    EXPECT_EQ(ring->target(), nullptr) << "a view with a ring of its own";

    // Scrolled so that the button shows only its lower half: the ring goes round that.
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_EQ(ring->target(), inside);
    scroll->verticalScrollBar()->setValue(60);
    TestSupport::pumpEvents();
    const QRect viewport(scroll->viewport()->mapTo(&window, QPoint(0, 0)), scroll->viewport()->size());
    const QRect shown = QRect(inside->mapTo(&window, QPoint(0, 0)), inside->size()) & viewport;
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(ring->ringRect(), QRectF(shown).adjusted(-outset, -outset, outset, outset));
}
