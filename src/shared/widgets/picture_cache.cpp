/*
 * Paints costly parts once and reuses the result. PictureCache sends both forms of draw through
 * drawPicture, which makes a slot's image on the first request and only copies it afterwards; the
 * two-part form paints its shapes through paintShapesOnWorkers and then its text on the calling
 * thread. SlidingMarkPictureSet keys its images by the fraction of a device pixel the mark stands
 * at. RoundCappedLine and OutlinedDisc keep stroked outlines instead of pixels and turn to a pen
 * where takesKeptOutline says the fill would differ.
 */
#include "shared/widgets/picture_cache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace {

// A sliding mark is copied from the picture nearest its place, in quarters of a device pixel.
constexpr int kMarkPhases = 4;

// Shapes painted on workers: bands of at least this many rows, at most this many bands.
constexpr int kRowsPerBand = 32;
constexpr int kMostBands = 8;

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

// Whether filling a kept outline paints what a solid pen of `width` paints: Qt strokes such
// a pen into an outline and fills it unless the line is a device pixel wide or thinner,
// the painter turns or shears, or antialiasing is off.
bool takesKeptOutline(const QPainter &painter, double width)
{
    // The pen's width is judged in device pixels: a 1 px line at scale 2 covers two and takes the
    // outline, at scale 1 it goes to the pen. The absolute values let a mirrored painter count by
    // its size.
    const QTransform device = painter.deviceTransform();
    const double scale = std::max(std::abs(device.m11()), std::abs(device.m22()));
    return device.type() <= QTransform::TxScale && painter.testRenderHint(QPainter::Antialiasing) && width * scale > 1.0;
}

} // namespace

