/*
 * Computes where and how strongly marks are drawn once the verse is laid out. Boxes in reading
 * order are merged by verseMarkFragments into one rectangle per mark and line, and each fragment
 * then goes to the wash, rule or border function that fits its kind. Those return plain values, or
 * nothing when there is no area to draw. The cycle time `t` matters only for a selected mark with
 * a motion.
 */
#include "shared/verse_text/verse_mark_geometry.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnresolvedOpacity = 0.42;

// Scales the colour's 0..255 alpha to 0..1 and multiplies in the factor: alpha 128 with 0.42 gives
// about 0.21. The result already includes the colour's own alpha, although the shapes also carry
// the unchanged colour.
double alphaOf(Color colour, double factor)
{
    return std::clamp(colour.a / 255.0 * factor, 0.0, 1.0);
}

} // namespace

bool isRuledMarkKind(VerseMarkSpanKind kind)
{
    return kind == VerseMarkSpanKind::rule || kind == VerseMarkSpanKind::doubleRule || kind == VerseMarkSpanKind::strike;
}

bool isBorderedMarkKind(VerseMarkSpanKind kind)
{
    return kind == VerseMarkSpanKind::box || kind == VerseMarkSpanKind::doubleBox || kind == VerseMarkSpanKind::circle;
}

// The number sits on the side where reading starts. A piece from x = 10 to 60 with a lead of 12
// becomes 22 to 60 left to right, and 10 to 48 right to left.
QRectF VerseMarkBox::wordsRect(bool rightToLeft) const
{
    if (leadWidth <= 0) {
        return rect;
    }
    return rightToLeft ? rect.adjusted(0, 0, -leadWidth, 0) : rect.adjusted(leadWidth, 0, 0, 0);
}

bool verseMarkPassIncludes(const QList<VerseMarkSpanInfo> &marks, bool overText)
{
    return std::any_of(marks.begin(), marks.end(),
        [overText](const VerseMarkSpanInfo &mark) { return (mark.kind == VerseMarkSpanKind::strike) == overText; });
}

QList<VerseMarkFragment> verseMarkFragments(const QList<VerseMarkBox> &boxes, bool overText, bool rightToLeft)
{
    QList<VerseMarkFragment> fragments;
    // Mark id to the index of its newest fragment. Indexes stay valid when the list grows, which
    // pointers into it might not.
    QHash<QString, qsizetype> latest;
    for (const VerseMarkBox &box : boxes) {
        // A space makes no fragment, so a mark does not trail past its last word; uniting the
        // rectangles of the words on both sides covers the gap between them.
        if (box.whitespace) {
            continue;
        }
        for (const VerseMarkSpanInfo &mark : box.marks) {
            if ((mark.kind == VerseMarkSpanKind::strike) != overText) {
                continue;
            }
            // A rule never runs under a hanging verse number; a border encloses it.
            const QRectF rect = isRuledMarkKind(mark.kind) ? box.wordsRect(rightToLeft) : box.rect;
            const auto found = latest.constFind(mark.id);
            // Only the mark's newest fragment is compared, so pieces have to arrive line by line.
            // Once a mark has moved to the next line, a piece from the line above would start a
            // fragment of its own.
            if (found != latest.constEnd() && std::abs(fragments[*found].rect.top() - rect.top()) < 0.5) {
                VerseMarkFragment &fragment = fragments[*found];
                fragment.rect = fragment.rect.united(rect);
                fragment.mark = mark;
            } else {
                latest.insert(mark.id, fragments.size());
                fragments.append(VerseMarkFragment{rect, mark});
            }
        }
    }
    return fragments;
}

std::optional<VerseMarkWashShape> verseMarkWash(const VerseMarkFragment &fragment, double t)
{
    const QRectF r = fragment.rect;
    const double h = r.height();
    // For a line from y = 100 to 130 the band runs from 106.6 to 128.8, and it reaches 1.5 past
    // the words on each side.
    const QRectF band(QPointF(r.left() - 1.5, r.top() + 0.22 * h), QPointF(r.right() + 1.5, r.bottom() - 0.04 * h));
    if (band.isEmpty()) {
        return std::nullopt;
    }
    // The wash colour already carries the reader's strength (and the unresolved factor).
    return VerseMarkWashShape{band, 3.0, fragment.mark.paint, alphaOf(fragment.mark.paint, markSelectedOpacity(fragment.mark, t))};
}

// Returned y values are on the canvas, as `top` is added to the baseline. A double rule at font
// size 20 with its baseline at 30 has thickness 1.4 and lines at 32.4 and 32.4 + 1.4 + 1.8 = 35.6.
// The minimums keep lines from getting too thin or close at small sizes: at size 10 the thickness
// is 1, not 0.7.
MarkRuleLines markRuleLines(VerseMarkSpanKind kind, const std::optional<VerseMarkTextMetrics> &metrics, double height, double top)
{
    const double f = metrics ? metrics->fontSize : height / 1.62;
    const double baseline = top + (metrics ? metrics->baselineOffset : 0.7 * height);
    switch (kind) {
    case VerseMarkSpanKind::rule:
        return {std::max(0.105 * f, 1.0), {baseline + 0.1 * f}};
    case VerseMarkSpanKind::doubleRule: {
        const double thickness = std::max(0.07 * f, 1.0);
        const double y1 = baseline + 0.12 * f;
        return {thickness, {y1, y1 + thickness + std::max(0.09 * f, 1.2)}};
    }
    case VerseMarkSpanKind::strike:
        // y grows downwards, so subtracting lifts the strike above the baseline, by 4.6 at font
        // size 20.
        return {std::max(0.085 * f, 1.2), {baseline - 0.23 * f}};
    default:
        return {};
    }
}

