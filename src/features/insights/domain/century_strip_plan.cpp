/*
 * Lays out a bar strip of commentators per century. A first pass over the counts finds the undated
 * number and the largest dated count; a second scales each bar against that maximum, and the
 * heading then follows from how many bars were made.
 */
#include "features/insights/domain/century_strip_plan.h"

#include "services/commentary/catalog_periods.h"

#include <algorithm>
#include <cstdlib>

QString centuryBarLabel(int century)
{
    return century >= 0 ? QString::number(century) + QLatin1Char('c') : QString::number(std::abs(century)) + QStringLiteral(" BC");
}

std::optional<CenturyStripPlan> centuryStripPlan(const QMap<int, int> &counts, double tallest)
{
    CenturyStripPlan plan;
    int max = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Undated commentators stay out of the maximum, so a large undated count does not shrink
        // the bars.
        if (it.key() == 0) {
            plan.undated = std::max(0, it.value());
        } else if (it.value() > 0) {
            max = std::max(max, it.value());
        }
    }
    // Also keeps the divisions by max below from dividing by zero.
    if (max == 0) {
        return std::nullopt;
    }
    // QMap keeps its keys ascending: BC first, then AD.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.key() == 0 || it.value() <= 0) {
            continue;
        }
        const double share = double(it.value()) / double(max);
        CenturyStripBar bar;
        bar.century = it.key();
        bar.count = it.value();
        // The inner min keeps the lower bound from passing the upper one when tallest is under 4.
        // With tallest 40 and max 20, a count of 1 gives 2 and is raised to 4.
        bar.height = std::clamp(it.value() * tallest / max, std::min(4.0, tallest), tallest);
        bar.opacity = 0.35 + 0.65 * share;
        bar.label = centuryBarLabel(it.key());
        plan.bars.append(bar);
    }
    plan.heading = plan.bars.size() == 1 ? QStringLiteral("Read in the ") + centuryName(plan.bars.first().century)
                                         : QStringLiteral("Read across %1 centuries").arg(plan.bars.size());
    return plan;
}
