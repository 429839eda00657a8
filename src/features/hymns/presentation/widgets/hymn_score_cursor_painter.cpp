/*
 * Draws one frame of the score overlay from a fixed set of inputs. paint() lays masks, or verse
 * numbers and the lit stanza, first and the cursor over them, in the order column, note heads,
 * needle, diamond. cursorBounds() estimates the reach of those same marks, so a change to a
 * radius, offset or blur here has to be carried over to it. When the view supplies picture caches,
 * the column and the needle are copied from them; otherwise they are painted directly with the
 * same helpers.
 */
#include "features/hymns/presentation/widgets/hymn_score_cursor_painter.h"

#include "features/hymns/application/hymn_score_geometry.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// The note head's centre lies this many staff spaces right of its left edge.
constexpr double kCursorHeadCentre = 0.59;
// In page pixels and not scaled; the body and the edge share it so that the outline follows the
// fill.
constexpr double kCursorColumnRadius = 5;

// Replaces the colour's own alpha rather than multiplying it, and clamps the value to 0 to 1.
QColor cursorAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

// d is half the diagonal: the corners lie d above, right of, below and left of the centre.
QPainterPath cursorDiamondPath(QPointF centre, double d)
{
    QPainterPath path;
    path.moveTo(centre.x(), centre.y() - d);
    path.lineTo(centre.x() + d, centre.y());
    path.lineTo(centre.x(), centre.y() + d);
    path.lineTo(centre.x() - d, centre.y());
    path.closeSubpath();
    return path;
}

