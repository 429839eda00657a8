#include "shared/verse_text/verse_mark_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Color kInk = Color::rgb(0x3366CC);

VerseMarkSpanInfo spanMark(VerseMarkSpanKind kind, const QString &id = QStringLiteral("m"))
{
    VerseMarkSpanInfo mark;
    mark.id = id;
    mark.kind = kind;
    mark.paint = kInk;
    return mark;
}

VerseMarkBox boxAt(double left, double top, double width, const QList<VerseMarkSpanInfo> &marks, bool whitespace = false, double lead = 0.0)
{
    return VerseMarkBox{QRectF(left, top, width, 20), marks, whitespace, lead};
}

VerseMarkFragment fragmentOf(VerseMarkSpanInfo mark, QRectF rect = QRectF(10, 0, 40, 20))
{
    return VerseMarkFragment{rect, mark};
}

} // namespace

TEST(VerseMarkGeometry, FragmentsJoinAMarksPiecesPerLine)
{
    const VerseMarkSpanInfo box = spanMark(VerseMarkSpanKind::box);
    // A box over three words of one line (spaces between them are whitespace) is one
    // fragment spanning them; over two lines it is two.
    const QList<VerseMarkBox> oneLine = {boxAt(0, 0, 30, {box}), boxAt(30, 0, 5, {box}, true), boxAt(35, 0, 20, {box}),
        boxAt(55, 0, 5, {box}, true), boxAt(60, 0, 25, {box})};
    const QList<VerseMarkFragment> joined = verseMarkFragments(oneLine, false, false);
    ASSERT_EQ(joined.size(), 1);
    EXPECT_EQ(joined[0].rect, QRectF(0, 0, 85, 20));
    const auto outline = verseMarkBorder(joined[0], 0);
    ASSERT_TRUE(outline);
    EXPECT_DOUBLE_EQ(outline->rings[0].rect.left(), -0.15 * 20);
    EXPECT_DOUBLE_EQ(outline->rings[0].rect.right(), 85 + 0.15 * 20);

    const QList<VerseMarkBox> twoLines = {boxAt(60, 0, 30, {box}), boxAt(90, 0, 5, {box}, true), boxAt(0, 20, 30, {box})};
    EXPECT_EQ(verseMarkFragments(twoLines, false, false).size(), 2);

    // Pieces whose tops differ by less than 0.5 share a line; the last merged mark wins.
    VerseMarkSpanInfo later = box;
    later.selected = true;
    const QList<VerseMarkFragment> nudged = verseMarkFragments({boxAt(0, 0, 10, {box}), boxAt(10, 0.4, 10, {later})}, false, false);
    ASSERT_EQ(nudged.size(), 1);
    EXPECT_TRUE(nudged[0].mark.selected);

    // A rule starts after a hanging verse number (right to left: before it); a box
    // encloses the number.
    const VerseMarkBox lead = boxAt(0, 0, 50, {spanMark(VerseMarkSpanKind::rule, "r"), spanMark(VerseMarkSpanKind::box, "b")}, false, 14);
    const QList<VerseMarkFragment> led = verseMarkFragments({lead}, false, false);
    ASSERT_EQ(led.size(), 2);
    EXPECT_EQ(led[0].rect, QRectF(14, 0, 36, 20));
    EXPECT_EQ(led[1].rect, QRectF(0, 0, 50, 20));
    EXPECT_EQ(verseMarkFragments({lead}, false, true)[0].rect, QRectF(0, 0, 36, 20));

    // Strikes go to the pass over the text only; a piece carrying only a strike is absent
    // from the pass under it.
    const QList<VerseMarkSpanInfo> strikeOnly = {spanMark(VerseMarkSpanKind::strike)};
    EXPECT_FALSE(verseMarkPassIncludes(strikeOnly, false));
    EXPECT_TRUE(verseMarkPassIncludes(strikeOnly, true));
    EXPECT_TRUE(verseMarkFragments({boxAt(0, 0, 10, strikeOnly)}, false, false).isEmpty());
    EXPECT_EQ(verseMarkFragments({boxAt(0, 0, 10, strikeOnly)}, true, false).size(), 1);
    // A whitespace piece adds nothing of its own.
    EXPECT_TRUE(verseMarkFragments({boxAt(0, 0, 10, {box}, true)}, false, false).isEmpty());
}

