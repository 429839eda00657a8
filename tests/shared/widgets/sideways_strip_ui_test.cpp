// The sideways strip of cards: the wheel's horizontal delta scrolls it, a vertical wheel
// goes on to the page around it.

#include "shared/widgets/sideways_strip.h"

#include "ui_test_support.h"

#include <QCoreApplication>
#include <QWheelEvent>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

// Covers both ways a wheel step can go: left unaccepted for an outer scroller, or turned into a
// scroll offset.
TEST(SidewaysStrip, TheHorizontalWheelScrollsItAndTheVerticalOnePassesOn)
{
    SidewaysStrip strip(148, 20, 12);
    // Ten cards of 150 px make at least 1500 px in a strip 390 px wide, so an offset of 60 stays
    // well inside the scroll range.
    for (int i = 0; i < 10; ++i) {
        auto *card = new QWidget;
        card->setFixedWidth(150);
        strip.addItem(card);
    }
    strip.resize(390, 148);
    strip.show();
    pumpFrame();
    QWheelEvent vertical(QPointF(50, 50), strip.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(strip.viewport(), &vertical);
    // Qt offers an unaccepted wheel event to the parent widget, so this flag is what lets the page
    // scroll.
    EXPECT_FALSE(vertical.isAccepted());
    EXPECT_EQ(strip.scrollOffset(), 0);
    QWheelEvent sideways(QPointF(50, 50), strip.mapToGlobal(QPointF(50, 50)), QPoint(-60, 0), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(strip.viewport(), &sideways);
    // The offset equals the pixel delta with its sign turned: -60 px gives 60.
    EXPECT_EQ(strip.scrollOffset(), 60);
}
