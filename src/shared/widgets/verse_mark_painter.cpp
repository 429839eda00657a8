#include "shared/widgets/verse_mark_painter.h"

#include "theme/color_conversion.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnresolvedAlpha = 0.42;

struct Fragment
{
    QRectF rect;
    VerseMarkSpanInfo mark;
};

bool isRuled(VerseMarkSpanKind kind)
{
    return kind == VerseMarkSpanKind::rule || kind == VerseMarkSpanKind::doubleRule || kind == VerseMarkSpanKind::strike;
}

bool isBordered(VerseMarkSpanKind kind)
{
    return kind == VerseMarkSpanKind::box || kind == VerseMarkSpanKind::doubleBox || kind == VerseMarkSpanKind::circle;
}

QColor withOpacityFactor(Color colour, double factor)
{
    QColor c = toQColor(colour);
    c.setAlphaF(std::clamp(c.alphaF() * factor, 0.0, 1.0));
    return c;
}

QList<Fragment> fragmentsOf(const QList<VerseMarkBox> &boxes, bool overText, bool rtl)
{
    QList<Fragment> fragments;
    QHash<QString, qsizetype> latest;
    for (const VerseMarkBox &box : boxes) {
        if (box.whitespace) {
            continue;
        }
        for (const VerseMarkSpanInfo &mark : box.marks) {
            if ((mark.kind == VerseMarkSpanKind::strike) != overText) {
                continue;
            }
            const QRectF rect = isRuled(mark.kind) ? box.wordsRect(rtl) : box.rect;
            auto found = latest.constFind(mark.id);
            if (found != latest.constEnd() && std::abs(fragments[*found].rect.top() - rect.top()) < 0.5) {
                Fragment &fragment = fragments[*found];
                fragment.rect = fragment.rect.united(rect);
                fragment.mark = mark;
            } else {
                latest.insert(mark.id, fragments.size());
                fragments.append(Fragment{rect, mark});
            }
        }
    }
    return fragments;
}

void paintWash(QPainter &painter, const Fragment &fragment, double t)
{
    const QRectF r = fragment.rect;
    const double h = r.height();
    const QRectF band(QPointF(r.left() - 1.5, r.top() + 0.22 * h), QPointF(r.right() + 1.5, r.bottom() - 0.04 * h));
    if (band.isEmpty()) {
        return;
    }
    QPainterPath path;
    path.addRoundedRect(band, 3, 3);
    painter.fillPath(path, withOpacityFactor(fragment.mark.paint, markSelectedOpacity(fragment.mark, t)));
}

