/*
 * Works out radii, opacities, dots and line pieces for node effects and trails, leaving the
 * drawing to its callers. Halo and burst frames follow directly from a size and a point in time.
 * Curved trails start from triviaTrailSegments: a curve between two done nodes is passed on whole,
 * and the others are flattened into chords so that dots can be placed by length. The leads above
 * and below add their dots to the same list.
 */
#include "features/paths/domain/trivia_node_effects.h"

#include "utils/curves.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kHaloGrowth = 0.55;
constexpr double kHaloOpacity = 0.55;
constexpr double kStraightMinGap = 44;
constexpr double kStraightTrim = 25;
constexpr double kCurvedInset = 5;
constexpr double kLeadStart = 5;
// Enough chords that a curve's measured length and the dots on it stay well within 0.1 px
// of the true curve for the few hundred pixels a level's curve spans.
constexpr int kCurveChords = 256;

QPointF pointOf(const TriviaTrailPoint &point)
{
    return QPointF(point.x, point.y);
}

// Weighs the four points by the cubic Bernstein polynomials. Equal steps of t do not cover equal
// lengths, which is why dots are placed through FlatCurve instead.
QPointF cubicAt(const TriviaTrailSegment &curve, double t)
{
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    return a * pointOf(curve.start) + b * pointOf(curve.control1) + c * pointOf(curve.control2) + d * pointOf(curve.end);
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// The curve as a polyline with the length run up to each of its points.
struct FlatCurve
{
    std::vector<QPointF> points;
    // Runs parallel to points and never decreases, as at() needs for its binary search. Both hold
    // 257 entries, starting with length 0.
    std::vector<double> lengths;

    explicit FlatCurve(const TriviaTrailSegment &curve)
    {
        points.reserve(kCurveChords + 1);
        lengths.reserve(kCurveChords + 1);
        points.push_back(pointOf(curve.start));
        lengths.push_back(0);
        for (int i = 1; i <= kCurveChords; ++i) {
            const QPointF point = cubicAt(curve, double(i) / kCurveChords);
            lengths.push_back(lengths.back() + distance(points.back(), point));
            points.push_back(point);
        }
    }

    double length() const { return lengths.back(); }

    QPointF at(double along) const
    {
        // Finds the first point at or beyond the wanted length. Lengths of 0 or less give the
        // curve's start, and lengths beyond the end give its end.
        const auto it = std::lower_bound(lengths.begin(), lengths.end(), along);
        if (it == lengths.begin()) {
            return points.front();
        }
        if (it == lengths.end()) {
            return points.back();
        }
        const auto i = std::size_t(it - lengths.begin());
        const double span = lengths[i] - lengths[i - 1];
        const double f = span > 0 ? (along - lengths[i - 1]) / span : 0;
        // Interpolates within the chord: between lengths 10 and 14, a request for 11 lands a
        // quarter of the way along.
        return points[i - 1] + (points[i] - points[i - 1]) * f;
    }
};

// Dots every `step` down a straight line of `length` from `origin` in direction `unit`.
void dotLine(QList<QPointF> &dots, QPointF origin, QPointF unit, double length, double start, double step)
{
    // The end counts, and a line shorter than start gets no dots. The step must be above 0 for the
    // loop to advance.
    for (double along = start; along <= length; along += step) {
        dots.push_back(origin + unit * along);
    }
}

} // namespace

std::array<TriviaHaloRing, 2> triviaHaloRings(double side, double beat)
{
    // Undoes the 1.8 factor of the halo box: a side of 90 gives a disc radius of 25.
    const double discRadius = side / 1.8 / 2;
    const Curve ease = Curves::easeOut();
    std::array<TriviaHaloRing, 2> rings;
    const std::array<double, 2> phases{0.0, 0.5};
    for (std::size_t i = 0; i < rings.size(); ++i) {
        // Wraps the second ring into the same cycle: at beat 0.75 it is at 0.25.
        const double t = std::fmod(beat + phases[i], 1.0);
        const double e = (t == 0.0 || t == 1.0) ? t : ease.transform(t);
        // The radius follows the eased value but the opacity the plain one, so the fade stays
        // even. At beat 0 the rings have opacities 0.55 and 0.275.
        rings[i] = TriviaHaloRing{discRadius * (1 + kHaloGrowth * e), (1 - t) * kHaloOpacity};
    }
    return rings;
}

