#include "shared/widgets/painted_shadow.h"

#include "shared/widgets/alpha_blur.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Widths of three boxes whose repeated averages approach a Gaussian of `sigma`.
std::array<int, 3> boxesFor(double sigma)
{
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0) {
        --lower;
    }
    const int upper = lower + 2;
    const double m = std::round((12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0));
    std::array<int, 3> sizes{};
    for (int i = 0; i < 3; ++i) {
        sizes[std::size_t(i)] = i < m ? lower : upper;
    }
    return sizes;
}

// One running-sum box pass of half-width `r` along the rows (or columns) of pixels of
// `channels` bytes each, rows `stride` bytes apart.
void boxPass(uchar *bits, int width, int height, qsizetype stride, int channels, int r, bool horizontal, std::vector<int> &line)
{
    if (r <= 0) {
        return;
    }
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    const qsizetype step = horizontal ? channels : stride;
    const qsizetype next = horizontal ? stride : channels;
    const int span = 2 * r + 1;
    line.resize(std::size_t(length) * std::size_t(channels));
    for (int l = 0; l < lines; ++l) {
        uchar *start = bits + qsizetype(l) * next;
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < channels; ++c) {
                line[std::size_t(i) * std::size_t(channels) + std::size_t(c)] = start[i * step + c];
            }
        }
        for (int c = 0; c < channels; ++c) {
            int sum = 0;
            // Pixels beyond the edges count as transparent.
            for (int i = 0; i <= std::min(r, length - 1); ++i) {
                sum += line[std::size_t(i) * std::size_t(channels) + std::size_t(c)];
            }
            for (int i = 0; i < length; ++i) {
                // The mean rounded to the nearest: with an odd span no sum lies halfway.
                start[i * step + c] = uchar((sum + r) / span);
                const int add = i + r + 1;
                const int drop = i - r;
                if (add < length) {
                    sum += line[std::size_t(add) * std::size_t(channels) + std::size_t(c)];
                }
                if (drop >= 0) {
                    sum -= line[std::size_t(drop) * std::size_t(channels) + std::size_t(c)];
                }
            }
        }
    }
}

void blurPlanes(uchar *bits, int width, int height, qsizetype stride, int channels, double sigma)
{
    std::vector<int> line;
    for (int size : boxesFor(sigma)) {
        const int r = (size - 1) / 2;
        boxPass(bits, width, height, stride, channels, r, true, line);
        boxPass(bits, width, height, stride, channels, r, false, line);
    }
}

// How many copies of a shadow's middle line a side strip holds.
constexpr int kSideStripLength = 256;

// The middle column of `shadow` repeated across (or its middle row repeated down), made
// once per shadow: a side longer than the blurred shape is drawn from it.
QPixmap sideStrip(const QString &key, const QPixmap &shadow, bool across)
{
    const QString stripKey = key + (across ? QStringLiteral(":across") : QStringLiteral(":down"));
    QPixmap strip;
    if (QPixmapCache::find(stripKey, &strip)) {
        return strip;
    }
    const QImage source = shadow.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int middleX = source.width() / 2 - 1;
    const int middleY = source.height() / 2 - 1;
    QImage image(across ? kSideStripLength : source.width(), across ? source.height() : kSideStripLength, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        if (across) {
            std::fill(line, line + image.width(), reinterpret_cast<const QRgb *>(source.constScanLine(y))[middleX]);
        } else {
            const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(middleY));
            std::copy(row, row + image.width(), line);
        }
    }
    strip = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(stripKey, strip);
    return strip;
}