std::optional<VerseMarkRuleShape> verseMarkRule(const VerseMarkFragment &fragment, double t)
{
    const QRectF r = fragment.rect;
    if (r.isEmpty() || !isRuledMarkKind(fragment.mark.kind)) {
        return std::nullopt;
    }
    // markLayer leaves a rule's paint at full strength, so this is where an unresolved one is
    // dimmed.
    const double factor = (fragment.mark.unresolved ? kUnresolvedOpacity : 1.0) * markSelectedOpacity(fragment.mark, t);
    return VerseMarkRuleShape{markRuleLines(fragment.mark.kind, fragment.mark.metrics, r.height(), r.top()), r.left(), r.right(),
        fragment.mark.paint, alphaOf(fragment.mark.paint, factor)};
}

MarkDashPattern markDashPattern(MarkupAnimation animation)
{
    switch (animation) {
    case MarkupAnimation::dots:
        return {2.5, 4.5};
    case MarkupAnimation::doubleAnts:
        return {5, 6};
    case MarkupAnimation::scan:
        return {14, 10};
    case MarkupAnimation::sweep:
        return {18, 12};
    default:
        return {7, 7};
    }
}

QList<std::pair<double, double>> markDashIntervals(double length, MarkDashPattern pattern, double phase)
{
    QList<std::pair<double, double>> intervals;
    // Written as a negation so that NaN ends here too; the period is tested the same way, which
    // keeps the loop below from running without advancing.
    if (!(length > 0)) {
        return intervals;
    }
    const double period = pattern.dash + pattern.gap;
    if (!(period > 0)) {
        intervals.append({0.0, length});
        return intervals;
    }
    const double offset = markDashOffset(phase, period);
    // Starts at or before zero so that a dash cut by the outline's start is kept in part. Length
    // 20, pattern 7 + 7 and phase 10 give starts at -10, 4 and 18: the first dash ends before 0
    // and is skipped, leaving [4, 11) and [18, 20).
    for (double start = -offset; start < length; start += period) {
        const double from = std::max(start, 0.0);
        const double to = std::min(start + pattern.dash, length);
        if (to > from) {
            intervals.append({from, to});
        }
    }
    return intervals;
}

double markDashOffset(double phase, double period)
{
    if (!(period > 0)) {
        return 0.0;
    }
    double offset = std::fmod(phase, period);
    // Phase -4 with period 11 leaves a remainder of -4, which becomes 7.
    if (offset < 0) {
        offset += period;
    }
    return offset;
}

std::optional<VerseMarkBorderShape> verseMarkBorder(const VerseMarkFragment &fragment, double t)
{
    const VerseMarkSpanInfo &mark = fragment.mark;
    if (!isBorderedMarkKind(mark.kind)) {
        return std::nullopt;
    }
    const QRectF r = fragment.rect;
    const double h = r.height();
    const bool doubleBox = mark.kind == VerseMarkSpanKind::doubleBox;
    const bool circle = mark.kind == VerseMarkSpanKind::circle;
    const double baseStroke = doubleBox ? 1.0 : 2.0;
    const double inflate = (circle ? 0.19 : 0.15) * h;
    // Pulls the outline in by half the stroke, and for a double box by the outer ring's 2.2 as
    // well, so that before the shift downwards the rings stay within the line's height.
    const double inset = baseStroke / 2 + (doubleBox ? 2.2 : 0.0);
    const double shift = (doubleBox ? 0.06 : 0.04) * h;
    const QRectF outline(QPointF(r.left() - inflate, r.top() + inset + shift), QPointF(r.right() + inflate, r.bottom() - inset + shift));
    // A low line can turn the outline inside out: a double box loses 2.7 at the top and at the
    // bottom, so nothing is left at a height of 5.4 or less.
    if (outline.isEmpty()) {
        return std::nullopt;
    }
    VerseMarkBorderShape shape;
    shape.stroke = baseStroke;
    double opacity = mark.unresolved ? kUnresolvedOpacity : 1.0;
    // Borders take the whole modulation, including stroke width and dash phase, while washes and
    // rules take just the opacity.
    if (mark.selected && mark.animation != MarkupAnimation::none) {
        const MarkModulation modulation = markModulation(mark.animation, t);
        opacity *= modulation.opacity;
        shape.stroke *= modulation.strokeScale;
        shape.phase = modulation.dashPhase;
    }
    // Half the height rounds the ends fully, so a circle mark over a long phrase becomes a pill.
    const double radius = circle ? outline.height() / 2 : (doubleBox ? 2.5 : 4.0);
    shape.rings.append(VerseMarkRing{outline, radius});
    if (doubleBox) {
        // The outer radius is the inner 2.5 plus the 2.2 distance, which keeps the corners of both
        // rings concentric.
        shape.rings.append(VerseMarkRing{outline.adjusted(-2.2, -2.2, 2.2, 2.2), 4.7});
    }
    shape.colour = mark.paint;
    shape.opacity = alphaOf(mark.paint, opacity);
    if (mark.fill) {
        shape.fill = mark.fill;
        // Uses the motion factor alone, because markLayer has already put the unresolved factor
        // into the fill colour; `opacity` would apply it a second time.
        shape.fillOpacity = alphaOf(*mark.fill, markSelectedOpacity(mark, t));
    }
    shape.marching = mark.selected && markAnimationMarches(mark.animation);
    shape.dashes = markDashPattern(mark.animation);
    return shape;
}
