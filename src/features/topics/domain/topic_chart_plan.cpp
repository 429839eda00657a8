/*
 * Turns century buckets into chart geometry in the coordinates of the given size, with y growing
 * downwards. The height is split into a band for counts, the plot and a band for labels, and the
 * width into equal slots, one per century. Bars, counts, labels and the rule are all placed from
 * the same slot width and baseline, so they line up.
 */
#include "features/topics/domain/topic_chart_plan.h"

#include <algorithm>

namespace {

constexpr double kSideMargin = 4.0;
constexpr double kCountBand = 18.0;
constexpr double kLabelBand = 16.0;
// The tallest bar reaches y = 18, the foot of the count band, so its count starts at 18 - 12 = 6
// and stays inside the chart.
constexpr double kCountGap = 12.0;
constexpr double kLabelGap = 3.0;

int labelStep(int span)
{
    return span <= 8 ? 1 : span <= 16 ? 2 : 4;
}

} // namespace

TopicChartPlan planTopicChart(const QList<CenturyBucket> &buckets, QSizeF size, bool wordMode)
{
    TopicChartPlan plan;
    if (buckets.isEmpty()) {
        return plan;
    }
    const int first = buckets.first().century;
    const int last = buckets.last().century;
    // Bounded years end in century 100, so the upper limit cuts nothing from buckets made by
    // bucketLettersByCentury.
    const int span = std::clamp(last - first + 1, 1, 100);
    int max = 0;
    for (const CenturyBucket &bucket : buckets) {
        max = std::max(max, int(bucket.letters.size()));
    }
    // The heights below are divided by max, so it must not be 0.
    if (max == 0) {
        return plan;
    }

    const double width = size.width();
    const double slot = (width - 2 * kSideMargin) / span;
    const double barWidth = std::clamp(0.7 * slot, 2.0, 28.0);
    const double plotHeight = size.height() - kCountBand - kLabelBand;
    const double baseline = plotHeight + kCountBand;
    plan.axis = QLineF(kSideMargin, baseline, width - kSideMargin, baseline);

    auto slotCentre = [&](int century) { return (century - first) * slot + kSideMargin + slot / 2; };
    // A height of 0 adds no bar, so a century with definitions alone gets a single bar standing on
    // the baseline.
    auto addBar = [&](double x, double bottom, double height, Color color) {
        if (height > 0) {
            plan.bars.append({QRectF(x - barWidth / 2, bottom - height, barWidth, height), color});
        }
    };

    for (const CenturyBucket &bucket : buckets) {
        if (bucket.letters.isEmpty()) {
            continue;
        }
        const double x = slotCentre(bucket.century);
        int count = 0;
        double top = baseline;
        // With a plot height of 160, a baseline of 178 and max 8, 3 word and 2 definition letters
        // give heights of 60 and 40: the bars meet at y = 118, end at 78, and the count 5 starts
        // at 66.
        if (wordMode) {
            const double word = double(bucket.wordCount) / max * plotHeight;
            const double definition = double(bucket.definitionCount) / max * plotHeight;
            addBar(x, baseline, word, kAttestationWordColor);
            addBar(x, baseline - word, definition, kAttestationDefinitionColor);
            count = bucket.wordCount + bucket.definitionCount;
            top = baseline - word - definition;
        } else {
            const double height = double(bucket.letters.size()) / max * plotHeight;
            addBar(x, baseline, height, bucket.color);
            count = int(bucket.letters.size());
            top = baseline - height;
        }
        if (count > 0) {
            plan.counts.append({QString::number(count), x, top - kCountGap});
        }
    }

    const int step = labelStep(span);
    for (int c = first; c <= last; ++c) {
        // The last century is labelled even off the step: 1 to 12 has step 2 and gives 1, 3, 5, 7,
        // 9, 11 and 12.
        if ((c - first) % step == 0 || c == last) {
            plan.centuryLabels.append({QString::number(c) + QLatin1Char('c'), slotCentre(c), baseline + kLabelGap});
        }
    }
    if (first <= 4 && last >= 4) {
        // No half slot is added here, unlike in slotCentre, as the rule marks where the century
        // begins.
        const double x = slot * (4 - first) + kSideMargin;
        plan.fourthCenturyRule = QLineF(x, kCountBand, x, baseline);
    }
    return plan;
}
