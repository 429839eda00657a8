// A card's shadow drawn in slices from the blur of a smaller shape matches the blur of the
// whole shape, at pixel ratios 1 and 2, tall, wide and both; a coverage plane blurred alone
// matches the alpha of the image blurred whole.

#include "shared/widgets/alpha_blur.h"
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
    // The canvas is in logical units and the image in device pixels. No pixel ratio is set on it,
    // so the painter is scaled by hand below.
    QImage image((QSizeF(canvas) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(shadow.color));
        // The spread widens the shape on all sides and is added to the corner radius as well, so
        // the corners keep the same centres.
        p.drawRoundedRect(shape.translated(shadow.offset).adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread),
            radius + shadow.spread, radius + shadow.spread);
    }
    // The painter's block has ended by now, so nothing is still painting on the image as it is
    // blurred. The sigma is scaled too, since the blur works in device pixels.
    blurImage(image, shadowBlurSigma(shadow.blur) * ratio);
    return image;
}

QImage slicedShadow(QSize canvas, const QRectF &shape, double radius, const BoxShadowSpec &shadow, double ratio)
{
    QImage image((QSizeF(canvas) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set on the image, the painter takes logical coordinates by itself. The pixel
    // size equals wholeShadow's, so the two can be compared pixel by pixel.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintBoxShadow(p, shape, radius, shadow);
    return image;
}

// Both images must be the same size, as the loops take their bounds from `a`.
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
        // Empties the cache so that a pixmap left by an earlier case cannot stand in for this one.
        QPixmapCache::clear();
        // Leaves 40 px beyond the shape for the shadow to fade in: the first case gets a canvas of
        // 190 by 770.
        const QSize canvas(int(c.shape.right()) + 40, int(c.shape.bottom()) + 40);
        const QImage sliced = slicedShadow(canvas, c.shape, 16, shadow, c.ratio);
        const QImage whole = wholeShadow(canvas, c.shape, 16, shadow, c.ratio);
        // Up to 3 of 255 alpha levels may differ at the worst pixel, so the match is close but not
        // exact.
        EXPECT_LE(largestAlphaGap(sliced, whole), 3) << c.shape.width() << "x" << c.shape.height() << " @" << c.ratio;
    }
}

// Unlike the sliced shadow, this comparison allows no difference at all: one pixel off by one
// level fails.
TEST(PaintedShadow, AnAlphaPlaneBlursAsTheImagesAlphaDoes)
{
    // Odd sizes and blurs wider than the picture reach both edges of every pass.
    for (const double sigma : {0.7, 2.9, 4.0, 9.5, 40.0}) {
        QImage image(97, 61, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::white, 4.8));
            p.drawRoundedRect(QRectF(8.5, 6.5, 70, 40), 12, 12);
            // This strip touches the top, right and bottom edges, so the blur has to deal with
            // solid coverage where the picture ends.
            p.fillRect(QRect(80, 0, 17, 61), Qt::white);
        }
        // The alpha is copied out before the image is blurred in place, row by row, so pixel (x,
        // y) sits at y * width + x.
        std::vector<std::uint8_t> plane;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                plane.push_back(std::uint8_t(qAlpha(image.pixel(x, y))));
            }
        }
        blurImage(image, sigma);
        blurAlpha(plane, image.width(), image.height(), sigma);
        int differing = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                differing += qAlpha(image.pixel(x, y)) != plane[std::size_t(y * image.width() + x)];
            }
        }
        EXPECT_EQ(differing, 0) << "sigma " << sigma;
    }
}