TEST(VerseMarkGeometry, BordersByKind)
{
    struct Case
    {
        VerseMarkSpanKind kind;
        double height;
        double inflate;
        double stroke;
        double topInset;
        double radius;
    };
    // Fragment (10, 0)–(50, h).
    const Case cases[] = {
        {VerseMarkSpanKind::box, 20, 3.0, 2.0, 1.0 + 0.8, 4.0},
        {VerseMarkSpanKind::circle, 20, 3.8, 2.0, 1.0 + 0.8, (20 - 2.0) / 2},
        {VerseMarkSpanKind::doubleBox, 20, 3.0, 1.0, 0.5 + 2.2 + 1.2, 2.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        const auto border = verseMarkBorder(fragmentOf(spanMark(c.kind), QRectF(10, 0, 40, c.height)), 0);
        ASSERT_TRUE(border);
        const QRectF ring = border->rings[0].rect;
        EXPECT_DOUBLE_EQ(ring.left(), 10 - c.inflate);
        EXPECT_DOUBLE_EQ(ring.right(), 50 + c.inflate);
        EXPECT_DOUBLE_EQ(ring.top(), c.topInset);
        EXPECT_DOUBLE_EQ(border->stroke, c.stroke);
        EXPECT_DOUBLE_EQ(border->rings[0].radius, c.radius);
        EXPECT_DOUBLE_EQ(border->opacity, 1.0);
        EXPECT_FALSE(border->marching);
    }
    // The circle is a pill: its radius is half of its inset height.
    const auto circle = verseMarkBorder(fragmentOf(spanMark(VerseMarkSpanKind::circle)), 0);
    EXPECT_DOUBLE_EQ(circle->rings[0].radius, circle->rings[0].rect.height() / 2);
    // The double box's outer ring stands 2.2 further out with radius 4.7.
    const auto doubleBox = verseMarkBorder(fragmentOf(spanMark(VerseMarkSpanKind::doubleBox)), 0);
    ASSERT_EQ(doubleBox->rings.size(), 2);
    EXPECT_EQ(doubleBox->rings[1].rect, doubleBox->rings[0].rect.adjusted(-2.2, -2.2, 2.2, 2.2));
    EXPECT_DOUBLE_EQ(doubleBox->rings[1].radius, 4.7);
    // The border's reach sideways is the room the layout keeps.
    for (VerseMarkSpanKind kind : {VerseMarkSpanKind::box, VerseMarkSpanKind::circle, VerseMarkSpanKind::doubleBox}) {
        const auto border = verseMarkBorder(fragmentOf(spanMark(kind)), 0);
        EXPECT_NEAR(10 - border->rings.last().rect.left() + border->stroke / 2, markBorderReach(kind, 20), 1e-9);
    }

    // A fill takes its own opacity; a fragment too flat for the insets paints nothing.
    VerseMarkSpanInfo filled = spanMark(VerseMarkSpanKind::box);
    filled.fill = Color::rgb(0xFFEE00).withAlpha(128);
    EXPECT_NEAR(verseMarkBorder(fragmentOf(filled), 0)->fillOpacity, 128 / 255.0, 1e-9);
    EXPECT_FALSE(verseMarkBorder(fragmentOf(spanMark(VerseMarkSpanKind::doubleBox), QRectF(0, 0, 40, 5)), 0));
    EXPECT_FALSE(verseMarkBorder(fragmentOf(spanMark(VerseMarkSpanKind::wash)), 0));
}

TEST(VerseMarkGeometry, WashesAndRules)
{
    const auto wash = verseMarkWash(fragmentOf(spanMark(VerseMarkSpanKind::wash)), 0);
    ASSERT_TRUE(wash);
    EXPECT_EQ(wash->band, QRectF(QPointF(8.5, 0.22 * 20), QPointF(51.5, 20 - 0.04 * 20)));
    EXPECT_DOUBLE_EQ(wash->radius, 3);
    // The wash colour already carries the reader's strength and the unresolved factor.
    VerseMarkSpanInfo faint = spanMark(VerseMarkSpanKind::wash);
    faint.paint = kInk.withAlpha(100);
    faint.unresolved = true;
    EXPECT_NEAR(verseMarkWash(fragmentOf(faint), 0)->opacity, 100 / 255.0, 1e-9);

    const VerseMarkTextMetrics metrics{15.0, 20.0};
    struct Case
    {
        VerseMarkSpanKind kind;
        std::optional<VerseMarkTextMetrics> metrics;
        double thickness;
        QList<double> ys;
    };
    const double f = 30 / 1.62;
    const double base = 100 + 0.7 * 30;
    const Case cases[] = {
        {VerseMarkSpanKind::rule, metrics, 2.1, {100 + 15 + 2.0}},
        {VerseMarkSpanKind::doubleRule, metrics, 1.4, {100 + 15 + 2.4, 100 + 15 + 2.4 + 1.4 + 1.8}},
        {VerseMarkSpanKind::strike, metrics, 1.7, {100 + 15 - 4.6}},
        // Without metrics: F = H / 1.62, baseline at 70 % of H.
        {VerseMarkSpanKind::rule, std::nullopt, std::max(0.105 * f, 1.0), {base + 0.1 * f}},
        {VerseMarkSpanKind::strike, std::nullopt, std::max(0.085 * f, 1.2), {base - 0.23 * f}},
        // Small text keeps the least thicknesses.
        {VerseMarkSpanKind::doubleRule, VerseMarkTextMetrics{6, 8}, 1.0, {100 + 6 + 0.96, 100 + 6 + 0.96 + 1.0 + 1.2}},
        {VerseMarkSpanKind::strike, VerseMarkTextMetrics{6, 8}, 1.2, {100 + 6 - 1.84}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        const MarkRuleLines lines = markRuleLines(c.kind, c.metrics, 30, 100);
        EXPECT_NEAR(lines.thickness, c.thickness, 1e-9);
        ASSERT_EQ(lines.ys.size(), c.ys.size());
        for (qsizetype i = 0; i < c.ys.size(); ++i) {
            EXPECT_NEAR(lines.ys[i], c.ys[i], 1e-9);
        }
    }
}

TEST(VerseMarkGeometry, OpacityAndMotion)
{
    // Unresolved rules and borders at 0.42.
    for (VerseMarkSpanKind kind : {VerseMarkSpanKind::rule, VerseMarkSpanKind::box}) {
        VerseMarkSpanInfo mark = spanMark(kind);
        mark.unresolved = true;
        const double opacity
            = kind == VerseMarkSpanKind::rule ? verseMarkRule(fragmentOf(mark), 0)->opacity : verseMarkBorder(fragmentOf(mark), 0)->opacity;
        EXPECT_NEAR(opacity, 0.42, 1e-9);
    }
    // Only the selected mark moves: a blinking box at t = 0.5.
    VerseMarkSpanInfo blinking = spanMark(VerseMarkSpanKind::box);
    blinking.animation = MarkupAnimation::blink;
    EXPECT_DOUBLE_EQ(verseMarkBorder(fragmentOf(blinking), 0.5)->opacity, 1.0);
    blinking.selected = true;
    EXPECT_NEAR(verseMarkBorder(fragmentOf(blinking), 0.5)->opacity, 0.12, 1e-9);
    EXPECT_NEAR(verseMarkBorder(fragmentOf(blinking), 0.25)->opacity, 1.0, 1e-9);

    // Every motion at the quarter points: opacity, stroke scale, dash phase.
    // s = (sin 2πt + 1) / 2 is 0.5, 1, 0.5, 0 at the quarter points.
    const double s0 = 0.5;
    struct Case
    {
        MarkupAnimation animation;
        MarkModulation at[4];
    };
    const Case cases[] = {
        {MarkupAnimation::none, {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}}},
        {MarkupAnimation::pulse, {{0.45 + 0.55 * s0, 1, 0}, {1.0, 1, 0}, {0.45 + 0.55 * s0, 1, 0}, {0.45, 1, 0}}},
        {MarkupAnimation::glow, {{1, 1 + 0.9 * s0, 0}, {1, 1.9, 0}, {1, 1 + 0.9 * s0, 0}, {1, 1, 0}}},
        {MarkupAnimation::ants, {{1, 1, 0}, {1, 1, 7}, {1, 1, 14}, {1, 1, 21}}},
        {MarkupAnimation::draw, {{0, 1, 0}, {0.25, 1, 0}, {0.5, 1, 0}, {0.75, 1, 0}}},
        {MarkupAnimation::glowPulse, {{0.75, 1.35, 0}, {1.0, 1.7, 0}, {0.75, 1.35, 0}, {0.5, 1.0, 0}}},
        {MarkupAnimation::blink, {{1, 1, 0}, {1, 1, 0}, {0.12, 1, 0}, {0.12, 1, 0}}},
        {MarkupAnimation::wobble, {{1, 1.175, 0}, {1, 1.35, 0}, {1, 1.175, 0}, {1, 1, 0}}},
        {MarkupAnimation::scan, {{0.85, 1, 0}, {0.85, 1, 15}, {0.85, 1, 30}, {0.85, 1, 45}}},
        {MarkupAnimation::sweep, {{0.775, 1, 0}, {1.0, 1, 10}, {0.775, 1, 20}, {0.55, 1, 30}}},
        {MarkupAnimation::doubleAnts, {{1, 1, 0}, {1, 1, -8.25}, {1, 1, -16.5}, {1, 1, -24.75}}},
        {MarkupAnimation::jitter, {{0.6, 1, 0}, {0.6 + 0.4 * 0.75, 1, 0}, {0.6 + 0.4 * 0.5, 1, 0}, {0.6 + 0.4 * 0.25, 1, 0}}},
        {MarkupAnimation::dots, {{1, 1, 0}, {1, 1, 5.25}, {1, 1, 10.5}, {1, 1, 15.75}}},
    };
    const double ts[] = {0, 0.25, 0.5, 0.75};
    for (const Case &c : cases) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(markupAnimationName(c.animation).toStdString() + " at " + std::to_string(ts[i]));
            const MarkModulation m = markModulation(c.animation, ts[i]);
            EXPECT_NEAR(m.opacity, c.at[i].opacity, 1e-9);
            EXPECT_NEAR(m.strokeScale, c.at[i].strokeScale, 1e-9);
            EXPECT_NEAR(m.dashPhase, c.at[i].dashPhase, 1e-9);
        }
    }

    // A selected glowing box strokes thicker; a marching one carries its phase.
    VerseMarkSpanInfo glowing = spanMark(VerseMarkSpanKind::box);
    glowing.selected = true;
    glowing.animation = MarkupAnimation::glow;
    EXPECT_NEAR(verseMarkBorder(fragmentOf(glowing), 0.25)->stroke, 2 * 1.9, 1e-9);
    VerseMarkSpanInfo ants = glowing;
    ants.animation = MarkupAnimation::doubleAnts;
    const auto marching = verseMarkBorder(fragmentOf(ants), 0.5);
    EXPECT_TRUE(marching->marching);
    EXPECT_NEAR(marching->phase, -16.5, 1e-9);
    EXPECT_DOUBLE_EQ(marching->dashes.dash, 5);
    EXPECT_DOUBLE_EQ(marching->dashes.gap, 6);
    ants.selected = false;
    EXPECT_FALSE(verseMarkBorder(fragmentOf(ants), 0.5)->marching);
}

