// Copied pictures stand in for painting on every frame, so a copy must look like the
// painting it replaces: at fractional places, at twice the pixel ratio, under a moved
// painter, and again after the look changed.

#include "shared/widgets/picture_cache.h"
#include "worker_pool_hold.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {

// The canvas is 120 by 90 logical pixels, so ratio 2 gives an image of 240 by 180 device pixels.
// The fill is opaque black, so the ink's coverage can be read straight from the colour channels.
QImage pictureCanvas(double ratio)
{
    QImage image(QSize(120, 90) * ratio, QImage::Format_ARGB32_Premultiplied);
    // Set before any painter opens on the image, so that the tests can use the same logical
    // coordinates at both ratios.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage &a, const QImage &b)
{
    // Both images are walked by a's size and read as 32-bit pixels, so b must be at least as large
    // as a and in the same kind of format. A result of 0 means that every compared pixel is
    // identical.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(left[x]) - qRed(right[x])), std::abs(qGreen(left[x]) - qGreen(right[x])),
                std::abs(qBlue(left[x]) - qBlue(right[x])), std::abs(qAlpha(left[x]) - qAlpha(right[x]))});
        }
    }
    return largest;
}

// The line runs straight down from top. Antialiasing spreads its 1.5 width over neighbouring
// columns by coverage, so a shift of a fraction of a pixel in x changes their brightness. That is
// what lets the sliding tests measure a misplaced copy.
void paintLine(QPainter &painter, const QColor &color, QPointF top, double length)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.5));
    painter.drawLine(top, top + QPointF(0, length));
}

} // namespace

TEST(PictureCacheTest, APictureIsPaintedOnceAndCopiedAsPaintedUntilForgotten)
{
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        int painted = 0;
        // Builds a paint callback for one colour. Each callback counts its calls in the shared
        // counter, which is how the test tells a painting from a copy.
        const auto shape = [&painted](QColor color) {
            return [&painted, color](QPainter &painter) {
                ++painted;
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(color);
                painter.drawRoundedRect(QRectF(10.3, 12.6, 60.4, 50.2), 6, 6);
            };
        };
        // The reference is painted without a cache under the same translation as the frames below,
        // so both fall on the same fractions of a device pixel.
        QImage direct = pictureCanvas(ratio);
        {
            QPainter painter(&direct);
            painter.translate(7, 5);
            shape(Qt::cyan)(painter);
        }
        // The reference went through the same counting callback, so its call is taken out here.
        painted = 0;
        PictureCache cache;
        // The first frame has to paint and the next two have to copy. Each round passes a newly
        // made callback, so the key and the bounds decide reuse, not the callback.
        for (int frame = 0; frame < 3; ++frame) {
            QImage copied = pictureCanvas(ratio);
            QPainter painter(&copied);
            painter.translate(7, 5);
            cache.draw(painter, 0, QRectF(10.3, 12.6, 60.4, 50.2), shape(Qt::cyan));
            painter.end();
            EXPECT_EQ(largestDifference(direct, copied), 0);
        }
        EXPECT_EQ(painted, 1) << "painted once, copied after";
        // Key and bounds stay the same below and only the colour differs. The loop above showed
        // that a new callback alone brings no repaint, so the cache must be told to forget.
        cache.forget();
        QImage again = pictureCanvas(ratio);
        QPainter painter(&again);
        painter.translate(7, 5);
        cache.draw(painter, 0, QRectF(10.3, 12.6, 60.4, 50.2), shape(Qt::magenta));
        painter.end();
        EXPECT_EQ(painted, 2);
        // Cyan and magenta differ by 255 in red and in green, so a stale cyan copy would show as a
        // difference near 0.
        EXPECT_GT(largestDifference(direct, again), 100);
    }
}

