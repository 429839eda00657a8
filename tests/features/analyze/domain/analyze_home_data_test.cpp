// The theme index of "All themes", over the pairs of the day, the rail and recent analyses.

#include "features/analyze/domain/analyze_home_data.h"

#include "features/analyze/domain/classic_pairs_pool.h"

#include <gtest/gtest.h>

namespace {

AnalysisPair themeIndexPair(QList<ThemeShare> shares)
{
    AnalysisPair pair;
    pair.distribution = std::move(shares);
    return pair;
}

QStringList themeIndexLines(const QList<ThemeIndexEntry> &entries)
{
    QStringList lines;
    for (const ThemeIndexEntry &entry : entries) {
        lines << entry.name + QLatin1Char(' ') + QString::number(int(entry.hue)) + QLatin1Char(' ') + QString::number(entry.count);
    }
    return lines;
}

} // namespace

TEST(AnalyzeThemeIndex, CountsThePairsSharesKeepingTheFirstHueAndOrdersByCountThenName)
{
    // The pool's first pair of the day and the next five, no history: six pairs counted.
    AnalyzeHomeData home;
    home.pairOfTheDay = kClassicPairsPool().at(0);
    home.classicPairs = kClassicPairsPool().mid(1, 5);
    int counted = 0;
    for (const ThemeIndexEntry &entry : analyzeThemeIndex(home)) {
        counted += entry.count;
    }
    EXPECT_EQ(counted, 6 * 3);

    AnalyzeHomeData small;
    small.pairOfTheDay = themeIndexPair({{"Covenant", AnalyzeHue::sky, 40}, {"Kingship", AnalyzeHue::amber, 60}});
    small.classicPairs = {themeIndexPair({{"Covenant", AnalyzeHue::amber, 30}, {"Christophany", AnalyzeHue::periwinkle, 70}})};
    const QString sky = QString::number(int(AnalyzeHue::sky));
    EXPECT_EQ(themeIndexLines(analyzeThemeIndex(small)),
        (QStringList{"Covenant " + sky + " 2", "Christophany " + QString::number(int(AnalyzeHue::periwinkle)) + " 1",
            "Kingship " + QString::number(int(AnalyzeHue::amber)) + " 1"}));

    // A recent reference analysis adds its themes, one without shares adds none; saved
    // ones are not counted.
    small.recentPairs = {RecentAnalysis{themeIndexPair({{"Covenant", AnalyzeHue::teal, 50}}), "Today"},
        RecentAnalysis{themeIndexPair({{QString(), AnalyzeHue::sky, 0}, {QString(), AnalyzeHue::amber, 0}}), "Today"}};
    small.savedPairs = {RecentAnalysis{themeIndexPair({{"Kingship", AnalyzeHue::amber, 50}}), "Saved Jun 1"}};
    EXPECT_EQ(themeIndexLines(analyzeThemeIndex(small)).first(), "Covenant " + sky + " 3");
    EXPECT_EQ(analyzeThemeIndex(small).size(), 3);
}
