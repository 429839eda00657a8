#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>

class QPainter;

// Runs `shapes` on painters over `image` on free workers of the global thread pool, each
// painting a band of the image's rows (up to eight, of at least 32 rows each), the calling
// thread waiting for them; a band no worker is free for is painted here. Qt's raster
// engine hands the spans of any large translucent shape to that pool unless it already
// paints on one of the pool's threads, and waking the pool for every shape costs several
// times the drawing (150 translucent bars of a chart: 6.8 ms here, 0.8 ms on a worker);
// a band rasterises and blends only its own rows. Each band is painted whole by one
// thread at a whole-pixel offset, so the image is the one a single painter makes.
// `shapes` runs on several threads at once: it reads what it draws and changes nothing; it
// may fill, stroke and draw images, but draws no text (glyphs are cached per thread, so a
// worker would render them again) and touches no QPixmap (pixmaps belong to the UI thread).
void paintShapesOnWorkers(QImage &image, const std::function<void(QPainter &)> &shapes);

// A solid line with round caps, stroked once. Each band of paintShapesOnWorkers strokes
// every line it is handed again, and a picture painted anew after a tap strokes the same
// lines as the one before it; filling the kept outline paints the very pixels a
// round-capped pen paints. A line a pen draws one device pixel wide or thinner, under a
// turned or sheared painter or without antialiasing, Qt draws another way: it is drawn
// with the pen.
class RoundCappedLine
{
public:
    RoundCappedLine(QLineF line, double width);

    void paint(QPainter &painter, const QColor &color) const;
    // The same line stroked by the pen as it is drawn.
    void paintWithPen(QPainter &painter, const QColor &color) const;
    // What the line inks, its antialiased rim included.
    QRectF bounds() const;

private:
    QLineF m_line;
    double m_width;
    QPainterPath m_outline;
};

// A circle filled and ringed by a solid pen, its ring stroked once (as RoundCappedLine
// keeps its outline, with the same exceptions).
class OutlinedDisc
{
public:
    OutlinedDisc(QPointF centre, double radius, double ringWidth);

    void paint(QPainter &painter, const QColor &fill, const QColor &ring) const;
    // The same circle drawn by the pen and brush.
    void paintWithPen(QPainter &painter, const QColor &fill, const QColor &ring) const;

private:
    QPointF m_centre;
    double m_radius;
    double m_ringWidth;
    QPainterPath m_disc;
    QPainterPath m_ring;
};

// A picture's painting in two parts: `shapes` first, on workers as paintShapesOnWorkers
// does, then `text` over them here. Either may be empty; split a
// painting this way only where no shape is painted over the text.
struct PicturePaint
{
    std::function<void(QPainter &)> shapes = {};
    std::function<void(QPainter &)> text = {};
};

// Pictures of painted parts that look the same from one frame to the next, painted once
// and then copied. Qt's raster engine hands the spans of any shape taller than about a
// hundred pixels to its thread pool, and on a busy machine waking the pool costs several
// times the drawing; a copied picture is blended in one go on the painting thread.
// The owner says when its look changed (`forget`); pictures start on whole logical pixels,
// so at a whole-pixel offset they are copied without being resampled.
class PictureCache
{
public:
    // Draws picture `slot`, which covers `bounds` of the painter's coordinates and is
    // painted by `paint`, in those coordinates, the first time it is asked for.
    void draw(QPainter &painter, int slot, const QRectF &bounds, const std::function<void(QPainter &)> &paint);
    // The same, the picture painted in two parts (its first paint then costs what its
    // shapes cost on one thread).
    void draw(QPainter &painter, int slot, const QRectF &bounds, const PicturePaint &paint);
    void forget() { m_pictures.clear(); }
    int size() const { return int(m_pictures.size()); }
    // Whether picture `slot` is painted already (a draw of it is then a copy).
    bool holds(int slot) const { return m_pictures.contains(slot); }

private:
    struct Picture
    {
        QImage image;
        QPointF origin;
    };

    using PaintPicture = std::function<QImage(QSize pixels, double ratio, QPointF origin)>;
    void drawPicture(QPainter &painter, int slot, const QRectF &bounds, const PaintPicture &paint);

    QHash<int, Picture> m_pictures;
};

// The pictures of one look at a time: asking for another look empties them. `Look` is a
// value with ==.
template<typename Look>
class PicturesForLook
{
public:
    PictureCache &forLook(const Look &look)
    {
        if (m_look != look) {
            m_look = look;
            m_pictures.forget();
        }
        return m_pictures;
    }
    int size() const { return m_pictures.size(); }

private:
    std::optional<Look> m_look;
    PictureCache m_pictures;
};

// Pictures of a thin upright mark that slides sideways from frame to frame (a beat line, a
// needle): one per quarter of a device pixel of its place, copied in whole device pixels.
// The pictures are painted again when the mark's length or the pixel ratio change; where
// the painter does more than move and scale by the pixel ratio, the mark is painted
// directly.
class SlidingMarkPictureSet
{
public:
    // Paints the mark with its top at `top`, running `length` down.
    using Paint = std::function<void(QPainter &painter, QPointF top, double length)>;

    // Draws the mark at `top`; its strokes, caps and glow stay within `margin` of its line.
    void draw(QPainter &painter, QPointF top, double length, double margin, const Paint &paint);
    void forget() { m_pictures.clear(); }
    int size() const { return int(m_pictures.size()); }

private:
    int m_height = -1;
    int m_margin = -1;
    double m_ratio = 0;
    QHash<int, QImage> m_pictures;
};

// The sliding mark's pictures for one look at a time (`Look` is a value with ==).
template<typename Look>
class SlidingMarkPictures
{
public:
    void draw(QPainter &painter, const Look &look, QPointF top, double length, double margin, const SlidingMarkPictureSet::Paint &paint)
    {
        if (m_look != look) {
            m_look = look;
            m_set.forget();
        }
        m_set.draw(painter, top, length, margin, paint);
    }
    int size() const { return m_set.size(); }

private:
    std::optional<Look> m_look;
    SlidingMarkPictureSet m_set;
};
