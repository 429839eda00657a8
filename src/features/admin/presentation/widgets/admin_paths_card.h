#pragma once

#include "features/admin/application/admin_paths_card_model.h"
#include "features/admin/presentation/widgets/admin_devotional_card.h"

#include <QList>
#include <QString>
#include <QWidget>

// One note of the Paths card: small italic muted type.
class AdminPathsNote : public QWidget
{
    Q_OBJECT

public:
    explicit AdminPathsNote(const QString &text, QWidget *parent = nullptr);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The two halves of the page by times shown, with people and time per showing.
class AdminPathsModeRows : public QWidget
{
    Q_OBJECT

public:
    explicit AdminPathsModeRows(const QList<PathsModeUsage> &modes, QWidget *parent = nullptr);
};

// Questions answered per kind or difficulty, with the share right; `emptyText` alone
// when none was answered.
class AdminPathsAccuracyRows : public QWidget
{
    Q_OBJECT

public:
    AdminPathsAccuracyRows(const QList<PathsAccuracyRow> &rows, const QString &emptyText, const QString &note, QWidget *parent = nullptr);
};

// Rounds by scope, then the Quick play difficulties indented.
class AdminPathsScopeRows : public QWidget
{
    Q_OBJECT

public:
    AdminPathsScopeRows(const QList<PathsScopeUsage> &scopes, const QList<PathsQuickPlayRow> &quick, QWidget *parent = nullptr);
};

// How far people get: the chapters walked and the catechism paths finished.
class AdminPathsReachRows : public QWidget
{
    Q_OBJECT

public:
    explicit AdminPathsReachRows(const PathsReach &reach, QWidget *parent = nullptr);
};

// The day-two cohort's five rows and its footnote.
class AdminPathsRetentionRows : public QWidget
{
    Q_OBJECT

public:
    explicit AdminPathsRetentionRows(const PathsRetention &retention, QWidget *parent = nullptr);
};

// The Paths usage of one window: accuracy, four counts, the summary, the switch, people
// per day, the five blocks, day two and the shared-streak note. Starts no request.
class AdminPathsCard : public AdminCardFrame
{
    Q_OBJECT

public:
    AdminPathsCard(const PathsUsage &usage, qint64 hours, const QString &windowLabel, AdminUsageViewDeps deps, QWidget *parent = nullptr);

    const PathsUsage &usage() const { return m_usage; }
    QString headerText() const { return m_header; }
    QString subtitleText() const { return m_subtitle; }
    // Null when not shown.
    AdminBillingSparkline *sparkline() const { return m_sparkline; }
    AdminPathsRetentionRows *retentionRows() const { return m_retention; }

private:
    PathsUsage m_usage;
    QString m_header;
    QString m_subtitle;
    AdminBillingSparkline *m_sparkline = nullptr;
    AdminPathsRetentionRows *m_retention = nullptr;
};
