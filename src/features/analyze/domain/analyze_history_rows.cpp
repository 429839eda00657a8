#include "features/analyze/domain/analyze_history_rows.h"

#include "features/analyze/domain/analyze_card_texts.h"
#include "services/bible/reference_format.h"

#include <QStringList>

AnalyzeRecentEntry analyzeRecentEntry(const RecentVerse &verse)
{
    return {verse.passage.label(), verse.kindLabel.toUpper(), verse.when, analyzeHuesOf(verse.distribution)};
}

AnalyzeRecentEntry analyzeRecentEntry(const RecentAnalysis &pair)
{
    return {pair.pair.title(), analyzeReferenceTypeLabel(pair.pair.type).toUpper(), pair.when, analyzeHuesOf(pair.pair.distribution)};
}

AnalyzeRecentEntry analyzeRecentEntry(const RecentCluster &cluster)
{
    QStringList labels;
    for (const PassageRef &ref : cluster.refs) {
        labels << abbreviateReferenceLabel(ref.label());
    }
    return {
        labels.join(QStringLiteral(" + ")), QStringLiteral("SYNTHESIS · %1 TEXTS").arg(cluster.refs.size()), cluster.when, cluster.hues};
}

QList<AnalyzeHistoryRow> analyzeHistoryRows(
    const QList<RecentVerse> &verses, const QList<RecentAnalysis> &pairs, const QList<RecentCluster> &clusters)
{
    QList<AnalyzeHistoryRow> rows;
    for (const RecentVerse &verse : verses) {
        rows.append({analyzeRecentEntry(verse), verse});
    }
    for (const RecentAnalysis &pair : pairs) {
        rows.append({analyzeRecentEntry(pair), pair});
    }
    for (const RecentCluster &cluster : clusters) {
        rows.append({analyzeRecentEntry(cluster), cluster});
    }
    return rows;
}
