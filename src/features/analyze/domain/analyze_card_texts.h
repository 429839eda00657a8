#pragma once

#include "features/analyze/domain/analyze_home_data.h"
#include "features/analyze/domain/analyze_records.h"
#include "models/featured_verse.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// The texts of the analyze hub's cards and lists, worked out apart from their views.

// The hues of the shares, in order.
QList<AnalyzeHue> analyzeHuesOf(const QList<ThemeShare> &shares);

// "Passage picked for you" for one passage, "<n> passages picked for you" otherwise, then
// " · nothing to set up".
QString analyzeReadyText(const FeaturedVerse &verse);
// The theme bar shows for one passage with shares; otherwise the ready line.
bool analyzeShowsThemeBar(const FeaturedVerse &verse);

// The go button of the analysis of the day: its Material icon name and its label.
struct AnalyzeFeaturedAction
{
    QString icon;
    QString label;

    bool operator==(const AnalyzeFeaturedAction &) const = default;
};
// balance "Analyze this verse", swap_horiz "See how they connect", auto_awesome "Compare
// all <n> passages".
AnalyzeFeaturedAction analyzeFeaturedAction(const FeaturedVerse &verse);

// The pills' labels: in full below three passages, abbreviated from three.
QStringList analyzeFeaturedPillLabels(const QList<PassageRef> &passages);

// The topic card shows at most four chips; "+<total − shown> more" when more were found.
inline constexpr int kAnalyzeTopicChipsShown = 4;
int analyzeTopicChipCount(const FeaturedTopicVerse &topics);
// 0 when no more chip shows.
int analyzeTopicMoreCount(const FeaturedTopicVerse &topics);
// "1 topic grounded in this verse" or "<n> topics grounded in this verse", then " · nothing
// to set up".
QString analyzeTopicReadyText(int total);

// "Same Person", "Typology", "Quotation", "Prophecy", "Thematic".
QString analyzeReferenceTypeLabel(AnalyzeHub::ReferenceType type);
// "1 analysis", "<n> analyses".
QString analyzeThemeCountText(int count);
// "<TOPIC> · <weight>%".
QString analyzeHeavyVerseKicker(const HeavyVerse &verse);

// One row of a see-all list and the item it hands back when chosen.
struct AnalyzeSeeAllRowData
{
    QString kicker;
    QString title;
    QString subtitle;
    QList<AnalyzeHue> hues;
    std::variant<AnalysisPair, FeaturedVerse, StarterCluster> item;
};
QList<AnalyzeSeeAllRowData> analyzeSeeAllRows(const QList<AnalysisPair> &pairs);
QList<AnalyzeSeeAllRowData> analyzeSeeAllRows(const QList<FeaturedVerse> &verses);
QList<AnalyzeSeeAllRowData> analyzeSeeAllRows(const QList<StarterCluster> &clusters);
