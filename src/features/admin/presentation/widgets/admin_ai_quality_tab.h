#pragma once

#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_eval_provider.h"
#include "utils/queued_rebuild.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class AdminAiProductionCard;
class AdminColumns;
class AdminEvalCard;
class AdminLatencyCard;
class CircularProgress;
class QLabel;
class QVBoxLayout;
class TickerProvider;

// What is not measured yet: per figure a small hollow circle in the warning colour at the
// top, beside the figure's label with its note under it, both wrapping.
class AdminEvalGapList : public QWidget
{
    Q_OBJECT

public:
    explicit AdminEvalGapList(const QList<EvalFigure> &figures, QWidget *parent = nullptr);
};

struct AdminAiQualityTabDeps
{
    // The app's family (AppStores) when left out.
    AdminEvalsFamily *evals = nullptr;
    TickerProvider *ticker = nullptr;
};

// The dashboard's first tab: how the AI pipelines' output is checked. It shows the summary
// tiles, the production card from the screen's snapshot and the response times beside it,
// one evaluation card per pipeline and the list of what is not measured yet, for the
// picked window. It holds the window's evaluation report while it shows and keeps no
// state of its own: every change of the snapshot or the report rebuilds it from both.
class AdminAiQualityTab : public QWidget
{
    Q_OBJECT

public:
    AdminAiQualityTab(
        std::shared_ptr<AdminBillingFamily::Member> snapshot, int hours, AdminAiQualityTabDeps deps = {}, QWidget *parent = nullptr);
    ~AdminAiQualityTab() override;

    int hours() const { return m_hours; }

    // What is on show; null (or empty) for the parts not shown.
    QWidget *summary() const { return m_summary; }
    AdminColumns *columns() const { return m_columns; }
    AdminAiProductionCard *productionCard() const { return m_productionCard; }
    QLabel *productionNote() const { return m_productionNote; }
    AdminLatencyCard *latencyCard() const { return m_latencyCard; }
    CircularProgress *spinner() const { return m_spinner; }
    QLabel *evalFailure() const { return m_evalFailure; }
    QLabel *noRunsNote() const { return m_noRunsNote; }
    QList<AdminEvalCard *> evalCards() const { return m_evalCards; }
    QWidget *gapsCard() const { return m_gapsCard; }

private:
    void rebuild();
    QWidget *makeProductionSlot(QWidget *parent);
    QWidget *makeEvalList(const AdminEvalsReport &report, QWidget *parent);

    std::shared_ptr<AdminBillingFamily::Member> m_snapshot;
    std::shared_ptr<AdminEvalsFamily::Member> m_evals;
    int m_hours;
    TickerProvider *m_ticker;
    QList<QMetaObject::Connection> m_connections;
    QueuedRebuild m_queuedRebuild;

    QVBoxLayout *m_column;
    QPointer<QWidget> m_body;
    QWidget *m_summary = nullptr;
    AdminColumns *m_columns = nullptr;
    AdminAiProductionCard *m_productionCard = nullptr;
    QLabel *m_productionNote = nullptr;
    AdminLatencyCard *m_latencyCard = nullptr;
    CircularProgress *m_spinner = nullptr;
    QLabel *m_evalFailure = nullptr;
    QLabel *m_noRunsNote = nullptr;
    QList<AdminEvalCard *> m_evalCards;
    QWidget *m_gapsCard = nullptr;
};
