#pragma once

#include "features/analyze/domain/analyze_records.h"
#include "services/analysis/analysis_activity_store.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Clock;

// The user's recent and saved analyses as the hub's history rows, in the stored order
// (newest first). Entries of other kinds or with too few passages make no row.

// Interpretive and topic analyses with a passage: the first passage.
QList<RecentVerse> activityVerses(const QList<AnalysisActivityEntry> &entries, bool saved, const Clock *clock = nullptr);
// Reference analyses with two passages or more: the first two.
QList<RecentAnalysis> activityPairs(const QList<AnalysisActivityEntry> &entries, bool saved, const Clock *clock = nullptr);
// Syntheses with two passages or more: all of them.
QList<RecentCluster> activityClusters(const QList<AnalysisActivityEntry> &entries, bool saved, const Clock *clock = nullptr);

namespace AnalysisHistory {
// "Saved Mar 4" when saved; else, by calendar days between the local dates, "Today" (0 or
// fewer), "Yesterday", "<n> days ago" (2 to 6) or "Mar 4".
QString when(const QDateTime &at, bool saved, const QDateTime &now);
// The first three shares in the hues sky, amber, periwinkle; three nameless shares of 0 in
// those hues when the entry recorded none.
QList<ThemeShare> distribution(const AnalysisActivityEntry &entry);
// "typology", "quotation", "samePerson"; "fulfillment" and "prophecy" are prophecy; any
// other name or none is thematic.
AnalyzeHub::ReferenceType analyzeType(const std::optional<QString> &type);
} // namespace AnalysisHistory
