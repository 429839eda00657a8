/*
 * Builds a sheep from plain ellipses and rounded rectangles around a local origin at its body
 * centre. The painter is first moved and scaled, so every later coordinate is in the sheep's own
 * units, before its scale. Paint order does the overlapping: shadow, legs, fleece, then head.
 */
#include "features/living_scene/presentation/scenes/story/pasture_sheep.h"

#include "features/living_scene/application/scene_colors.h"
#include "theme/color_conversion.h"
#include "utils/color.h"

#include <QPainter>

namespace {

constexpr Color kFarGround = Color::argb(0xFFBCC69A);
constexpr Color kNearGround = Color::argb(0xFFA0B07F);
constexpr Color kLyingShadow = Color::argb(0x596F7F52);
constexpr Color kStandingShadow = Color::argb(0x4D6F7F52);
constexpr Color kLegs = Color::argb(0xFF4E453B);
constexpr Color kFleece = Color::argb(0xFFFAF6EC);

struct Puff
{
    double x;
    double y;
    double r;
};

// The puffs share one opaque ink and overlap, so they merge into a single fleece outline.
constexpr Puff kFleecePuffs[] = {{0, 0, 7}, {-7, 1, 6}, {7, 1, 6}, {-3, -4, 5.5}, {4, -4, 5.5}};

} // namespace

void paintSheep(QPainter &painter, const Sheep &sheep, const FadedColors *faded, double headAngle, double appearance, double tone)
{
    if (!(appearance > 0)) {
        return;
    }
    const double s = sheep.scale;
    const Color ground = sheep.far ? kFarGround : kNearGround;
    const auto ink = [&](Color colour) {
        // Washing out comes before the blend, so a faded sheep at a low tone still starts from the
        // plain ground colour. A negative tone counts as 0, and at 1 or more the blend is skipped.
        Color c = faded ? faded->of(colour) : colour;
        if (tone < 1) {
            c = lerpColor(ground, c, std::max(0.0, tone));
        }
        return QBrush(toQColor(c));
    };
    painter.save();
    // 10.5 is the standing shadow's centre line, so growth starts where the sheep meets the
    // ground. A sheep at y 806 with scale 1.1 has its feet at 817.55.
    const double footY = sheep.y + 10.5 * s;
    painter.translate(sheep.x, footY);
    painter.scale(appearance, appearance);
    painter.translate(-sheep.x, -footY);
    painter.translate(sheep.x, sheep.y);
    painter.scale(s, s);
    painter.setPen(Qt::NoPen);

    painter.setBrush(ink(sheep.lying ? kLyingShadow : kStandingShadow));
    if (sheep.lying) {
        painter.drawEllipse(QPointF(0, 6), 11, 2.2);
    } else {
        painter.drawEllipse(QPointF(0, 10.5), 10, 1.8);
        painter.setBrush(ink(kLegs));
        painter.drawRoundedRect(QRectF(-5, 5, 1.8, 5), 0.9, 0.9);
        painter.drawRoundedRect(QRectF(3, 5, 1.8, 5), 0.9, 0.9);
    }
    painter.setBrush(ink(kFleece));
    // Drawn after the legs so that the fleece hides their tops.
    for (const Puff &puff : kFleecePuffs) {
        painter.drawEllipse(QPointF(puff.x, puff.y), puff.r, puff.r);
    }
    // The head turns about its neck; a positive angle lowers it.
    painter.translate(8.4, -0.1);
    // This turn applies to everything drawn until the restore, so only the head and ear may follow
    // it.
    painter.rotate(headAngle);
    painter.translate(-8.4, 0.1);
    painter.setBrush(ink(kLegs));
    painter.drawEllipse(QPointF(11, 1), 3.4, 4.2);
    painter.drawEllipse(QPointF(9.2, -2.6), 1.9, 1.0);
    painter.restore();
}
