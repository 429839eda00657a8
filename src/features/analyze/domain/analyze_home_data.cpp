#include "features/analyze/domain/analyze_home_data.h"

#include <algorithm>

QList<ThemeIndexEntry> analyzeThemeIndex(const AnalyzeHomeData &home)
{
    QList<const AnalysisPair *> pairs{&home.pairOfTheDay};
    for (const AnalysisPair &pair : home.classicPairs) {
        pairs.append(&pair);
    }
    for (const RecentAnalysis &recent : home.recentPairs) {
        pairs.append(&recent.pair);
    }
    QList<ThemeIndexEntry> entries;
    for (const AnalysisPair *pair : pairs) {
        for (const ThemeShare &share : pair->distribution) {
            if (share.name.isEmpty()) {
                continue;
            }
            const auto found
                = std::find_if(entries.begin(), entries.end(), [&](const ThemeIndexEntry &entry) { return entry.name == share.name; });
            if (found == entries.end()) {
                entries.append(ThemeIndexEntry{share.name, share.hue, 1});
            } else {
                ++found->count;
            }
        }
    }
    std::sort(entries.begin(), entries.end(),
        [](const ThemeIndexEntry &a, const ThemeIndexEntry &b) { return a.count != b.count ? a.count > b.count : a.name < b.name; });
    return entries;
}
