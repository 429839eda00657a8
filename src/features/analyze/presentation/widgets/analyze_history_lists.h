#pragma once

#include "features/analyze/domain/analyze_history_rows.h"
#include "shared/widgets/analyze_pressable.h"

#include <QList>
#include <QWidget>

#include <functional>

// One history row on the hub's pressable, in the stained-glass card style: the title on
// one line, the kicker in grey and the `when` below it, and a small dot per hue at the
// right.
class AnalyzeRecentRow : public AnalyzePressable
{
    Q_OBJECT

public:
    AnalyzeRecentRow(const AnalyzeRecentEntry &entry, std::function<void()> onTap, QWidget *parent = nullptr);

    const AnalyzeRecentEntry &entry() const { return m_entry; }

private:
    AnalyzeRecentEntry m_entry;
};

// The header with the title and "My Analyses", then the rows; nothing at all (no height)
// without entries.
class AnalyzeRecentList : public QWidget
{
    Q_OBJECT

public:
    AnalyzeRecentList(const QList<AnalyzeRecentEntry> &entries, std::function<void(int index)> onTap, std::function<void()> onSeeAll,
        const QString &title, QWidget *parent = nullptr);

    QList<AnalyzeRecentRow *> rows() const { return m_rows; }
    QSize sizeHint() const override;

private:
    QList<AnalyzeRecentRow *> m_rows;
};

// What a history row hands back to the hub.
struct AnalyzeHistoryActions
{
    std::function<void(const RecentVerse &)> onVerse;
    std::function<void(const RecentAnalysis &)> onPair;
    std::function<void(const RecentCluster &)> onCluster;
    std::function<void()> onSeeAll;
};

// A titled history list of the hub: verses, then pairs, then clusters, each row's tap
// calling the action of its kind with its record.
class AnalyzeHistoryList : public QWidget
{
    Q_OBJECT

public:
    AnalyzeHistoryList(const QString &title, const QList<RecentVerse> &verses, const QList<RecentAnalysis> &pairs,
        const QList<RecentCluster> &clusters, AnalyzeHistoryActions actions, QWidget *parent = nullptr);

    AnalyzeRecentList *list() const { return m_list; }

private:
    AnalyzeRecentList *m_list;
};