TEST(PictureCacheTest, ASlidingMarkIsCopiedWithinAQuarterPixelOfWhereItWouldBePainted)
{
    const QColor ink(255, 255, 255, 160);
    for (const double ratio : {1.0, 2.0}) {
        // At ratio 1 the painter's offset of 8 puts 20.25 at device place 28.25, already on a
        // quarter. 20.8 lands on 28.8 and rounds to 28.75, and 33.96 lands on 41.96 and rounds up
        // to the whole pixel 42.
        for (const double x : {20.0, 20.25, 20.5, 20.8, 33.96}) {
            SCOPED_TRACE(QStringLiteral("ratio %1 x %2").arg(ratio).arg(x).toStdString());
            // New for every place, so no case can be served by a picture that an earlier one left
            // behind.
            SlidingMarkPictures<QColor> marks;
            const auto paint
                = [](QPainter &painter, QPointF top, double length) { paintLine(painter, QColor(255, 255, 255, 160), top, length); };
            QImage copied = pictureCanvas(ratio);
            {
                QPainter painter(&copied);
                painter.translate(8, 4);
                marks.draw(painter, ink, QPointF(x, 10), 60, 2, paint);
            }
            // The copy is the line painted at the nearest quarter of a device pixel.
            QImage nearest = pictureCanvas(ratio);
            {
                QPainter painter(&nearest);
                painter.translate(8, 4);
                // Rounding is done in device pixels, with the translation and the ratio included,
                // and then undone to get a logical x. At ratio 2, 20.8 becomes 57.6, rounds to
                // 57.5 and returns as 20.75.
                const double device = (x + 8) * ratio;
                paint(painter, QPointF(std::round(device * 4) / 4 / ratio - 8, 10), 60);
            }
            // Two levels of 255 leave room for rounding when translucent ink is blended, but not
            // for a line at a neighbouring quarter.
            EXPECT_LE(largestDifference(nearest, copied), 2);
            // This one is painted at the unrounded place. White ink of alpha 160 over black gives
            // at most 160 levels, and a quarter pixel's shift moves at most a quarter of that, 40,
            // in or out of a column. The bound of 50 lies just above.
            QImage direct = pictureCanvas(ratio);
            {
                QPainter painter(&direct);
                painter.translate(8, 4);
                paint(painter, QPointF(x, 10), 60);
            }
            // Never further than a quarter pixel's share of the line's ink.
            EXPECT_LE(largestDifference(direct, copied), 50);
        }
    }
}

TEST(PictureCacheTest, ASlidingMarkIsPaintedAgainForANewLookOrLengthAndDirectlyUnderARotation)
{
    SlidingMarkPictures<QColor> marks;
    int painted = 0;
    const auto paint = [&painted](QPainter &painter, QPointF top, double length) {
        ++painted;
        paintLine(painter, Qt::white, top, length);
    };
    QImage canvas = pictureCanvas(1);
    QPainter painter(&canvas);
    // Places 10 and 30 share the fraction 0, so the second draw can reuse the first picture. The
    // half pixel at 30.5 needs a picture of its own, kept beside the first.
    marks.draw(painter, Qt::white, QPointF(10, 10), 50, 2, paint);
    marks.draw(painter, Qt::white, QPointF(30, 10), 50, 2, paint);
    EXPECT_EQ(painted, 1) << "the same phase at another place is a copy";
    EXPECT_EQ(marks.size(), 1);
    marks.draw(painter, Qt::white, QPointF(30.5, 10), 50, 2, paint);
    EXPECT_EQ(marks.size(), 2);
    // Length 40 and then red each force a painting, which makes four. Only one picture is left
    // afterwards, so pictures of former looks do not pile up.
    marks.draw(painter, Qt::white, QPointF(30, 10), 40, 2, paint);
    marks.draw(painter, Qt::red, QPointF(30, 10), 40, 2, paint);
    EXPECT_EQ(painted, 4);
    EXPECT_EQ(marks.size(), 1);
    // Under the rotation even two identical draws each call the paint function, which takes the
    // count from 4 to 6.
    painter.rotate(10);
    marks.draw(painter, Qt::red, QPointF(30, 10), 40, 2, paint);
    marks.draw(painter, Qt::red, QPointF(30, 10), 40, 2, paint);
    EXPECT_EQ(painted, 6) << "a rotated painter paints every time";
}

namespace {

// Large translucent shapes that overlap (each over a hundred lines tall, so that the raster
// engine would hand their spans to the thread pool), then text over them.
void paintCrossedBands(QPainter &painter, std::atomic<int> *onWorkers)
{
    // Counts the calls that run on a thread of the global pool, not the shapes. The counter is
    // atomic because several workers may paint at the same time; null turns counting off.
    if (onWorkers && QThreadPool::globalInstance()->contains(QThread::currentThread())) {
        ++*onWorkers;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Both fills and the line are translucent and overlap, so a row painted twice, left out or
    // painted in another order would change the colours.
    painter.setBrush(QColor(40, 120, 230, 110));
    painter.drawRoundedRect(QRectF(4.3, 2.6, 60.4, 120.2), 9, 9);
    painter.setBrush(QColor(230, 90, 40, 150));
    painter.drawRoundedRect(QRectF(30.7, 10.1, 70.2, 110.8), 14, 14);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6, 118), QPointF(96, 4));
}

void paintCrossedBandsLabel(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(250, 250, 250, 220));
    QFont font;
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(QPointF(8, 64), QStringLiteral("Psalms 119"));
}

// Room for the 150 rows of the picture under the painter's offset of 4: 154 of the 160 rows are
// used.
QImage crossedBandsCanvas(double ratio)
{
    QImage image(QSize(120, 160) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(20, 24, 30));
    return image;
}

} // namespace