TEST(VerseMarkGeometry, DashesMarchByANonNegativeRemainder)
{
    struct Case
    {
        MarkupAnimation animation;
        double dash;
        double gap;
    };
    const Case patterns[] = {{MarkupAnimation::dots, 2.5, 4.5}, {MarkupAnimation::doubleAnts, 5, 6}, {MarkupAnimation::scan, 14, 10},
        {MarkupAnimation::sweep, 18, 12}, {MarkupAnimation::ants, 7, 7}};
    for (const Case &c : patterns) {
        EXPECT_DOUBLE_EQ(markDashPattern(c.animation).dash, c.dash);
        EXPECT_DOUBLE_EQ(markDashPattern(c.animation).gap, c.gap);
    }
    using Intervals = QList<std::pair<double, double>>;
    const MarkDashPattern ants{7, 7};
    EXPECT_EQ(markDashIntervals(30, ants, 0), (Intervals{{0, 7}, {14, 21}, {28, 30}}));
    EXPECT_EQ(markDashIntervals(30, ants, 3), (Intervals{{0, 4}, {11, 18}, {25, 30}}));
    // Backwards: −3 is 11 into the period, so the first dash starts at −11 and is hidden
    // (std::fmod would give −3 and start the dashes 3 later).
    EXPECT_EQ(markDashIntervals(30, ants, -3), (Intervals{{3, 10}, {17, 24}}));
    // A whole cycle of the 1400 ms controller moves ants by two periods: the same dashes.
    EXPECT_EQ(markDashIntervals(30, ants, 28), markDashIntervals(30, ants, 0));
    EXPECT_EQ(markDashIntervals(30, MarkDashPattern{5, 6}, -33), markDashIntervals(30, MarkDashPattern{5, 6}, 0));
    EXPECT_EQ(markDashIntervals(30, MarkDashPattern{0, 0}, 5), (Intervals{{0, 30}}));
    EXPECT_TRUE(markDashIntervals(0, ants, 0).isEmpty());
}
