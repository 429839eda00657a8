#include "shared/widgets/picture_cache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

namespace {

// A sliding mark is copied from the picture nearest its place, in quarters of a device pixel.
constexpr int kMarkPhases = 4;

// Shapes painted on workers: bands of at least this many rows, at most this many bands.
constexpr int kRowsPerBand = 48;
constexpr int kMostBands = 4;

double pictureRatio(const QPainter &painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// A transparent picture of `pixels` device pixels at `ratio`, painted by `paint`.
QImage paintedPicture(QSize pixels, double ratio, const std::function<void(QPainter &)> &paint)
{
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter onPicture(&picture);
    paint(onPicture);
    return picture;
}

} // namespace

void paintShapesOnWorkers(QImage &image, const std::function<void(QPainter &)> &shapes)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int rows = image.height();
    const int bands = std::clamp(rows / kRowsPerBand, 1, kMostBands);
    if (image.isNull() || pool->contains(QThread::currentThread())) {
        QPainter onImage(&image);
        shapes(onImage);
        return;
    }
    // Each band starts from the image's own rows and is painted at its offset, so that a
    // shape lands on the same pixels as on the whole image.
    const qreal ratio = image.devicePixelRatio();
    const auto count = std::size_t(bands);
    std::vector<QImage> parts(count);
    std::vector<std::exception_ptr> failures(count);
    std::vector<int> tops(count + 1);
    for (int band = 0; band <= bands; ++band) {
        tops[std::size_t(band)] = int(std::lround(double(rows) * band / bands));
    }
    const auto paintBand = [&](int band) {
        try {
            const int top = tops[std::size_t(band)];
            QImage part = image.copy(0, top, image.width(), tops[std::size_t(band) + 1] - top);
            part.setDevicePixelRatio(ratio);
            {
                QPainter onPart(&part);
                onPart.translate(0, -top / ratio);
                shapes(onPart);
            }
            parts[std::size_t(band)] = std::move(part);
        } catch (...) {
            failures[std::size_t(band)] = std::current_exception();
        }
    };
    QSemaphore done;
    std::vector<int> here;
    int started = 0;
    for (int band = 0; band < bands; ++band) {
        if (pool->tryStart([&paintBand, &done, band] {
                paintBand(band);
                done.release();
            })) {
            ++started;
        } else {
            here.push_back(band);
        }
    }
    for (int band : here) {
        paintBand(band);
    }
    done.acquire(started);
    for (const std::exception_ptr &failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    const qsizetype lineBytes = std::min(image.bytesPerLine(), qsizetype(image.width()) * (image.depth() / 8));
    for (int band = 0; band < bands; ++band) {
        const QImage &part = parts[std::size_t(band)];
        for (int y = 0; y < part.height(); ++y) {
            std::memcpy(image.scanLine(tops[std::size_t(band)] + y), part.constScanLine(y), std::size_t(lineBytes));
        }
    }
}

void PictureCache::draw(QPainter &painter, int slot, const QRectF &bounds, const std::function<void(QPainter &)> &paint)
{
    drawPicture(painter, slot, bounds, [&paint](QSize pixels, double ratio, QPointF origin) {
        return paintedPicture(pixels, ratio, [&](QPainter &onPicture) {
            onPicture.translate(-origin);
            paint(onPicture);
        });
    });
}

void PictureCache::draw(QPainter &painter, int slot, const QRectF &bounds, const PicturePaint &paint)
{
    drawPicture(painter, slot, bounds, [&paint](QSize pixels, double ratio, QPointF origin) {
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        if (paint.shapes) {
            paintShapesOnWorkers(picture, [&](QPainter &onPicture) {
                onPicture.translate(-origin);
                paint.shapes(onPicture);
            });
        }
        if (paint.text) {
            QPainter onPicture(&picture);
            onPicture.translate(-origin);
            paint.text(onPicture);
        }
        return picture;
    });
}

void PictureCache::drawPicture(QPainter &painter, int slot, const QRectF &bounds, const PaintPicture &paint)
{
    auto found = m_pictures.constFind(slot);
    if (found == m_pictures.constEnd()) {
        const QRectF area(
            QPointF(std::floor(bounds.left()), std::floor(bounds.top())), QPointF(std::ceil(bounds.right()), std::ceil(bounds.bottom())));
        const double ratio = pictureRatio(painter);
        Picture picture;
        picture.origin = area.topLeft();
        const QSize pixels(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)));
        if (!pixels.isEmpty()) {
            picture.image = paint(pixels, ratio, area.topLeft());
        }
        found = m_pictures.insert(slot, std::move(picture));
    }
    if (!found->image.isNull()) {
        painter.drawImage(found->origin, found->image);
    }
}

void SlidingMarkPictureSet::draw(QPainter &painter, QPointF top, double length, double margin, const Paint &paint)
{
    const QTransform device = painter.deviceTransform();
    const double ratio = pictureRatio(painter);
    if (device.type() > QTransform::TxScale || !qFuzzyCompare(device.m11(), ratio) || !qFuzzyCompare(device.m22(), ratio) || length <= 0) {
        painter.save();
        paint(painter, top, length);
        painter.restore();
        return;
    }
    const QPointF from = device.map(top);
    const int height = int(std::lround(length * ratio));
    const int edge = int(std::ceil(margin * ratio)) + 1;
    if (height != m_height || edge != m_margin || ratio != m_ratio) {
        m_height = height;
        m_margin = edge;
        m_ratio = ratio;
        m_pictures.clear();
    }
    int column = int(std::floor(from.x()));
    int phase = int(std::lround((from.x() - column) * kMarkPhases));
    if (phase == kMarkPhases) {
        ++column;
        phase = 0;
    }
    auto found = m_pictures.constFind(phase);
    if (found == m_pictures.constEnd()) {
        QImage picture = paintedPicture(QSize(2 * edge + 1, height + 2 * edge), ratio, [&](QPainter &onPicture) {
            onPicture.setRenderHint(QPainter::Antialiasing);
            paint(onPicture, QPointF((edge + double(phase) / kMarkPhases) / ratio, edge / ratio), height / ratio);
        });
        found = m_pictures.insert(phase, std::move(picture));
    }
    // Copied in device pixels: the world transform is set aside, the pixel ratio stays.
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.drawImage(QPointF((column - edge) / ratio, double(std::lround(from.y()) - edge) / ratio), *found);
    painter.restore();
}