// The diamond's blurred shadow depends only on its size: made once per size and ratio.
QPixmap cursorDiamondShadow(double d, qreal ratio, double margin)
{
    // Both numbers are rounded to two decimals, so sizes that differ by less may share one shadow.
    const QString key = QStringLiteral("hymn-diamond-shadow:%1:%2").arg(d, 0, 'f', 2).arg(ratio, 0, 'f', 2);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    // The margin leaves room for the blur to spread. With d = 6, margin 6 and ratio 2, the side is
    // 24 and the image 48 pixels square.
    const double side = 2 * (d + margin);
    QImage image(QSize(int(std::ceil(side * ratio)), int(std::ceil(side * ratio))), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The scope ends the painter before the image is blurred.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        p.fillPath(cursorDiamondPath(QPointF(side / 2, side / 2), d), QColor(0, 0, 0, 0x55));
    }
    blurImage(image, 2.0 * ratio);
    // Set only after drawing: the painter was scaled by hand, and an image that already had the
    // ratio would be scaled twice.
    image.setDevicePixelRatio(ratio);
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

HymnScoreCursorPainter::HymnScoreCursorPainter(Inputs inputs)
    : m_inputs(std::move(inputs))
{ }

bool HymnScoreCursorPainter::shouldRepaint(const HymnScoreCursorPainter &previous) const
{
    const Inputs &a = m_inputs;
    const Inputs &b = previous.m_inputs;
    // Once both frames are known to have a bar or to lack one, testing a.bar alone guards the
    // reads of both below.
    if (a.bar.has_value() != b.bar.has_value()) {
        return true;
    }
    if (a.bar
        && (a.bar->x != b.bar->x || a.bar->width != b.bar->width || a.bar->top != b.bar->top || a.bar->progress != b.bar->progress
            || a.bar->needleX != b.bar->needleX)) {
        return true;
    }
    // The diamond is compared by its resolved colour, so one given explicitly in the accent equals
    // one left unset.
    return a.verse != b.verse || a.scale != b.scale || a.accent != b.accent || diamondColor() != previous.diamondColor()
        || a.maskLyrics != b.maskLyrics || a.maskColor != b.maskColor || a.reduceMotion != b.reduceMotion;
}

QRectF HymnScoreCursorPainter::cursorBounds() const
{
    if (!m_inputs.bar || !m_inputs.map) {
        return QRectF();
    }
    const CursorBar &bar = *m_inputs.bar;
    const double scale = m_inputs.scale;
    const double space = m_inputs.map->space() * scale;
    QRectF bounds = HymnScoreGeometry::rowRect(bar.x, scale, bar.top, bar.width, bar.height);
    const double needle = bar.needleX * scale + kCursorHeadCentre * space;
    bounds |= QRectF(needle - 2, bar.top * scale, 4, bar.height * scale);
    // The largest radius of a lit head, 1.15 + 0.55 staff spaces at full pulse.
    const double radius = space * 1.7;
    for (const NoteHead &head : bar.heads) {
        const QPointF centre(head.x * scale + kCursorHeadCentre * space, head.y * scale);
        bounds |= QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        // The diamond sits on the needle at the height of one of the heads; its half diagonal of
        // 0.62 spaces fits well inside this square.
        bounds |= QRectF(needle - radius, centre.y() - radius, 2 * radius, 2 * radius);
    }
    // The glow reaches 3 px plus three of its largest sigma (12) beyond the column.
    return bounds.adjusted(-40, -40, 40, 40);
}

void HymnScoreCursorPainter::paint(QPainter &painter, const QRectF &exposed) const
{
    // The helpers below dereference the map without a test and rely on this return.
    if (!m_inputs.map) {
        return;
    }
    const HymnScoreMap &map = *m_inputs.map;
    const double scale = m_inputs.scale;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Masks replace the verse numbers and the highlight, so nothing is lit over hidden lyrics.
    if (m_inputs.maskLyrics) {
        for (const QRectF &row : HymnScoreGeometry::lyricRowRects(map, scale)) {
            painter.fillRect(row, m_inputs.maskColor);
        }
    } else {
        paintVerseNumbers(painter, exposed);
        // Verse 0 lights no stanza.
        if (m_inputs.verse > 0) {
            const QColor lit = cursorAlpha(m_inputs.accent, 0.17);
            for (const QRectF &row : HymnScoreGeometry::verseRowRects(map, m_inputs.verse, scale)) {
                painter.fillRect(row, lit);
            }
        }
    }
    // A bar without width draws no cursor at all, not even its needle.
    if (m_inputs.bar && m_inputs.bar->width > 0) {
        const CursorBar &bar = *m_inputs.bar;
        const double pulse = HymnScoreGeometry::cursorPulse(bar.progress, m_inputs.reduceMotion);
        paintColumn(painter, HymnScoreGeometry::rowRect(bar.x, scale, bar.top, bar.width, bar.height), pulse);
        paintLitHeads(painter, bar, pulse);
        paintNeedle(painter, bar);
    }
    painter.restore();
}

void HymnScoreCursorPainter::paintVerseNumbers(QPainter &painter, const QRectF &exposed) const
{
    const QList<HymnScoreGeometry::VerseNumberMark> marks = HymnScoreGeometry::verseNumberMarks(*m_inputs.map, m_inputs.scale);
    if (marks.isEmpty()) {
        return;
    }
    painter.setPen(m_inputs.accent);
    for (const HymnScoreGeometry::VerseNumberMark &mark : marks) {
        // Wide enough for any verse number, right-aligned on its edge.
        const QRectF box(mark.right - mark.size * 4, mark.middle - mark.size, mark.size * 4, mark.size * 2);
        // A null rectangle stands for no limit, so each number is drawn.
        if (!exposed.isNull() && !exposed.intersects(box)) {
            continue;
        }
        QFont font(m_inputs.fontFamily);
        setFontPx(font, mark.size);
        font.setWeight(QFont::Medium);
        painter.setFont(font);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, mark.label);
    }
}

