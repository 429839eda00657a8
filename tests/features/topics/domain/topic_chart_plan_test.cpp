// The attestation chart's plan: labels by span, the 4th-century rule, bar heights against
// the fullest century in both views, and no chart without letters.

#include "features/topics/domain/topic_chart_plan.h"

#include <gtest/gtest.h>

namespace {

// Makes a bucket by hand, so a plan can be tested without the grouping code. The word and
// definition counts are set apart from the letters and may add up to less: 7 letters with 3 and 2
// leave two of neither kind. Years count up from the first of the century, 201 for the 3rd.
CenturyBucket bucket(int century, int letters, int word = 0, int definition = 0)
{
    CenturyBucket b;
    b.century = century;
    b.color = Color::argb(0xFF336699);
    for (int i = 0; i < letters; ++i) {
        TopicLetterSummary l;
        l.id = QString::number(century) + QLatin1Char('-') + QString::number(i);
        l.yearWritten = (century - 1) * 100 + 1 + i;
        b.letters.append(l);
    }
    b.wordCount = word;
    b.definitionCount = definition;
    return b;
}

// Puts one letter in the first and last century and none between, so the span is fixed by its
// ends. When both are the same century the result is a single bucket.
QList<CenturyBucket> span(int first, int last)
{
    QList<CenturyBucket> out;
    for (int c = first; c <= last; ++c) {
        out.append(bucket(c, c == first || c == last ? 1 : 0));
    }
    return out;
}

QStringList labels(const TopicChartPlan &plan)
{
    QStringList out;
    for (const TopicChartLabel &l : plan.centuryLabels) {
        out.append(l.text);
    }
    return out;
}

// Leaves a plot 280 wide, with 4 at each side, and 66 high, from 18 down to a baseline at 84.
const QSizeF kSize(288, 100);

TEST(TopicChartPlanTest, CenturyLabelsAndTheFourthCenturyRuleBySpan)
{
    struct Case
    {
        int first;
        int last;
        QStringList labels;
        bool rule;
    };
    // Labels thin out as the span grows: each century for four, every second for twelve, every
    // fourth for twenty. The last century is labelled even when the step misses it, as 12c after
    // 11c and 20c after 17c. The rule appears only when the 4th century lies in the span.
    const QList<Case> cases{
        {2, 5, {"2c", "3c", "4c", "5c"}, true},
        {4, 4, {"4c"}, true},
        {5, 8, {"5c", "6c", "7c", "8c"}, false},
        {1, 12, {"1c", "3c", "5c", "7c", "9c", "11c", "12c"}, true},
        {1, 20, {"1c", "5c", "9c", "13c", "17c", "20c"}, true},
    };
    for (const Case &c : cases) {
        const TopicChartPlan plan = planTopicChart(span(c.first, c.last), kSize, false);
        EXPECT_EQ(labels(plan), c.labels) << c.first << "-" << c.last;
        EXPECT_EQ(plan.fourthCenturyRule.has_value(), c.rule) << c.first << "-" << c.last;
    }
    // Slot 70 wide over four centuries: the rule stands at the left edge of the 4th slot,
    // the labels 3 under the baseline at the slot centres.
    const TopicChartPlan plan = planTopicChart(span(2, 5), kSize, false);
    const double baseline = 100 - 34 + 18;
    // The slots of the 2nd and 3rd centuries lie to its left: 4 + 2 × 70 = 144.
    EXPECT_DOUBLE_EQ(plan.fourthCenturyRule->x1(), 70 * 2 + 4);
    EXPECT_DOUBLE_EQ(plan.fourthCenturyRule->y1(), 18);
    EXPECT_DOUBLE_EQ(plan.fourthCenturyRule->y2(), baseline);
    EXPECT_DOUBLE_EQ(plan.centuryLabels[0].centreX, 4 + 35);
    EXPECT_DOUBLE_EQ(plan.centuryLabels[0].top, baseline + 3);
    EXPECT_EQ(plan.axis, QLineF(4, baseline, 284, baseline));
}

TEST(TopicChartPlanTest, BarsScaleToTheFullestCenturyInBothViews)
{
    const double plotHeight = 100 - 34;
    const double baseline = plotHeight + 18;
    // The fullest century has 7 letters, the middle one is empty, and the last has letters but no
    // attestation kind, so each view leaves out different buckets.
    const QList<CenturyBucket> buckets{bucket(1, 7, 3, 2), bucket(2, 0), bucket(3, 4, 0, 0)};

    const TopicChartPlan tradition = planTopicChart(buckets, kSize, false);
    ASSERT_EQ(tradition.bars.size(), 2);
    // Seven of seven letters fill the whole plot height, and the count sits 12 above the bar's
    // top.
    EXPECT_DOUBLE_EQ(tradition.bars[0].rect.top(), 18);
    EXPECT_DOUBLE_EQ(tradition.bars[0].rect.bottom(), baseline);
    EXPECT_DOUBLE_EQ(tradition.bars[0].rect.width(), 28); // 0.7 × 93.3, clamped
    EXPECT_EQ(tradition.bars[0].color, Color::argb(0xFF336699));
    ASSERT_EQ(tradition.counts.size(), 2);
    EXPECT_EQ(tradition.counts[0].text, "7");
    EXPECT_DOUBLE_EQ(tradition.counts[0].top, 18 - 12);

    const TopicChartPlan word = planTopicChart(buckets, kSize, true);
    ASSERT_EQ(word.bars.size(), 2); // the bucket of neither kind draws nothing
    EXPECT_EQ(word.bars[0].color, kAttestationWordColor);
    EXPECT_EQ(word.bars[1].color, kAttestationDefinitionColor);
    // The scale stays at 7 letters, not the 5 that have a kind, so heights compare between the
    // views. The word part is 3/7 of 66, about 28.3; the definition part stands on it and brings
    // the stack to 5/7, about 47.1.
    EXPECT_NEAR(word.bars[0].rect.height(), 3.0 / 7 * plotHeight, 1e-9);
    EXPECT_NEAR(word.bars[1].rect.bottom(), word.bars[0].rect.top(), 1e-9);
    EXPECT_NEAR(baseline - word.bars[1].rect.top(), 5.0 / 7 * plotHeight, 1e-9);
    ASSERT_EQ(word.counts.size(), 1);
    EXPECT_EQ(word.counts[0].text, "5");
}

TEST(TopicChartPlanTest, NothingWithoutLettersAndNarrowSlotsKeepTwoPixelBars)
{
    EXPECT_TRUE(planTopicChart({}, kSize, false).isEmpty());
    // Buckets without letters count as no data: the fullest would be 0, which gives no scale for
    // the bars.
    EXPECT_TRUE(planTopicChart({bucket(3, 0), bucket(4, 0)}, kSize, false).isEmpty());
    // A hundred centuries share 100 of width, so a slot is 1 wide and 0.7 of it would hardly show;
    // the bar is held at 2.
    const TopicChartPlan narrow = planTopicChart(span(1, 100), QSizeF(108, 40), false);
    ASSERT_FALSE(narrow.bars.isEmpty());
    EXPECT_DOUBLE_EQ(narrow.bars[0].rect.width(), 2);
}

} // namespace
