// The reading views' rules: the dwell bar's parts, weights, colours and texts, a press's
// label, a quote's highlighted span, the writing view's progress and a portrait's initials.

#include "features/commentary_summary/domain/chapter_reading_rules.h"

#include <gtest/gtest.h>

using namespace ChapterReadingRules;

TEST(ChapterReadingRulesTest, TheDwellBarSharesOutTheWords)
{
    // The total is 4, so the parts are 3/4, 1/4 and 0.
    const QList<double> parts = normalisedShares({3, 1, 0});
    EXPECT_EQ(parts, (QList<double>{0.75, 0.25, 0}));
    // Weights are thousandths of the whole, 0.75 giving 750. A part of zero still gets 1, so it
    // keeps a sliver of the bar.
    EXPECT_EQ(flexWeights(parts), (QList<int>{750, 250, 1}));
    // Three parts but only two labels: the third is named by its position, "part 3".
    EXPECT_EQ(dwellAccessibleLabel(parts, {QStringLiteral("vv. 1–3"), QStringLiteral("v. 4")}),
        QStringLiteral("Share of their words: 75 percent on vv. 1–3, 25 percent on v. 4, 0 percent on part 3"));
    // Totals of 0 and -1 can't be shared out, so the parts become equal instead of dividing by
    // them.
    for (const QList<double> &even : {QList<double>{0, 0}, QList<double>{2, -3}}) {
        EXPECT_EQ(normalisedShares(even), (QList<double>{0.5, 0.5}));
    }
    EXPECT_EQ(normalisedShares({0.4}), QList<double>{1.0});
    EXPECT_TRUE(normalisedShares({}).isEmpty());

    const Color primary = Color::argb(0xFF2F6FDE);
    EXPECT_EQ(segmentColor(0, 1, primary), primary);
    EXPECT_EQ(segmentColor(0, 3, primary), primary);
    // The first segment has the full colour and the last of three is down to 0.45 opacity.
    EXPECT_EQ(segmentColor(2, 3, primary).toArgb(), primary.withOpacity(0.45).toArgb());

    // The second share has no label, so only its percentage is shown, without the separating dot.
    EXPECT_EQ(legendTexts({QStringLiteral("vv. 1–3")}, QList<double>{0.75, 0.25}), (QStringList{"75% · vv. 1–3", "25%"}));
    EXPECT_EQ(legendTexts({QStringLiteral("vv. 1–3"), QStringLiteral("v. 4")}, std::nullopt), (QStringList{"vv. 1–3", "v. 4"}));
}

TEST(ChapterReadingRulesTest, PressesAndQuoteSpans)
{
    // One verse takes "v.", several take "vv.", and none gives an empty label while the spoken
    // text keeps its trailing space.
    const QList<std::tuple<QList<int>, QString, QString>> presses{{{}, QString(), QStringLiteral("Trust. ")},
        {{4}, QStringLiteral("v. 4"), QStringLiteral("Trust. v. 4")},
        {{1, 4, 6}, QStringLiteral("vv. 1, 4, 6"), QStringLiteral("Trust. vv. 1, 4, 6")}};
    for (const auto &[verses, label, spoken] : presses) {
        EXPECT_EQ(pressVersesLabel(verses), label);
        EXPECT_EQ(pressAccessibleLabel(ChapterPress{QStringLiteral("Trust"), verses}), spoken);
    }

    const QString line = QStringLiteral("The Lord is my shepherd.");
    const int length = int(line.size());
    struct SpanCase
    {
        const char *what;
        int start;
        int end;
        bool verified;
        int spanStart;
        int spanEnd;
        bool highlighted;
    };
    // Offsets are brought into the line's 24 characters: -1 becomes 0, and 40 to 50 becomes 24 to
    // 24. An end before the start collapses onto the start, 8 to 8. An empty or unverified span is
    // not highlighted.
    for (const SpanCase &c : {SpanCase{"before the line", -1, 3, true, 0, 3, true},
             SpanCase{"beyond it", 40, 50, true, length, length, false}, SpanCase{"end before start", 8, 2, true, 8, 8, false},
             SpanCase{"the whole line", 0, length, true, 0, length, true}, SpanCase{"unverified", 4, 8, false, 4, 8, false}}) {
        const QuoteSpan span = quoteSpan(ChapterQuote{1, QStringLiteral("t"), line, c.start, c.end, c.verified});
        EXPECT_EQ(span.start, c.spanStart) << c.what;
        EXPECT_EQ(span.end, c.spanEnd) << c.what;
        EXPECT_EQ(span.highlighted, c.highlighted) << c.what;
    }
    // Verified, but there is no line to mark.
    EXPECT_FALSE(quoteSpan(ChapterQuote{1, QStringLiteral("t"), std::nullopt, 0, 4, true}).highlighted);
}

TEST(ChapterReadingRulesTest, ProgressAndPlaceholders)
{
    EXPECT_EQ(progressTitle(std::nullopt, false), QStringLiteral("Gathering their comments"));
    EXPECT_EQ(progressWords(std::nullopt), std::nullopt);
    const ChapterSummaryStatus status{12, 3400};
    EXPECT_EQ(progressTitle(status, false), QStringLiteral("Reading their 12 comments"));
    EXPECT_EQ(progressWords(status), QStringLiteral("3,400 words"));
    // The flag moves the title from reading to writing, and the count from comments to words.
    EXPECT_EQ(progressTitle(status, true), QStringLiteral("Writing from their 3,400 words"));
    // Comments are printed without a thousands separator, unlike the words above.
    EXPECT_EQ(progressTitle(ChapterSummaryStatus{1234, 999}, false), QStringLiteral("Reading their 1234 comments"));
    // Placeholders fill up to three cards: three with none written, two with one, and none once
    // four are there.
    EXPECT_EQ(placeholderCards(0), 3);
    EXPECT_EQ(placeholderCards(1), 2);
    EXPECT_EQ(placeholderCards(4), 0);
}