// Paints shadow, body and edge in that order, from pictures when the view keeps them. Both ways
// must stack the parts alike, or the column would change its look when the flash ends.
void HymnScoreCursorPainter::paintColumn(QPainter &painter, const QRectF &column, double pulse) const
{
    if (!m_inputs.pictures) {
        paintColumnShadow(painter, column);
        paintColumnBody(painter, column, pulse);
        paintColumnEdge(painter, column);
        return;
    }
    // One picture holds the whole resting column; the other two hold the parts that stay fixed
    // during the flash.
    enum Slot { kSteady, kShadow, kEdge };
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    PictureCache &pictures = m_inputs.pictures->column.forLook(HymnScoreColumnLook{column, m_inputs.accent, ratio});
    // The glow reaches 3 px plus three of its largest sigma (12) beyond the column.
    const QRectF reach = column.adjusted(-40, -40, 40, 40);
    // At rest the body no longer changes, so all three parts go into one picture, painted with a
    // pulse of 0.
    if (pulse <= 0) {
        pictures.draw(painter, kSteady, reach, [&](QPainter &onPicture) {
            onPicture.setRenderHint(QPainter::Antialiasing);
            paintColumnShadow(onPicture, column);
            paintColumnBody(onPicture, column, 0);
            paintColumnEdge(onPicture, column);
        });
        return;
    }
    // While the flash dies down only the glow and the body change.
    pictures.draw(painter, kShadow, reach, [&](QPainter &onPicture) { paintColumnShadow(onPicture, column); });
    // Painted live between the two pictures, because its alpha and blur follow the pulse.
    paintColumnBody(painter, column, pulse);
    // Half of the 1.4 px pen, 0.7 px, falls outside the column, which the 2 px reach covers.
    pictures.draw(painter, kEdge, column.adjusted(-2, -2, 2, 2), [&](QPainter &onPicture) {
        onPicture.setRenderHint(QPainter::Antialiasing);
        paintColumnEdge(onPicture, column);
    });
}

void HymnScoreCursorPainter::paintColumnShadow(QPainter &painter, const QRectF &column) const
{
    paintGaussianRect(painter, column.translated(2.5, 3.5), QColor(0, 0, 0, 0x26), 5);
}

void HymnScoreCursorPainter::paintColumnBody(QPainter &painter, const QRectF &column, double pulse) const
{
    const QColor accent = m_inputs.accent;
    const double grow = 2 * pulse + 1;
    // From rest to full pulse the glow grows from 1 to 3 px and its sigma from 6 to 12. At most it
    // reaches 3 + 36 = 39 px, just inside the 40 px allowed by the column's pictures and
    // cursorBounds().
    paintGaussianRect(painter, column.adjusted(-grow, -grow, grow, grow), cursorAlpha(accent, 0.16 + 0.24 * pulse), 6 + 6 * pulse);

    QLinearGradient body(column.topLeft(), column.bottomRight());
    body.setColorAt(0, cursorAlpha(accent, 0.36 + 0.12 * pulse));
    body.setColorAt(1, cursorAlpha(accent, 0.16));
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawRoundedRect(column, kCursorColumnRadius, kCursorColumnRadius);
}

void HymnScoreCursorPainter::paintColumnEdge(QPainter &painter, const QRectF &column) const
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(cursorAlpha(m_inputs.accent, 0.58), 1.4));
    painter.drawRoundedRect(column, kCursorColumnRadius, kCursorColumnRadius);

    // The highlight is inset 5 px at both ends, so a column of 10 px or less has no room for it.
    if (column.height() > 10) {
        QPen sheen(QColor(255, 255, 255, 128), 1.1);
        sheen.setCapStyle(Qt::RoundCap);
        painter.setPen(sheen);
        painter.drawLine(QPointF(column.left() + 1.4, column.top() + 5), QPointF(column.left() + 1.4, column.bottom() - 5));
    }
}

void HymnScoreCursorPainter::paintLitHeads(QPainter &painter, const CursorBar &bar, double pulse) const
{
    if (bar.heads.isEmpty()) {
        return;
    }
    const double scale = m_inputs.scale;
    const double space = m_inputs.map->space() * scale;
    // With a staff space of 10 px the glow is 11.5 px at rest and 17 px at full pulse;
    // cursorBounds() counts on that upper limit.
    const double radius = space * (1.15 + 0.55 * pulse);
    if (radius <= 0) {
        return;
    }
    painter.setPen(Qt::NoPen);
    for (const NoteHead &head : bar.heads) {
        const QPointF centre(head.x * scale + kCursorHeadCentre * space, head.y * scale);
        QRadialGradient glow(centre, radius);
        glow.setColorAt(0, cursorAlpha(m_inputs.accent, 0.5 + 0.3 * pulse));
        // Fades to the accent at zero alpha, so the rim of the ellipse does not show.
        glow.setColorAt(1, cursorAlpha(m_inputs.accent, 0));
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius, radius);
    }
}

