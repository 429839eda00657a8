// A card's shadow drawn in slices from the blur of a smaller shape matches the blur of the
// whole shape, at pixel ratios 1 and 2, tall, wide and both.

#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPixmapCache>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// What the shadow of `shape` is, blurred whole.
QImage wholeShadow(QSize canvas, const QRectF &shape, double radius, const BoxShadowSpec &shadow, double ratio)
{
    QImage image((QSizeF(canvas) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(shadow.color));
        p.drawRoundedRect(shape.translated(shadow.offset).adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread),
            radius + shadow.spread, radius + shadow.spread);
    }
    blurImage(image, shadowBlurSigma(shadow.blur) * ratio);
    return image;
}

QImage slicedShadow(QSize canvas, const QRectF &shape, double radius, const BoxShadowSpec &shadow, double ratio)
{
    QImage image((QSizeF(canvas) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintBoxShadow(p, shape, radius, shadow);
    return image;
}

int largestAlphaGap(const QImage &a, const QImage &b)
{
    int gap = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            gap = std::max(gap, std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))));
        }
    }
    return gap;
}

} // namespace

TEST(PaintedShadow, ALargeShapeDrawnInSlicesMatchesItsWholeBlur)
{
    const BoxShadowSpec shadow = cardShadow();
    const struct
    {
        QRectF shape;
        double ratio;
    } cases[] = {
        {QRectF(30, 30, 120, 700), 1.0},
        {QRectF(30, 30, 700, 120), 1.0},
        {QRectF(30, 30, 500, 600), 1.0},
        {QRectF(30, 30, 300, 500), 2.0},
        {QRectF(30, 30, 60, 60), 1.0},
    };
    for (const auto &c : cases) {
        QPixmapCache::clear();
        const QSize canvas(int(c.shape.right()) + 40, int(c.shape.bottom()) + 40);
        const QImage sliced = slicedShadow(canvas, c.shape, 16, shadow, c.ratio);
        const QImage whole = wholeShadow(canvas, c.shape, 16, shadow, c.ratio);
        EXPECT_LE(largestAlphaGap(sliced, whole), 3) << c.shape.width() << "x" << c.shape.height() << " @" << c.ratio;
    }
}
