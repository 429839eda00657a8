#pragma once

#include "features/analyze/domain/analyze_records.h"

#include <QList>
#include <QString>

#include <variant>

// The texts of one history row, the same on the hub and on My Analyses.
struct AnalyzeRecentEntry
{
    QString title;
    QString kicker;
    QString when;
    QList<AnalyzeHue> hues;

    bool operator==(const AnalyzeRecentEntry &) const = default;
};

// A verse: its label, the kind in capitals ("INTERPRETIVE ANALYSIS").
AnalyzeRecentEntry analyzeRecentEntry(const RecentVerse &verse);
// A pair: its title, the type's label in capitals ("SAME PERSON").
AnalyzeRecentEntry analyzeRecentEntry(const RecentAnalysis &pair);
// A cluster: the abbreviated labels joined by " + ", "SYNTHESIS · <n> TEXTS".
AnalyzeRecentEntry analyzeRecentEntry(const RecentCluster &cluster);

// One row with the record its tap hands back.
struct AnalyzeHistoryRow
{
    AnalyzeRecentEntry entry;
    std::variant<RecentVerse, RecentAnalysis, RecentCluster> record;
};
// Every verse, then every pair, then every cluster.
QList<AnalyzeHistoryRow> analyzeHistoryRows(
    const QList<RecentVerse> &verses, const QList<RecentAnalysis> &pairs, const QList<RecentCluster> &clusters);