TEST(PictureCacheTest, APicturePaintedInTwoPartsLooksAsOnePaintedAtOnceWithItsShapesOnWorkers)
{
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QRectF bounds(0, 0, 110, 150);
        QImage atOnce = crossedBandsCanvas(ratio);
        {
            PictureCache cache;
            QPainter painter(&atOnce);
            painter.translate(3, 4);
            // A single callback paints the shapes and then the label, which gives the reference
            // for the two-part painting below.
            cache.draw(painter, 0, bounds, [](QPainter &onPicture) {
                paintCrossedBands(onPicture, nullptr);
                paintCrossedBandsLabel(onPicture);
            });
        }
        // 150 rows at ratio 1 and 300 at ratio 2: four and eight bands of 37 or 38 rows,
        // some starting at odd device rows.
        std::atomic<int> onWorkers = 0;
        QImage inParts = crossedBandsCanvas(ratio);
        {
            PictureCache cache;
            QPainter painter(&inParts);
            painter.translate(3, 4);
            // The shapes come first and the label second, as in the single callback. The shapes
            // part may be called once for each band and from several threads at once, so it must
            // touch no shared state but the atomic counter.
            cache.draw(painter, 0, bounds,
                PicturePaint{[&onWorkers](QPainter &onPicture) { paintCrossedBands(onPicture, &onWorkers); }, paintCrossedBandsLabel});
        }
        // Only one call on a worker is required, since how many workers are free depends on the
        // machine and its load.
        EXPECT_GE(onWorkers.load(), 1);
        // Exact equality also rules out seams where two bands meet, both in the fills and along
        // curved or slanted edges.
        EXPECT_EQ(largestDifference(atOnce, inParts), 0);
    }
}

TEST(PictureCacheTest, ShapesArePaintedOnTheCallingThreadWhenNoWorkerIsFree)
{
    // Small shapes only: larger ones would wait for the held pool themselves.
    const auto shapes = [](QPainter &painter, bool &onWorker) {
        onWorker = QThreadPool::globalInstance()->contains(QThread::currentThread());
        painter.fillRect(QRectF(2, 2, 20, 10), QColor(200, 40, 40));
    };
    QImage expected(30, 20, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        painter.fillRect(QRectF(2, 2, 20, 10), QColor(200, 40, 40));
    }
    // The pool stays held until after the shapes are painted. A version that queued the work and
    // waited for a worker would never reach release().
    WorkerPoolHold held;
    QImage image(30, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Starts as true, so the check below also fails if the callback is never called.
    bool onWorker = true;
    paintShapesOnWorkers(image, [&](QPainter &painter) { shapes(painter, onWorker); });
    held.release();
    EXPECT_FALSE(onWorker);
    EXPECT_EQ(image, expected);
}

TEST(PictureCacheTest, KeptOutlinesPaintWhatTheirPensPaint)
{
    // Hairlines (a device pixel wide or thinner) and turned painters are the pen's own.
    const struct
    {
        // The width is logical: 0.8 is thinner than a device pixel at ratio 1 but 1.6 device
        // pixels at ratio 2, so the same width falls on both sides of the hairline limit. The last
        // case is the only one with a turn.
        double ratio;
        double width;
        double turn;
    } cases[] = {{1, 0.8, 0}, {1, 1.07, 0}, {1, 2.4, 0}, {1, 4, 0}, {2, 0.8, 0}, {2, 1.5, 0}, {1.5, 3.3, 0}, {1, 2.4, 30}};
    for (const auto &each : cases) {
        SCOPED_TRACE(testing::Message() << each.ratio << " " << each.width << " " << each.turn);
        // The steps move both ends by uneven fractions and grow the disc's radius from 6 to 14.5,
        // so the outlines meet the pixel grid in many different ways.
        for (int step = 0; step < 6; ++step) {
            const QPointF from(10.3 + step * 1.37, 20.71 + step * 0.53);
            const QPointF to(105.1 - step * 9.1, 80.4 - step * 3.3);
            const RoundCappedLine line(QLineF(from, to), each.width);
            const OutlinedDisc disc(to, 6 + step * 1.7, each.width);
            const auto painted = [&](bool kept) {
                QImage image = pictureCanvas(each.ratio);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.translate(0.5, -3);
                painter.rotate(each.turn);
                // The ink is translucent, so a place where a kept outline covered itself twice
                // would stand out against the pen's single coverage.
                const QColor ink(200, 120, 40, 180);
                const QColor fill(30, 60, 90);
                if (kept) {
                    line.paint(painter, ink);
                    disc.paint(painter, fill, ink);
                } else {
                    line.paintWithPen(painter, ink);
                    disc.paintWithPen(painter, fill, ink);
                }
                painter.end();
                return image;
            };
            EXPECT_EQ(largestDifference(painted(true), painted(false)), 0);
        }
    }
}
