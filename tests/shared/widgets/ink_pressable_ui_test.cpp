// The ink a pressable surface lays over itself: none at rest or without an action, the
// light tint under the pointer, the deeper one while pressed, gone again after the tap.

#include "shared/state/app_colors.h"
#include "shared/widgets/ink_pressable.h"
#include "ui_test_support.h"

#include <QEnterEvent>
#include <QImage>

#include <gtest/gtest.h>

using TestSupport::sendMouse;

namespace {

QImage inkGrab(QWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The centre pixel's alpha: the ink's opacity over a clear background.
int inkCentreAlpha(QWidget &w)
{
    return qAlpha(inkGrab(w).pixel(w.width() / 2, w.height() / 2));
}

void inkHoverEnter(QWidget *w)
{
    QEnterEvent event(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), w->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

TEST(InkPressable, TintsUnderThePointerDeeperWhilePressedAndNotWithoutAnAction)
{
    int taps = 0;
    InkPressable surface(12);
    surface.resize(200, 80);
    EXPECT_EQ(inkCentreAlpha(surface), 0) << "no action: no ink";
    inkHoverEnter(&surface);
    EXPECT_EQ(inkCentreAlpha(surface), 0) << "no action: no ink under the pointer either";

    surface.setOnTap([&taps] { ++taps; });
    EXPECT_NEAR(inkCentreAlpha(surface), 0.05 * 255, 1.5);
    sendMouse(&surface, QEvent::MouseButtonPress, QPointF(20, 20));
    EXPECT_TRUE(surface.pressed());
    EXPECT_NEAR(inkCentreAlpha(surface), 0.12 * 255, 1.5);
    sendMouse(&surface, QEvent::MouseButtonRelease, QPointF(20, 20));
    EXPECT_EQ(taps, 1);
    EXPECT_NEAR(inkCentreAlpha(surface), 0.05 * 255, 1.5) << "still under the pointer";

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&surface, &leave);
    EXPECT_FALSE(surface.hovered());
    EXPECT_EQ(inkCentreAlpha(surface), 0);
    // The corner stays clear: the ink keeps to its rounded box.
    inkHoverEnter(&surface);
    EXPECT_EQ(qAlpha(inkGrab(surface).pixel(0, 0)), 0);
}
