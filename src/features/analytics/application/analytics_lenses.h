#pragma once

#include <QList>
#include <QString>

struct BibleStudySnapshot;

// What the analytics hub and its focus screens show, apart from the views: the lens table,
// the hub's lens cards, its reading guide and its totals.

// The cards a focus screen stacks, top to bottom.
enum class AnalyticsSectionKind {
    referenceInsights,
    referenceTypeRadar,
    topicCircularNetwork,
    topicTestamentRadar,
    topicHeatmap,
    topicReferenceHeatmap,
};

struct AnalyticsFocusConfig
{
    QString title;
    QList<AnalyticsSectionKind> sections;

    bool operator==(const AnalyticsFocusConfig &) const = default;
};

// The lens of a view name, compared exactly (case too) in the order "references",
// "network", "heatmap"; any other name is the topic links lens.
AnalyticsFocusConfig analyticsFocusConfig(const QString &view);

// One lens card of the hub: its icon name, texts and the location it pushes.
struct AnalyticsLensCard
{
    QString icon;
    QString title;
    QString description;
    QString location;
};
const QList<AnalyticsLensCard> &analyticsLensCards();

struct AnalyticsGuideBullet
{
    QString title;
    QString body;
};
inline constexpr const char *kAnalyticsGuideHeading = "How To Read These Views";
const QList<AnalyticsGuideBullet> &analyticsGuideBullets();

// The hub's three totals, every entry counted.
struct AnalyticsTotals
{
    qsizetype topics = 0;
    qsizetype references = 0;
    qsizetype passages = 0;

    bool operator==(const AnalyticsTotals &) const = default;
};
AnalyticsTotals analyticsTotals(const BibleStudySnapshot &snapshot);
