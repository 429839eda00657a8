/*
 * Checks the path from rendering counts to a ring that can be tapped: counts become ranked wedges,
 * wedges become arcs with gaps, and a point on the ring leads back to a wedge index. The tail
 * grouped into one wedge can also be listed by itself, and a full word count above the listed ones
 * adds a last wedge for the rest. Taps on rows run through a small state that remembers the armed
 * and the highlighted row between calls. The last test covers which Strong's numbers may open the
 * Lexicon, and the wording around the ring.
 */
#include "features/lexicon/domain/word_renderings_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kRenderingsTurn = 2 * std::numbers::pi;

// Names the renderings r0, r1 and so on in the order given, so a list of counts is all that a case
// has to state.
QList<WordRenderingStat> renderingsOf(std::initializer_list<int> counts)
{
    QList<WordRenderingStat> out;
    int i = 0;
    for (int count : counts) {
        out.append(WordRenderingStat{QStringLiteral("r%1").arg(i++), count});
    }
    return out;
}

} // namespace

TEST(WordRenderingsGeometry, TheSegmentsCloseTheCircleApartFromTheirGaps)
{
    struct Case
    {
        const char *name;
        QList<WordRenderingStat> renderings;
        int segments;
        bool grouped;
    };
    // The counts of the second case are out of order on purpose for the ranking check below. Six
    // renderings still get a segment each; with eight, the two lowest share one, which makes
    // seven.
    const Case cases[] = {
        {"one rendering", renderingsOf({12}), 1, false},
        {"six", renderingsOf({1, 9, 4, 4, 2, 30}), 6, false},
        {"eight: six and the grouped tail", renderingsOf({74, 47, 23, 7, 5, 3, 2, 1}), 7, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<RenderingWedge> wedges = WordRenderings::wedges(c.renderings);
        // This must stop the test on a mismatch: last() and first() below need a list that is not
        // empty.
        ASSERT_EQ(wedges.size(), c.segments);
        EXPECT_EQ(wedges.last().isOther, c.grouped);
        const QList<WordRenderings::Arc> arcs = WordRenderings::arcs(wedges);
        double swept = 0;
        for (qsizetype i = 0; i < arcs.size(); ++i) {
            swept += arcs.at(i).sweep;
            if (i > 0) {
                // Each arc starts where the one before it ended, plus one gap.
                EXPECT_NEAR(arcs.at(i).start, arcs.at(i - 1).start + arcs.at(i - 1).sweep + WordRenderings::kGap, 1e-12);
            }
        }
        EXPECT_NEAR(arcs.first().start, -std::numbers::pi / 2, 1e-12) << "from the top";
        // There is a gap after each arc, the last one included, so n arcs leave n gaps. The sweeps
        // alone therefore never add up to the full turn.
        EXPECT_NEAR(swept + WordRenderings::kGap * double(arcs.size()), kRenderingsTurn, 1e-9);
        // Ranked highest first, in the rank colours; the tail grey.
        for (qsizetype i = 1; i < wedges.size(); ++i) {
            // The grouped wedge is left out of the ranking check, since its sum may be larger than
            // the wedge before it.
            if (!wedges.at(i).isOther) {
                EXPECT_GE(wedges.at(i - 1).count, wedges.at(i).count);
            }
        }
        EXPECT_EQ(wedges.first().color, Color::rgb(0x2F4F73));
    }

    const QList<WordRenderingStat> eight = renderingsOf({74, 47, 23, 7, 5, 3, 2, 1});
    const QList<RenderingWedge> wedges = WordRenderings::wedges(eight);
    EXPECT_EQ(wedges.last().label, "+2 other");
    EXPECT_EQ(wedges.last().count, 3) << "the sum of the last two";
    EXPECT_EQ(wedges.last().color, WordRenderings::kTailColor);
    const QList<RenderingWedge> tail = WordRenderings::tailWedges(eight);
    // The tail lists the same two renderings one by one, in the grey of the grouped wedge but not
    // marked as grouped themselves.
    ASSERT_EQ(tail.size(), 2);
    EXPECT_EQ(tail.at(0).count, 2);
    EXPECT_EQ(tail.at(1).count, 1);
    EXPECT_FALSE(tail.at(0).isOther);
    EXPECT_EQ(tail.at(0).color, WordRenderings::kTailColor);
    EXPECT_TRUE(WordRenderings::tailWedges(renderingsOf({5, 4})).isEmpty()) << "no tail within six";

    // Even a single rendering keeps its gap, so its arc falls 0.012 rad short of a closed circle.
    EXPECT_NEAR(WordRenderings::arcs(WordRenderings::wedges(renderingsOf({12}))).first().sweep, kRenderingsTurn - 0.012, 1e-12);
    EXPECT_EQ(WordRenderings::occurrencesLabel(1), "occurrence");
    EXPECT_EQ(WordRenderings::occurrencesLabel(0), "occurrences");
    EXPECT_EQ(WordRenderings::occurrencesLabel(74, "in the KJV"), "occurrences in the KJV");

    // Counts that add up to nothing: no segment at all.
    EXPECT_TRUE(WordRenderings::wedges(renderingsOf({0, 0})).isEmpty());
    // No renderings at all behave like counts of zero, so nothing is divided by a total of 0.
    EXPECT_TRUE(WordRenderings::wedges({}).isEmpty());
    EXPECT_EQ(WordRenderings::total(renderingsOf({0, 0})), 0);
}

// G25 in the KJV: eight renderings share 145 of the 149 tagged words; the other four stand
// as one grey segment, so the total is the word's full count.
TEST(WordRenderingsGeometry, AFullCountAboveTheListedRenderingsAddsTheirRest)
{
    const QList<WordRenderingStat> eight = renderingsOf({73, 39, 20, 7, 2, 2, 1, 1});
    EXPECT_EQ(WordRenderings::total(eight), 145);
    EXPECT_EQ(WordRenderings::total(eight, 149), 149);
    EXPECT_EQ(WordRenderings::total(eight, 100), 145) << "a smaller count never cuts the listed ones";
    const QList<RenderingWedge> wedges = WordRenderings::wedges(eight, 149);
    // Six ranked wedges, the grouped tail of 1 + 1, and the rest make eight.
    ASSERT_EQ(wedges.size(), 8);
    EXPECT_TRUE(wedges.at(6).isOther);
    const RenderingWedge &rest = wedges.last();
    EXPECT_TRUE(rest.isRest);
    EXPECT_FALSE(rest.isOther);
    EXPECT_EQ(rest.label, WordRenderings::kRestLabel);
    // 149 tagged words less the 145 listed ones.
    EXPECT_EQ(rest.count, 4);
    EXPECT_EQ(rest.color, WordRenderings::kTailColor);
    double shares = 0;
    for (const RenderingWedge &wedge : wedges) {
        shares += wedge.fraction;
    }
    EXPECT_NEAR(shares, 1.0, 1e-12);
    // Shares are taken of the full count, not of the 145 listed, for the ranked wedges and the
    // listed tail alike; otherwise the fractions would pass 1 once the rest is added.
    EXPECT_NEAR(wedges.first().fraction, 73.0 / 149.0, 1e-12);
    EXPECT_NEAR(WordRenderings::tailWedges(eight, 149).first().fraction, 1.0 / 149.0, 1e-12);
    // Known and equal, or unknown: no rest.
    EXPECT_FALSE(WordRenderings::wedges(eight, 145).last().isRest);
    EXPECT_FALSE(WordRenderings::wedges(eight).last().isRest);
}

TEST(WordRenderingsGeometry, APointOnTheRingFindsItsSegment)
{
    // Two renderings, 3 : 1: the first sweeps the right and bottom, the second the upper left.
    const QList<RenderingWedge> wedges = WordRenderings::wedges(renderingsOf({3, 1}));
    // The ring's radius is smaller than half of the 180 px size, 75 against 90, which leaves room
    // for the stroke outside it.
    const double radius = WordRenderings::ringRadius(180);
    EXPECT_EQ(radius, 75);
    // Angles follow Qt's downward y axis: 0 is three o'clock, a quarter turn is six o'clock, and
    // the arcs start at minus a quarter turn, the top.
    const auto at = [&](double angle, double r) { return QPointF(r * std::cos(angle), r * std::sin(angle)); };
    EXPECT_EQ(WordRenderings::wedgeAt(wedges, at(0, radius), radius), 0) << "three o'clock";
    EXPECT_EQ(WordRenderings::wedgeAt(wedges, at(std::numbers::pi / 2, radius + 10), radius), 0) << "six o'clock, near the outer edge";
    // The first arc takes three quarters of the turn from the top and ends near pi. An angle of
    // -2.4 is the same as about 3.88, between pi and the top at 4.71, so it falls in the second.
    EXPECT_EQ(WordRenderings::wedgeAt(wedges, at(-2.4, radius), radius), 1) << "the upper left";
    EXPECT_EQ(WordRenderings::wedgeAt(wedges, at(0, 20), radius), std::nullopt) << "the centre";
    // The last gap ends where the first arc starts. Stepping back 0.006, half of the 0.012 gap,
    // lands in its middle.
    EXPECT_EQ(WordRenderings::wedgeAt(wedges, at(-std::numbers::pi / 2 - 0.006, radius), radius), std::nullopt) << "the gap at the top";
}

TEST(WordRenderingsGeometry, AFirstTapArmsAndASecondOpens)
{
    struct Step
    {
        QString key;
        bool ranked;
        bool opener;
        bool opens;
        std::optional<QString> armed;
        std::optional<QString> highlighted;
    };
    struct Case
    {
        const char *name;
        QList<Step> steps;
    };
    // Without an opener nothing is ever armed, so the second tap can only undo the highlight. A
    // tail row has no segment of its own: it arms, but leaves the earlier highlight in place.
    const Case cases[] = {
        {"first tap arms and highlights, the second opens and keeps the highlight",
            {{"love", true, true, false, "love", "love"}, {"love", true, true, true, "love", "love"}}},
        {"another row moves both",
            {{"love", true, true, false, "love", "love"}, {"loved", true, true, false, "loved", "loved"},
                {"loved", true, true, true, "loved", "loved"}}},
        {"without an opener the second tap clears the highlight",
            {{"love", true, false, false, std::nullopt, "love"}, {"love", true, false, false, std::nullopt, std::nullopt}}},
        {"a row of the listed tail arms without highlighting",
            {{"love", true, true, false, "love", "love"}, {"tail:beloved", false, true, false, "tail:beloved", "love"},
                {"tail:beloved", false, true, true, "tail:beloved", "love"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One state runs through all the steps of a case, because each expectation depends on the
        // taps before it.
        WordRenderings::TapState state;
        for (const Step &step : c.steps) {
            // Only a ranked row passes a highlight key; for a tail row the missing key means that
            // the highlight is left alone.
            const std::optional<QString> highlight = step.ranked ? std::optional<QString>(step.key.toLower()) : std::nullopt;
            EXPECT_EQ(WordRenderings::rowTap(state, step.key, highlight, step.opener), step.opens) << step.key.toStdString();
            EXPECT_EQ(state.armedKey, step.armed);
            EXPECT_EQ(state.highlighted, step.highlighted);
        }
    }
}

TEST(WordRenderingsGeometry, OnlyAStrongsNumberOfLetterAndDigitsOpensTheLexicon)
{
    struct Case
    {
        std::optional<QString> strong;
        bool link;
        std::optional<QString> opens;
    };
    // Spaces around the number are trimmed, while letter case and leading zeros are kept. One
    // letter must come first and at most one may follow the digits; the number opens only if links
    // are allowed.
    const Case cases[] = {
        {QStringLiteral("G26 "), true, QStringLiteral("G26")},
        {QStringLiteral("h1234a"), true, QStringLiteral("h1234a")},
        {QStringLiteral("G0025"), true, QStringLiteral("G0025")},
        {QStringLiteral("26"), true, std::nullopt},
        {QStringLiteral("G26.1"), true, std::nullopt},
        {QStringLiteral("G26ab"), true, std::nullopt},
        {QStringLiteral("G26/../x"), true, std::nullopt},
        {QStringLiteral("G26"), false, std::nullopt},
        {std::nullopt, true, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WordRenderings::lexiconStrong(c.strong, c.link), c.opens) << c.strong.value_or("none").toStdString();
    }
    EXPECT_EQ(WordRenderings::lexiconRoute(QStringLiteral("G26")), "/lexicon/G26");
    EXPECT_EQ(WordRenderings::tapHint(true), "Tap a word, then tap again to open it in the Lexicon");
    EXPECT_EQ(WordRenderings::tapHint(false), "Tap a word, then tap again to see its verses");
    EXPECT_EQ(WordRenderings::openChipLabel("love", true), "Open love in the Lexicon");
    EXPECT_EQ(WordRenderings::openChipLabel("love", false), "Show the verses for love");
}
