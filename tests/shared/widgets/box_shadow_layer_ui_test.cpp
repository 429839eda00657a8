// Boxes and cards paint their shadows through a sibling beneath them, so at rest neither
// goes through a graphics effect: the shadow lands where the effect's underlay drew it and
// follows the box as it moves, hides, lifts and goes.

#include "shared/state/card_decoration.h"
#include "shared/widgets/box_shadow_layer.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/transform_effect.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPointer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A solid blue box under which a half-opaque black shadow falls 6 px lower. On white such a shadow
// can darken a pixel to about 127, which the pixel checks rely on.
CardDecoration shadowedDecoration()
{
    CardDecoration decoration;
    decoration.color = Color::rgb(0x3366CC);
    decoration.radius = 12;
    decoration.shadows = {BoxShadowSpec{Color::argb(0x80000000), QPointF(0, 6), 10, 0}};
    return decoration;
}

// A new QImage holds undefined pixels, so it is filled before the render. Rendering the page also
// draws its children, the shadow layer among them.
QImage whitePicture(QWidget &widget)
{
    QImage picture(widget.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    widget.render(&picture);
    return picture;
}

} // namespace

TEST(BoxShadowLayer, ABoxPaintsItsShadowFromASiblingWhereTheEffectDrewIt)
{
    QWidget page;
    page.resize(300, 200);
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::white));
    auto *box = new DecoratedBox(shadowedDecoration(), &page);
    box->setGeometry(60, 40, 180, 100);
    page.show();
    QCoreApplication::processEvents();

    BoxShadowLayer *layer = box->shadowLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->parentWidget(), &page);
    EXPECT_TRUE(layer->isVisible());
    // The shadow spreads past the box, so the layer has to be larger: at least 220 by 140 from
    // (40, 20) for the box of 180 by 100 at (60, 40). A smaller layer would cut the shadow off.
    EXPECT_TRUE(layer->geometry().contains(box->geometry().adjusted(-20, -20, 20, 20)));
    // Just beneath the box among its siblings.
    const QObjectList &siblings = page.children();
    // Qt paints siblings in the order of the child list, so the place right before the box is the
    // one right beneath it, with no other widget between them.
    EXPECT_EQ(siblings.indexOf(layer) + 1, siblings.indexOf(box));
    // The box itself paints straight onto the window.
    EXPECT_TRUE(!box->graphicsEffect() || !box->graphicsEffect()->isEnabled());

    // The same shadow as painting it under the box by hand.
    QImage expected(page.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBoxShadows(painter, QRectF(box->geometry()), 12, shadowedDecoration().shadows);
    }
    const QImage shown = whitePicture(page);
    // The box covers x 60 to 240 and y 40 to 140. The points lie 6 and 12 px below it, 5 px to its
    // left and right, and 50 px below; two levels of difference are allowed for rounding.
    for (const QPoint at : {QPoint(150, 146), QPoint(150, 152), QPoint(55, 90), QPoint(245, 100), QPoint(150, 190)}) {
        EXPECT_NEAR(qRed(shown.pixel(at)), qRed(expected.pixel(at)), 2) << at.x() << "," << at.y();
    }
    // Two plain white pictures would also match each other, so this makes sure that a shadow is
    // really there.
    EXPECT_LT(qRed(shown.pixel(150, 146)), 200);
    EXPECT_EQ(QColor(shown.pixel(150, 90)), QColor(0x33, 0x66, 0xCC));

    box->move(20, 20);
    // No events are processed after the move, so the layer has to follow within the call itself.
    // The same holds for hiding and showing.
    EXPECT_EQ(layer->geometry().center(), box->geometry().center());
    box->hide();
    EXPECT_FALSE(layer->isVisible());
    box->show();
    EXPECT_TRUE(layer->isVisible());

    // Without shadows there is no layer; a box that goes takes its layer with it.
    box->setDecoration(CardDecoration{});
    EXPECT_EQ(box->shadowLayer(), nullptr);
    box->setDecoration(shadowedDecoration());
    // The layer is a child of the page, so Qt would not delete it along with the box. The QPointer
    // turns null only if the box sees to that.
    QPointer<BoxShadowLayer> kept = box->shadowLayer();
    ASSERT_TRUE(kept);
    delete box;
    EXPECT_FALSE(kept);
}