// The shadow's slices drawn through a transform that turns or scales: its middle lines
// stretched over the sides.
void paintStretchedSlices(QPainter &painter, const QPixmap &pixmap, QPointF origin, const QRectF &grown, double margin,
    double blurredWidth, double blurredHeight, qreal ratio)
{
    // Slices in the pixmap's pixels: the halves either side of its middle line keep their
    // size, the middle line is stretched over what the shape adds.
    const int pixelWidth = pixmap.width();
    const int pixelHeight = pixmap.height();
    const int splitX = pixelWidth / 2;
    const int splitY = pixelHeight / 2;
    const double targetWidth = grown.width() + 2 * margin;
    const double targetHeight = grown.height() + 2 * margin;
    const auto columns = [&](int index, double &x, double &width, double &sourceX, double &sourceWidth) {
        const double left = splitX / ratio;
        const double right = (pixelWidth - splitX) / ratio;
        if (index == 0) {
            x = 0, width = left, sourceX = 0, sourceWidth = splitX;
        } else if (index == 1) {
            x = left, width = std::max(0.0, targetWidth - left - right), sourceX = splitX - 1, sourceWidth = 1;
        } else {
            x = targetWidth - right, width = right, sourceX = splitX, sourceWidth = pixelWidth - splitX;
        }
    };
    const auto rows = [&](int index, double &y, double &height, double &sourceY, double &sourceHeight) {
        const double top = splitY / ratio;
        const double bottom = (pixelHeight - splitY) / ratio;
        if (index == 0) {
            y = 0, height = top, sourceY = 0, sourceHeight = splitY;
        } else if (index == 1) {
            y = top, height = std::max(0.0, targetHeight - top - bottom), sourceY = splitY - 1, sourceHeight = 1;
        } else {
            y = targetHeight - bottom, height = bottom, sourceY = splitY, sourceHeight = pixelHeight - splitY;
        }
    };
    const bool stretchX = blurredWidth < grown.width();
    const bool stretchY = blurredHeight < grown.height();
    for (int row = 0; row < 3; ++row) {
        if (row == 1 && !stretchY) {
            continue;
        }
        double y = 0, height = 0, sourceY = 0, sourceHeight = 0;
        if (stretchY) {
            rows(row, y, height, sourceY, sourceHeight);
        } else {
            if (row == 2) {
                continue;
            }
            y = 0, height = pixelHeight / ratio, sourceY = 0, sourceHeight = pixelHeight;
        }
        for (int column = 0; column < 3; ++column) {
            double x = 0, width = 0, sourceX = 0, sourceWidth = 0;
            if (stretchX) {
                columns(column, x, width, sourceX, sourceWidth);
            } else {
                if (column > 0) {
                    break;
                }
                x = 0, width = pixelWidth / ratio, sourceX = 0, sourceWidth = pixelWidth;
            }
            if (width <= 0 || height <= 0) {
                continue;
            }
            painter.drawPixmap(
                QRectF(origin.x() + x, origin.y() + y, width, height), pixmap, QRectF(sourceX, sourceY, sourceWidth, sourceHeight));
        }
    }
}

} // namespace

double shadowBlurSigma(double blur)
{
    return blur > 0 ? blur * 0.57735 + 0.5 : 0.0;
}

void blurImage(QImage &image, double sigma)
{
    if (sigma <= 0 || image.isNull()) {
        return;
    }
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    blurPlanes(image.bits(), image.width(), image.height(), image.bytesPerLine(), 4, sigma);
}

void blurAlpha(std::vector<std::uint8_t> &alpha, int width, int height, double sigma)
{
    if (sigma <= 0 || width <= 0 || height <= 0 || alpha.size() != std::size_t(width) * std::size_t(height)) {
        return;
    }
    blurPlanes(alpha.data(), width, height, width, 1, sigma);
}

