/*
 * Splits the marks into fragments and paints each from the wash, rule or border shape that the
 * geometry functions give for it, if any. The order of the passes decides what lies on top, and
 * the motion value `t` is handed on to each shape.
 */
#include "shared/widgets/verse_mark_painter.h"

#include "shared/widgets/rounded_band_path.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The given opacity replaces the colour's own alpha; the two are not multiplied.
QColor atOpacity(Color colour, double opacity)
{
    QColor c = toQColor(colour);
    c.setAlphaF(opacity);
    return c;
}

void paintWash(QPainter &painter, const VerseMarkWashShape &wash)
{
    QPainterPath path;
    path.addRoundedRect(wash.band, wash.radius, wash.radius);
    painter.fillPath(path, atOpacity(wash.colour, wash.opacity));
}

void paintRule(QPainter &painter, const VerseMarkRuleShape &rule)
{
    // With flat caps the line ends exactly at `left` and `right`, without half a thickness added
    // at each end.
    painter.setPen(QPen(atOpacity(rule.colour, rule.opacity), rule.lines.thickness, Qt::SolidLine, Qt::FlatCap));
    for (double y : rule.lines.ys) {
        painter.drawLine(QPointF(rule.left, y), QPointF(rule.right, y));
    }
}

void strokeMarching(QPainter &painter, const QPainterPath &ring, QPen pen, const VerseMarkBorderShape &border)
{
    // A dash pattern on a rounded path bends with it; Qt measures dashes in pen widths and
    // its default square cap would lengthen every dash by one.
    const double width = std::max(pen.widthF(), 0.01);
    const double period = border.dashes.dash + border.dashes.gap;
    // Without a positive period there is no pattern to repeat, so the ring is stroked solid.
    if (!(period > 0)) {
        painter.strokePath(ring, pen);
        return;
    }
    pen.setCapStyle(Qt::FlatCap);
    // Lengths are converted to pen widths: a dash of 6 and a gap of 4 with a pen 2 wide become 3
    // and 2. The offset below needs the same division, or the dashes would march at the wrong
    // speed.
    pen.setDashPattern({border.dashes.dash / width, border.dashes.gap / width});
    pen.setDashOffset(markDashOffset(border.phase, period) / width);
    painter.strokePath(ring, pen);
}

void paintBorder(QPainter &painter, const VerseMarkBorderShape &border)
{
    const QPen pen(atOpacity(border.colour, border.opacity), border.stroke, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    for (qsizetype i = 0; i < border.rings.size(); ++i) {
        const VerseMarkRing &ring = border.rings[i];
        QPainterPath path;
        path.addRoundedRect(ring.rect, ring.radius, ring.radius);
        // Only the first ring is filled, and before its stroke, so a translucent fill is not laid
        // twice under a double border and does not cover the line.
        if (i == 0 && border.fill) {
            painter.fillPath(path, atOpacity(*border.fill, border.fillOpacity));
        }
        if (border.marching) {
            strokeMarching(painter, path, pen, border);
        } else {
            painter.strokePath(path, pen);
        }
    }
}

} // namespace

void paintVerseMarkSpans(QPainter &painter, const QList<VerseMarkBox> &boxes, bool overText, bool rightToLeft, double t)
{
    const QList<VerseMarkFragment> fragments = verseMarkFragments(boxes, overText, rightToLeft);
    if (fragments.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Each kind has its own pass over all fragments; in a single pass, the wash of a later
    // fragment could cover the rule or border of an earlier one it overlaps.
    for (const VerseMarkFragment &fragment : fragments) {
        if (fragment.mark.kind == VerseMarkSpanKind::wash) {
            if (const auto wash = verseMarkWash(fragment, t)) {
                paintWash(painter, *wash);
            }
        }
    }
    for (const VerseMarkFragment &fragment : fragments) {
        if (const auto rule = verseMarkRule(fragment, t)) {
            paintRule(painter, *rule);
        }
    }
    for (const VerseMarkFragment &fragment : fragments) {
        if (const auto border = verseMarkBorder(fragment, t)) {
            paintBorder(painter, *border);
        }
    }
    painter.restore();
}