std::optional<TriviaBurstFrame> triviaBurstFrame(double side, double value)
{
    // Written as a negation so that NaN gives no frame either.
    if (!(value > 0 && value < 1)) {
        return std::nullopt;
    }
    const double a = Curves::easeOutCubic().transform(value);
    // A side of 110 gives r = 25. As the burst ends, the disc nears 31.25 and the ring 52.5 with
    // width 0.5, so the ring still fits within the half side of 55.
    const double r = side / 2.2 / 2;
    TriviaBurstFrame frame;
    frame.discRadius = r * (1 + 0.25 * a);
    frame.discOpacity = 0.35 * (1 - a);
    frame.ringRadius = r * (1 + 1.1 * a);
    frame.ringWidth = 3.5 * (1 - a) + 0.5;
    frame.ringOpacity = 0.85 * (1 - a);
    return frame;
}

double triviaBubbleOffset(double rise)
{
    return 4 * rise - 2;
}

std::optional<TriviaStraightLink> triviaStraightLink(QPointF a, QPointF b, bool bothDone)
{
    const double d = distance(a, b);
    // Also catches coinciding centres, which would make the division below one by zero.
    if (d <= kStraightMinGap) {
        return std::nullopt;
    }
    const QPointF unit = (b - a) / d;
    TriviaStraightLink link;
    link.solid = bothDone;
    link.from = a + unit * kStraightTrim;
    link.to = b - unit * kStraightTrim;
    if (!bothDone) {
        // Centres 100 apart leave a link of 50, so n is 7 and eight dots stand at 0, 7 and so on
        // up to 49.
        const int n = int(std::floor(distance(link.from, link.to) / kTriviaStraightDotStep));
        link.dots.reserve(n + 1);
        for (int j = 0; j <= n; ++j) {
            link.dots.push_back(link.from + unit * (kTriviaStraightDotStep * j));
        }
    }
    return link;
}

double triviaCurveLength(const TriviaTrailSegment &curve)
{
    return FlatCurve(curve).length();
}

QList<QPointF> triviaDotsAlong(const TriviaTrailSegment &curve, double start, double endMargin, double step)
{
    const FlatCurve flat(curve);
    QList<QPointF> dots;
    const double last = flat.length() - endMargin;
    for (double along = start; along <= last; along += step) {
        dots.push_back(flat.at(along));
    }
    return dots;
}

TriviaCurvedTrail triviaCurvedTrail(const TriviaCurvedTrailInput &input)
{
    TriviaCurvedTrail trail;
    // The bounds check lets the done list be shorter than the centres.
    const auto doneAt = [&](qsizetype i) { return i < input.done.size() && input.done.at(i); };
    const QList<TriviaTrailSegment> curves = triviaTrailSegments(input.centres);
    for (qsizetype k = 0; k < curves.size(); ++k) {
        // Curve k joins centres k and k + 1, so both flags must be set for a solid piece.
        if (doneAt(k) && doneAt(k + 1)) {
            trail.solid.push_back(curves.at(k));
        } else {
            // With radius 25 the inset is 30: a curve 100 long gets dots at 30, 39, 48, 57 and 66,
            // while one shorter than 60 gets none.
            const double inset = input.radius + kCurvedInset;
            trail.dots.append(triviaDotsAlong(curves.at(k), inset, inset, kTriviaCurvedDotStep));
        }
    }
    // first() and last() below need a centre. A single centre has no curve but still gets its
    // leads.
    if (input.centres.isEmpty()) {
        return trail;
    }
    if (input.leadIn > 0) {
        const QPointF top = pointOf(input.centres.first()) - QPointF(0, input.radius);
        // The length runs from the disc's top to leadIn above y = 0. With the top at 30 and a
        // lead-in of 4 it is 34, giving dots at y = 25, 16, 7 and -2.
        dotLine(trail.dots, top, QPointF(0, -1), top.y() + input.leadIn, kLeadStart, kTriviaCurvedDotStep);
    }
    if (input.leadOut > 0) {
        const QPointF bottom = pointOf(input.centres.last()) + QPointF(0, input.radius);
        // Measured from the disc's bottom, so any space left under the last disc is dotted too.
        dotLine(trail.dots, bottom, QPointF(0, 1), input.height + input.leadOut - bottom.y(), kLeadStart, kTriviaCurvedDotStep);
    }
    return trail;
}

QString triviaNodeLabel(TriviaNodeState state, int chapter, const TriviaChapterResult &result, bool spanish)
{
    const QString head = (spanish ? QStringLiteral("Capítulo ") : QStringLiteral("Chapter ")) + QString::number(chapter);
    switch (state) {
    case TriviaNodeState::done:
        // Only this state reads the result; the other labels ignore it.
        return head + (spanish ? QStringLiteral(", terminado, mejor ") : QStringLiteral(", finished, best ")) + QString::number(result.best)
            + (spanish ? QStringLiteral(" de ") : QStringLiteral(" of ")) + QString::number(result.total);
    case TriviaNodeState::current:
        return head + (spanish ? QStringLiteral(", siguiente") : QStringLiteral(", next"));
    case TriviaNodeState::open:
        break;
    }
    return head;
}