void paintBoxShadow(QPainter &painter, const QRectF &shape, double radius, const BoxShadowSpec &shadow)
{
    if (shadow.color.a == 0 || shape.isEmpty()) {
        return;
    }
    const QRectF grown = shape.adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread);
    if (grown.isEmpty()) {
        return;
    }
    const double grownRadius = std::max(0.0, radius + shadow.spread);
    const double sigma = shadowBlurSigma(shadow.blur);
    const double margin = std::ceil(3.0 * sigma);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Away from the corners the blur of a rounded rectangle no longer changes along a
    // side, so a tall or wide shape is blurred at the size its corners need and drawn in
    // nine slices: a card that grows (a definition switched) is not blurred again.
    const double core = 2.0 * (grownRadius + 2.0 * margin) + 2.0;
    const double blurredWidth = std::min(grown.width(), core);
    const double blurredHeight = std::min(grown.height(), core);
    const QString key = QStringLiteral("shadow:%1:%2:%3:%4:%5:%6")
                            .arg(blurredWidth, 0, 'f', 2)
                            .arg(blurredHeight, 0, 'f', 2)
                            .arg(grownRadius, 0, 'f', 2)
                            .arg(sigma, 0, 'f', 3)
                            .arg(shadow.color.toArgb(), 8, 16, QLatin1Char('0'))
                            .arg(ratio, 0, 'f', 2);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        const QSizeF logical(blurredWidth + 2 * margin, blurredHeight + 2 * margin);
        QImage image((logical * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(ratio, ratio);
            p.setPen(Qt::NoPen);
            p.setBrush(toQColor(shadow.color));
            p.drawRoundedRect(QRectF(margin, margin, blurredWidth, blurredHeight), grownRadius, grownRadius);
        }
        blurImage(image, sigma * ratio);
        image.setDevicePixelRatio(ratio);
        pixmap = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(key, pixmap);
    }
    const QPointF origin = grown.topLeft() + shadow.offset - QPointF(margin, margin);
    if (blurredWidth == grown.width() && blurredHeight == grown.height()) {
        painter.drawPixmap(origin, pixmap);
        return;
    }
    // Slices in the pixmap's pixels: the halves either side of its middle line keep their
    // size, the middle line stands for what the shape adds. A line stretched over a side is
    // sampled pixel by pixel by the raster engine (most of a wide card's frame went there),
    // so a side is drawn in unscaled copies of a strip of that line, and the middle, where
    // both lines meet, is one colour filled. Every slice lands on whole device pixels, so
    // that they meet without seams and are blitted.
    if (painter.transform().type() > QTransform::TxTranslate) {
        paintStretchedSlices(painter, pixmap, origin, grown, margin, blurredWidth, blurredHeight, ratio);
        return;
    }
    const int pixelWidth = pixmap.width();
    const int pixelHeight = pixmap.height();
    const int splitX = pixelWidth / 2;
    const int splitY = pixelHeight / 2;
    const bool stretchX = blurredWidth < grown.width();
    const bool stretchY = blurredHeight < grown.height();
    const int left = int(std::lround((painter.transform().dx() + origin.x()) * ratio));
    const int top = int(std::lround((painter.transform().dy() + origin.y()) * ratio));
    const int targetWidth = stretchX ? std::max(pixelWidth, int(std::lround((grown.width() + 2 * margin) * ratio))) : pixelWidth;
    const int targetHeight = stretchY ? std::max(pixelHeight, int(std::lround((grown.height() + 2 * margin) * ratio))) : pixelHeight;
    const int middleWidth = targetWidth - pixelWidth;
    const int middleHeight = targetHeight - pixelHeight;

    painter.save();
    // Device pixels from here: the slices are placed by hand on the pixel grid.
    painter.setTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const auto blit = [&](const QPixmap &from, int x, int y, int width, int height, int sourceX, int sourceY) {
        if (width > 0 && height > 0) {
            painter.drawPixmap(QRect(left + x, top + y, width, height), from, QRect(sourceX, sourceY, width, height));
        }
    };
    // The rows [sourceY, sourceY + height) at x, the middle column's run between the halves.
    const auto across = [&](int y, int height, int sourceY) {
        if (middleWidth <= 0 || height <= 0) {
            return;
        }
        const QPixmap strip = sideStrip(key, pixmap, true);
        for (int done = 0; done < middleWidth; done += strip.width()) {
            blit(strip, splitX + done, y, std::min(strip.width(), middleWidth - done), height, 0, sourceY);
        }
    };
    const auto down = [&](int x, int width, int sourceX) {
        if (middleHeight <= 0 || width <= 0) {
            return;
        }
        const QPixmap strip = sideStrip(key, pixmap, false);
        for (int done = 0; done < middleHeight; done += strip.height()) {
            blit(strip, x, splitY + done, width, std::min(strip.height(), middleHeight - done), sourceX, 0);
        }
    };
    const int rightX = splitX + middleWidth;
    const int bottomY = splitY + middleHeight;
    if (!stretchY) {
        blit(pixmap, 0, 0, splitX, pixelHeight, 0, 0);
        across(0, pixelHeight, 0);
        blit(pixmap, rightX, 0, pixelWidth - splitX, pixelHeight, splitX, 0);
    } else if (!stretchX) {
        blit(pixmap, 0, 0, pixelWidth, splitY, 0, 0);
        down(0, pixelWidth, 0);
        blit(pixmap, 0, bottomY, pixelWidth, pixelHeight - splitY, 0, splitY);
    } else {
        blit(pixmap, 0, 0, splitX, splitY, 0, 0);
        across(0, splitY, 0);
        blit(pixmap, rightX, 0, pixelWidth - splitX, splitY, splitX, 0);
        down(0, splitX, 0);
        if (middleWidth > 0 && middleHeight > 0) {
            const QRgb centre = pixmap.toImage().pixel(splitX - 1, splitY - 1);
            if (qAlpha(centre) > 0) {
                painter.fillRect(QRect(left + splitX, top + splitY, middleWidth, middleHeight), QColor::fromRgba(qUnpremultiply(centre)));
            }
        }
        down(rightX, pixelWidth - splitX, splitX);
        blit(pixmap, 0, bottomY, splitX, pixelHeight - splitY, 0, splitY);
        across(bottomY, pixelHeight - splitY, splitY);
        blit(pixmap, rightX, bottomY, pixelWidth - splitX, pixelHeight - splitY, splitX, splitY);
    }
    painter.restore();
}