// Draws the travelling line, then the diamond on the highest sounding head. The two are
// independent: a row too short for the line still gets its diamond, and a bar without heads gets
// just the line.
void HymnScoreCursorPainter::paintNeedle(QPainter &painter, const CursorBar &bar) const
{
    const double scale = m_inputs.scale;
    const double space = m_inputs.map->space() * scale;
    const double x = bar.needleX * scale + kCursorHeadCentre * space;
    // The line stops 4 px short of the row at both ends, so a row of 8 px or less has none.
    const double y1 = bar.top * scale + 4;
    const double y2 = (bar.top + bar.height) * scale - 4;
    if (y2 > y1) {
        const auto line = [this](QPainter &onto, QPointF top, double length) { paintNeedleLine(onto, top, length); };
        // That makes 1.7 + 10.5 = 12.2 px, which the 13 px reach covers.
        if (m_inputs.pictures) {
            // The glow reaches three sigma (3.5) beyond its 1.7 px half width.
            m_inputs.pictures->needle.draw(painter, m_inputs.needleColor, QPointF(x, y1), y2 - y1, 13, line);
        } else {
            line(painter, QPointF(x, y1), y2 - y1);
        }
    }
    if (!bar.heads.isEmpty()) {
        double top = bar.heads.first().y;
        for (const NoteHead &head : bar.heads) {
            // y grows downwards, so the smallest y is the top note.
            top = std::min(top, head.y);
        }
        paintDiamond(painter, QPointF(x, top * scale), space * 0.62);
    }
}

// Works only from the given top and length, so the same code can paint onto the page or into a
// picture.
void HymnScoreCursorPainter::paintNeedleLine(QPainter &painter, QPointF top, double length) const
{
    const double x = top.x();
    const double y1 = top.y();
    const double y2 = y1 + length;
    painter.setPen(QPen(QColor(0, 0, 0, 0x33), 1.6));
    painter.drawLine(QPointF(x + 0.9, y1), QPointF(x + 0.9, y2));
    // Lies over the dark offset line and under the core, which stays crisp on top.
    paintGaussianRect(painter, QRectF(x - 1.7, y1, 3.4, y2 - y1), cursorAlpha(m_inputs.needleColor, 0.45), 3.5);
    QPen core(m_inputs.needleColor, 1.7);
    core.setCapStyle(Qt::RoundCap);
    painter.setPen(core);
    painter.drawLine(QPointF(x, y1), QPointF(x, y2));
}

void HymnScoreCursorPainter::paintDiamond(QPainter &painter, QPointF centre, double d) const
{
    if (d <= 0) {
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double margin = 6;
    const QPixmap shadow = cursorDiamondShadow(d, ratio, margin);
    // The pixmap's centre lies d + margin from its corner, and the shadow falls 1.2 px right and
    // 1.8 px down. For a centre of (100, 50) and d = 6 the corner goes to (89.2, 39.8).
    painter.drawPixmap(QPointF(centre.x() + 1.2 - d - margin, centre.y() + 1.8 - d - margin), shadow);

    const QPainterPath path = cursorDiamondPath(centre, d);
    const QColor colour = diamondColor();
    QLinearGradient fill(centre - QPointF(d, d), centre + QPointF(d, d));
    fill.setColorAt(0, lerpQColor(colour, QColor(Qt::white), 0.35));
    fill.setColorAt(1, colour);
    painter.fillPath(path, fill);
    QPen outline(m_inputs.needleColor, 1.3);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(path, outline);
}