void paintShapesOnWorkers(QImage &image, const std::function<void(QPainter &)> &shapes)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int rows = image.height();
    // 20 rows give one band, 100 rows give 3, and 1000 rows give 31, cut to 8.
    const int bands = std::clamp(rows / kRowsPerBand, 1, kMostBands);
    // A caller that is itself a pool thread paints everything here, so it never blocks a worker
    // while waiting for others.
    if (image.isNull() || pool->contains(QThread::currentThread())) {
        QPainter onImage(&image);
        shapes(onImage);
        return;
    }
    // Each band paints straight into its own rows of the image, at its offset, so that a
    // shape lands on the same pixels as on the whole image; no two bands share a row.
    const qreal ratio = image.devicePixelRatio();
    // bits() detaches a shared image, so it is called once here, before any band starts. The bands
    // wrap this memory without owning or copying it.
    uchar *const bits = image.bits();
    const qsizetype lineBytes = image.bytesPerLine();
    const auto count = std::size_t(bands);
    std::vector<std::exception_ptr> failures(count);
    std::vector<int> tops(count + 1);
    for (int band = 0; band <= bands; ++band) {
        // Neighbouring bands share one rounded boundary, so no row is missed or painted twice: 100
        // rows in 3 bands give 0, 33, 67, 100.
        tops[std::size_t(band)] = int(std::lround(double(rows) * band / bands));
    }
    const auto paintBand = [&](int band) {
        // An exception must not leave a pool task, and it would also skip the release the caller
        // waits for. Each band writes only its own entry, so no lock is needed.
        try {
            const int top = tops[std::size_t(band)];
            QImage part(bits + top * lineBytes, image.width(), tops[std::size_t(band) + 1] - top, lineBytes, image.format());
            part.setDevicePixelRatio(ratio);
            QPainter onPart(&part);
            // `top` counts device rows while the painter works in logical units, hence the
            // division: row 33 at ratio 2 is a shift of 16.5.
            onPart.translate(0, -top / ratio);
            shapes(onPart);
        } catch (...) {
            failures[std::size_t(band)] = std::current_exception();
        }
    };
    QSemaphore done;
    std::vector<int> here;
    int started = 0;
    for (int band = 0; band < bands; ++band) {
        // tryStart never queues: it takes a free thread at once or returns false, and the band is
        // then left to the caller. The captured references stay valid because this function waits
        // for every started band.
        if (pool->tryStart([&paintBand, &done, band] {
                paintBand(band);
                done.release();
            })) {
            ++started;
        } else {
            here.push_back(band);
        }
    }
    // Run only after all bands have been offered, so the caller's share overlaps with the
    // workers'.
    for (int band : here) {
        paintBand(band);
    }
    done.acquire(started);
    // Looked at only when every band has ended. The first failure in band order is rethrown and
    // later ones are dropped.
    for (const std::exception_ptr &failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

RoundCappedLine::RoundCappedLine(QLineF line, double width)
    : m_line(line)
    , m_width(width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath path;
    path.moveTo(line.p1());
    path.lineTo(line.p2());
    m_outline = stroker.createStroke(path);
}

void RoundCappedLine::paint(QPainter &painter, const QColor &color) const
{
    if (!takesKeptOutline(painter, m_width)) {
        paintWithPen(painter, color);
        return;
    }
    painter.fillPath(m_outline, color);
}

void RoundCappedLine::paintWithPen(QPainter &painter, const QColor &color) const
{
    // Only the pen is changed, so putting it back is enough and a full save and restore is
    // avoided.
    const QPen before = painter.pen();
    painter.setPen(QPen(color, m_width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(m_line);
    painter.setPen(before);
}

QRectF RoundCappedLine::bounds() const
{
    const double reach = m_width / 2 + 1;
    // Normalized first, since a line running left or up would give a negative size and the margins
    // would then shrink it. A line from (0, 0) to (10, 0) of width 4 has a reach of 3 and gives
    // (-3, -3) to (13, 3).
    return QRectF(m_line.p1(), m_line.p2()).normalized().adjusted(-reach, -reach, reach, reach);
}

OutlinedDisc::OutlinedDisc(QPointF centre, double radius, double ringWidth)
    : m_centre(centre)
    , m_radius(radius)
    , m_ringWidth(ringWidth)
{
    m_disc.addEllipse(centre, radius, radius);
    // A pen's own cap, join and miter.
    QPainterPathStroker stroker;
    stroker.setWidth(ringWidth);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::BevelJoin);
    stroker.setMiterLimit(2);
    m_ring = stroker.createStroke(m_disc);
}

void OutlinedDisc::paint(QPainter &painter, const QColor &fill, const QColor &ring) const
{
    if (!takesKeptOutline(painter, m_ringWidth)) {
        paintWithPen(painter, fill, ring);
        return;
    }
    // The ring straddles the circle, so it goes on second to cover the fill's rim: radius 10 and
    // ring 2 ink from 9 to 11.
    painter.fillPath(m_disc, fill);
    painter.fillPath(m_ring, ring);
}

void OutlinedDisc::paintWithPen(QPainter &painter, const QColor &fill, const QColor &ring) const
{
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    painter.setPen(QPen(ring, m_ringWidth));
    painter.setBrush(fill);
    painter.drawEllipse(m_centre, m_radius, m_radius);
    painter.setPen(pen);
    painter.setBrush(brush);
}

void PictureCache::draw(QPainter &painter, int slot, const QRectF &bounds, const std::function<void(QPainter &)> &paint)
{
    drawPicture(painter, slot, bounds, [&paint](QSize pixels, double ratio, QPointF origin) {
        return paintedPicture(pixels, ratio, [&](QPainter &onPicture) {
            // `paint` draws in the caller's coordinates; the shift brings the picture's origin to
            // its top left pixel.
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
        // The bands are all finished by now, so this painter has the image to itself and the text
        // lands on top.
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
    // A slot is found by its number alone. Bounds, pixel ratio and `paint` count only on the first
    // draw, so the owner must call forget() when one of them changes.
    auto found = m_pictures.constFind(slot);
    if (found == m_pictures.constEnd()) {
        const QRectF area(
            QPointF(std::floor(bounds.left()), std::floor(bounds.top())), QPointF(std::ceil(bounds.right()), std::ceil(bounds.bottom())));
        const double ratio = pictureRatio(painter);
        Picture picture;
        picture.origin = area.topLeft();
        // Bounds from (10.4, 5.2) to (20.1, 8.9) widen to (10, 5) and (21, 9), which at ratio 1.5
        // makes 17 x 6 pixels.
        const QSize pixels(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)));
        // An empty area never calls `paint`; a null image is stored, so the slot counts as held
        // and draws nothing.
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
    // The pictures fit only a painter that scales by exactly the pixel ratio; otherwise, or
    // without a positive length, the mark is painted directly.
    if (device.type() > QTransform::TxScale || !qFuzzyCompare(device.m11(), ratio) || !qFuzzyCompare(device.m22(), ratio) || length <= 0) {
        painter.save();
        paint(painter, top, length);
        painter.restore();
        return;
    }
    const QPointF from = device.map(top);
    const int height = int(std::lround(length * ratio));
    // One spare pixel beyond the margin leaves room for the sub-pixel shift: margin 3 at ratio 1.5
    // gives 6, so a picture 13 pixels wide.
    const int edge = int(std::ceil(margin * ratio)) + 1;
    if (height != m_height || edge != m_margin || ratio != m_ratio) {
        m_height = height;
        m_margin = edge;
        m_ratio = ratio;
        m_pictures.clear();
    }
    int column = int(std::floor(from.x()));
    // x = 12.3 gives column 12, phase 1, so the mark stands at 12.25. x = 12.9 rounds to phase 4,
    // which is phase 0 of column 13; the carry below keeps the keys in 0 to 3.
    int phase = int(std::lround((from.x() - column) * kMarkPhases));
    if (phase == kMarkPhases) {
        ++column;
        phase = 0;
    }
    auto found = m_pictures.constFind(phase);
    if (found == m_pictures.constEnd()) {
        QImage picture = paintedPicture(QSize(2 * edge + 1, height + 2 * edge), ratio, [&](QPainter &onPicture) {
            onPicture.setRenderHint(QPainter::Antialiasing);
            // Device positions are divided by the ratio because the picture's painter works in
            // logical units.
            paint(onPicture, QPointF((edge + double(phase) / kMarkPhases) / ratio, edge / ratio), height / ratio);
        });
        found = m_pictures.insert(phase, std::move(picture));
    }
    // Copied in device pixels: the world transform is set aside, the pixel ratio stays.
    painter.save();
    painter.setWorldTransform(QTransform());
    // The mark sits edge + phase / 4 pixels into the picture, so starting at column - edge brings
    // it to column + phase / 4. Vertically it is rounded to a whole pixel, as phases exist only
    // sideways.
    painter.drawImage(QPointF((column - edge) / ratio, double(std::lround(from.y()) - edge) / ratio), *found);
    painter.restore();
}