void paintBoxShadows(QPainter &painter, const QRectF &shape, double radius, const std::vector<BoxShadowSpec> &shadows)
{
    for (const BoxShadowSpec &shadow : shadows) {
        paintBoxShadow(painter, shape, radius, shadow);
    }
}

void paintGaussianRect(QPainter &painter, const QRectF &rect, const QColor &color, double sigma)
{
    if (color.alpha() == 0 || rect.isEmpty()) {
        return;
    }
    if (sigma <= 0) {
        painter.fillRect(rect, color);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double margin = std::ceil(3.0 * sigma);
    const QRectF area = rect.adjusted(-margin, -margin, margin, margin);
    // Whole device pixels, so the image lands on the pixel grid.
    const int left = int(std::floor(area.left() * ratio));
    const int top = int(std::floor(area.top() * ratio));
    const int width = int(std::ceil(area.right() * ratio)) - left;
    const int height = int(std::ceil(area.bottom() * ratio)) - top;
    if (width <= 0 || height <= 0) {
        return;
    }
    const double deviceSigma = sigma * ratio;
    const double scale = 1.0 / (std::sqrt(2.0) * deviceSigma);
    // The share of a pixel's neighbourhood that lies inside the rectangle, per axis.
    const auto profile = [scale](int count, int origin, double from, double to) {
        std::vector<float> values(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const double centre = origin + i + 0.5;
            values[std::size_t(i)] = float(0.5 * (std::erf((centre - from) * scale) - std::erf((centre - to) * scale)));
        }
        return values;
    };
    const std::vector<float> across = profile(width, left, rect.left() * ratio, rect.right() * ratio);
    const std::vector<float> down = profile(height, top, rect.top() * ratio, rect.bottom() * ratio);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const float alpha = float(color.alphaF());
    const float red = float(color.redF());
    const float green = float(color.greenF());
    const float blue = float(color.blueF());
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const float row = alpha * down[std::size_t(y)] * 255.0f;
        for (int x = 0; x < width; ++x) {
            const float a = row * across[std::size_t(x)];
            line[x] = (uint(a + 0.5f) << 24) | (uint(red * a + 0.5f) << 16) | (uint(green * a + 0.5f) << 8) | uint(blue * a + 0.5f);
        }
    }
    image.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(left / ratio, top / ratio), image);
}

void paintSoftShadow(QPainter &painter, const QRectF &shape, double radius, const QColor &color, QPointF offset, double blur)
{
    paintBoxShadow(painter, shape, radius, BoxShadowSpec{fromQColor(color), offset, blur, 0});
}