void paintRule(QPainter &painter, const Fragment &fragment, double t)
{
    const QRectF r = fragment.rect;
    if (r.isEmpty()) {
        return;
    }
    const double h = r.height();
    const std::optional<VerseMarkTextMetrics> &metrics = fragment.mark.metrics;
    const double f = metrics ? metrics->fontSize : h / 1.62;
    const double baseline = r.top() + (metrics ? metrics->baselineOffset : 0.7 * h);
    double thickness = 1.0;
    QList<double> ys;
    switch (fragment.mark.kind) {
    case VerseMarkSpanKind::rule:
        thickness = std::max(0.105 * f, 1.0);
        ys = {baseline + 0.1 * f};
        break;
    case VerseMarkSpanKind::doubleRule: {
        thickness = std::max(0.07 * f, 1.0);
        const double y1 = baseline + 0.12 * f;
        ys = {y1, y1 + thickness + std::max(0.09 * f, 1.2)};
        break;
    }
    case VerseMarkSpanKind::strike:
        thickness = std::max(0.085 * f, 1.2);
        ys = {baseline - 0.23 * f};
        break;
    default:
        return;
    }
    const double opacity = (fragment.mark.unresolved ? kUnresolvedAlpha : 1.0) * markSelectedOpacity(fragment.mark, t);
    painter.setPen(QPen(withOpacityFactor(fragment.mark.paint, opacity), thickness, Qt::SolidLine, Qt::FlatCap));
    for (double y : ys) {
        painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

void strokeMarching(QPainter &painter, const QPainterPath &ring, const QPen &pen, MarkupAnimation animation, double phase)
{
    double dash = 7;
    double gap = 7;
    switch (animation) {
    case MarkupAnimation::dots:
        dash = 2.5;
        gap = 4.5;
        break;
    case MarkupAnimation::doubleAnts:
        dash = 5;
        gap = 6;
        break;
    case MarkupAnimation::scan:
        dash = 14;
        gap = 10;
        break;
    case MarkupAnimation::sweep:
        dash = 18;
        gap = 12;
        break;
    default:
        break;
    }
    const double period = dash + gap;
    const double length = ring.length();
    double offset = std::fmod(phase, period);
    if (offset < 0) {
        offset += period;
    }
    for (double start = -offset; start < length; start += period) {
        const double from = std::max(start, 0.0);
        const double to = std::min(start + dash, length);
        if (to <= from) {
            continue;
        }
        QPainterPath piece;
        const double steps = std::max(2.0, std::ceil((to - from) / 1.5));
        for (int i = 0; i <= int(steps); ++i) {
            const QPointF at = ring.pointAtPercent(ring.percentAtLength(from + (to - from) * i / steps));
            i == 0 ? piece.moveTo(at) : piece.lineTo(at);
        }
        painter.strokePath(piece, pen);
    }
}

void paintBorder(QPainter &painter, const Fragment &fragment, double t)
{
    const VerseMarkSpanInfo &mark = fragment.mark;
    const QRectF r = fragment.rect;
    const double h = r.height();
    const bool doubleBox = mark.kind == VerseMarkSpanKind::doubleBox;
    const bool circle = mark.kind == VerseMarkSpanKind::circle;
    double stroke = doubleBox ? 1.0 : 2.0;
    const double inflate = (circle ? 0.19 : 0.15) * h;
    const double inset = stroke / 2 + (doubleBox ? 2.2 : 0.0);
    const double shift = (doubleBox ? 0.06 : 0.04) * h;
    const QRectF outline(QPointF(r.left() - inflate, r.top() + inset + shift), QPointF(r.right() + inflate, r.bottom() - inset + shift));
    if (outline.isEmpty()) {
        return;
    }
    double opacity = mark.unresolved ? kUnresolvedAlpha : 1.0;
    double phase = 0.0;
    if (mark.selected && mark.animation != MarkupAnimation::none) {
        const MarkModulation modulation = markModulation(mark.animation, t);
        opacity *= modulation.opacity;
        stroke *= modulation.strokeScale;
        phase = modulation.dashPhase;
    }
    const double radius = circle ? outline.height() / 2 : (doubleBox ? 2.5 : 4.0);
    QPainterPath ring;
    ring.addRoundedRect(outline, radius, radius);
    if (mark.fill) {
        painter.fillPath(ring, withOpacityFactor(*mark.fill, markSelectedOpacity(mark, t)));
    }
    const QPen pen(withOpacityFactor(mark.paint, opacity), stroke, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    QList<QPainterPath> rings{ring};
    if (doubleBox) {
        QPainterPath outer;
        outer.addRoundedRect(outline.adjusted(-2.2, -2.2, 2.2, 2.2), 4.7, 4.7);
        rings.append(outer);
    }
    const bool marching = mark.selected && markAnimationMarches(mark.animation);
    for (const QPainterPath &path : std::as_const(rings)) {
        if (marching) {
            strokeMarching(painter, path, pen, mark.animation, phase);
        } else {
            painter.strokePath(path, pen);
        }
    }
}

} // namespace

QRectF VerseMarkBox::wordsRect(bool rightToLeft) const
{
    if (leadWidth <= 0) {
        return rect;
    }
    return rightToLeft ? rect.adjusted(0, 0, -leadWidth, 0) : rect.adjusted(leadWidth, 0, 0, 0);
}

void paintVerseMarkSpans(QPainter &painter, const QList<VerseMarkBox> &boxes, bool overText, bool rightToLeft, double t)
{
    const QList<Fragment> fragments = fragmentsOf(boxes, overText, rightToLeft);
    if (fragments.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Fragment &fragment : fragments) {
        if (fragment.mark.kind == VerseMarkSpanKind::wash) {
            paintWash(painter, fragment, t);
        }
    }
    for (const Fragment &fragment : fragments) {
        if (isRuled(fragment.mark.kind)) {
            paintRule(painter, fragment, t);
        }
    }
    for (const Fragment &fragment : fragments) {
        if (isBordered(fragment.mark.kind)) {
            paintBorder(painter, fragment, t);
        }
    }
    painter.restore();
}
