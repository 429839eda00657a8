/*
 * Supplies the fixed texts and tables of the analytics hub, and counts a snapshot's entries. The
 * hub's cards lead to locations, and analyticsFocusConfig turns a view name into the title and
 * stacked sections of a focus screen. Titles are written out in both places, so renaming a lens
 * means changing its card and its config.
 */
#include "features/analytics/application/analytics_lenses.h"

#include "data/bible_study_snapshot.h"

AnalyticsFocusConfig analyticsFocusConfig(const QString &view)
{
    if (view == QLatin1String("references")) {
        return {QStringLiteral("Reference Patterns"), {AnalyticsSectionKind::referenceInsights, AnalyticsSectionKind::referenceTypeRadar}};
    }
    if (view == QLatin1String("network")) {
        return {QStringLiteral("Topic Network"), {AnalyticsSectionKind::topicCircularNetwork}};
    }
    if (view == QLatin1String("heatmap")) {
        return {QStringLiteral("Heatmaps"), {AnalyticsSectionKind::topicTestamentRadar, AnalyticsSectionKind::topicHeatmap}};
    }
    // No name is rejected: "topic-links", the last part of the fourth card's location, matches no
    // test above and lands here, as do an empty string and "Heatmap" with a capital.
    return {QStringLiteral("Topic Links"), {AnalyticsSectionKind::topicReferenceHeatmap}};
}

const QList<AnalyticsLensCard> &analyticsLensCards()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. The list order is the order of the cards.
    static const QList<AnalyticsLensCard> cards = {
        {QStringLiteral("compare_arrows"), QStringLiteral("Reference Patterns"),
            QStringLiteral("See which reference types and tags dominate your study graph."), QStringLiteral("/analytics/references")},
        {QStringLiteral("hub"), QStringLiteral("Topic Network"), QStringLiteral("Inspect the strongest topic co-occurrence relationships."),
            QStringLiteral("/analytics/network")},
        {QStringLiteral("grid_view"), QStringLiteral("Heatmaps"),
            QStringLiteral("Track topic distribution by testament and by biblical book."), QStringLiteral("/analytics/heatmap")},
        {QStringLiteral("account_tree_outlined"), QStringLiteral("Topic Links"),
            QStringLiteral("See which reference types cluster most often inside each topic."), QStringLiteral("/analytics/topic-links")},
    };
    return cards;
}

const QList<AnalyticsGuideBullet> &analyticsGuideBullets()
{
    static const QList<AnalyticsGuideBullet> bullets = {
        {QStringLiteral("Start narrow"),
            QStringLiteral("Open a single lens, inspect its strongest signal, then compare it with your notes or cross-references.")},
        {QStringLiteral("Look for imbalance"),
            QStringLiteral("A topic that dominates one testament or one reference type usually reveals a study bias worth checking.")},
        {QStringLiteral("Use the charts diagnostically"),
            QStringLiteral(
                "These screens are strongest when they drive you back into passages, not when they become an end in themselves.")},
    };
    return bullets;
}

AnalyticsTotals analyticsTotals(const BibleStudySnapshot &snapshot)
{
    // Filled by position in the order topics, references, passages. All three fields have the same
    // type, so a swapped pair would still compile and show wrong totals.
    return {snapshot.topics.size(), snapshot.references.size(), snapshot.passages.size()};
}