TEST(BoxShadowLayer, ABoxGivenAParentLaterGetsItsShadow)
{
    auto *box = new DecoratedBox(shadowedDecoration());
    // The layer is a sibling of the box, and without a parent there is nowhere to put one.
    EXPECT_EQ(box->shadowLayer(), nullptr);
    QWidget page;
    // From here the page owns the box and deletes it at the end of the test.
    box->setParent(&page);
    ASSERT_NE(box->shadowLayer(), nullptr);
    EXPECT_EQ(box->shadowLayer()->parentWidget(), &page);
}

// The effect is on exactly while it has something to do: a scale, a shift, an opacity, an underlay
// or a held picture. Each setting is put back to rest before the next is tried, so each has to
// switch the effect on by itself.
TEST(TransformEffect, TurnsItselfOffAtRest)
{
    QWidget widget;
    auto *effect = TransformEffect::of(&widget);
    EXPECT_FALSE(effect->isEnabled());
    effect->setScale(0.98);
    EXPECT_TRUE(effect->isEnabled());
    effect->setScale(1.0);
    EXPECT_FALSE(effect->isEnabled());
    effect->setTranslation(QPointF(0, -3));
    EXPECT_TRUE(effect->isEnabled());
    effect->setTranslation(QPointF());
    effect->setOpacity(0.5);
    EXPECT_TRUE(effect->isEnabled());
    effect->setOpacity(1.0);
    effect->setUnderlay([](QPainter &, const QRectF &) {}, 4);
    EXPECT_TRUE(effect->isEnabled());
    effect->setUnderlay({}, 0);
    EXPECT_FALSE(effect->isEnabled());
    effect->setPictureHeld(true);
    EXPECT_TRUE(effect->isEnabled());
    effect->setPictureHeld(false);
    EXPECT_FALSE(effect->isEnabled());
}

TEST(BoxShadowLayer, ACardsShadowRisesWithItsLiftAndItsEffectRunsOnlyWhileItMoves)
{
    ManualTickerProvider frames;
    QWidget page;
    page.resize(300, 200);
    auto *face = new QWidget;
    auto *card = new InteractiveCard(
        face, [] {}, 16, &page, &frames);
    card->setGeometry(60, 40, 160, 90);
    page.show();
    QCoreApplication::processEvents();

    BoxShadowLayer *layer = card->shadowLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->shadows(), InteractiveCard::shadowsFor(false, false));
    EXPECT_EQ(layer->shape(), QRectF(card->rect()));
    ASSERT_NE(card->graphicsEffect(), nullptr);
    // The card keeps its effect object at rest, but disabled.
    EXPECT_FALSE(card->graphicsEffect()->isEnabled());

    QEnterEvent enter(QPointF(5, 5), card->mapToGlobal(QPointF(5, 5)), card->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(card, &enter);
    // Time moves only through this provider, and 200 ms are enough for the lift to reach its end,
    // as the exact comparison of the shape below needs.
    frames.advanceInFrames(200ms);
    EXPECT_TRUE(card->graphicsEffect()->isEnabled());
    EXPECT_EQ(layer->shadows(), InteractiveCard::shadowsFor(true, false));
    // The lift of 3 px is drawn by the effect while the widget's geometry stays put, so the layer
    // is told the lifted shape in the card's own coordinates.
    EXPECT_EQ(layer->shape(), QRectF(card->rect()).translated(0, -3));

    TestSupport::sendMouse(card, QEvent::MouseButtonPress, QPointF(5, 5));
    frames.advanceInFrames(200ms);
    const QRectF pressed = layer->shape();
    // Pressing shrinks the card to 0.98 about its centre, 160 to 156.8 px wide. The centre is back
    // at that of the resting card, so the lift is gone while it is pressed.
    EXPECT_NEAR(pressed.width(), 160 * 0.98, 1e-6);
    EXPECT_EQ(pressed.center(), QRectF(card->rect()).center());

    // No release is sent: leaving has to end the press as well as the hover.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(card, &leave);
    frames.advanceInFrames(200ms);
    EXPECT_FALSE(card->graphicsEffect()->isEnabled());
    EXPECT_EQ(layer->shape(), QRectF(card->rect()));
}
