#pragma once

#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_eval_models.h"
#include "features/admin/application/admin_usage_cards.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the AI quality tab's views write and how far their bars fill, GUI-free.

// "How Vellumar checks its AI" and the introduction under it.
QString adminAiQualityHeading();
QString adminAiQualityIntro();

// The four summary tiles of the pipelines' latest runs (the gaps run takes no part):
// pipelines, distinct methods other than gap, the sample sizes summed and grouped, and "$"
// with the costs summed without decimals. Empty when there is no pipeline.
QList<AdminStatFigure> adminEvalSummaryTiles(const QList<AiEvalRun> &runs);

// "Nov 24, 2026" from the date's own parts (UTC or local, as decoded).
QString adminEvalDate(const QDateTime &date);
// The present parts of model, "n = 1,200" and "$0.42 model cost", then always "Source: "
// and the source, joined by " · ".
QString adminEvalFooter(const AiEvalRun &run);
// "Earlier: " and the three newest earlier runs, each its headline's display ("—" without
// one) and the date in brackets ("?" without one), joined by " · "; none without earlier runs.
std::optional<QString> adminEvalEarlierLine(const EvalPipeline &pipeline);

// Each figure's bar fill: |value| over its max, else over the list's largest magnitude
// (a figure without a value counting 0); held in 0..1, and 0 for a scale of 0 or less.
QList<double> adminEvalBarFractions(const QList<EvalFigure> &figures);

// One row of the response-time card.
struct AdminLatencyRowModel
{
    // "Screen chat · Xyz 4.5".
    QString heading;
    // "1.2 s / 3.4 s".
    QString times;
    // "120 requests · first word 0.8 s"; "1 requests" has no singular.
    QString counts;
    double fraction = 0;
};

// The response-time card: the error line alone when the report names one; else the first
// eight rows, each scaled against the largest 90th percentile of all rows; else the line
// that nothing was timed.
struct AdminLatencyCardModel
{
    QString title;
    // The muted line shown instead of rows; empty while rows show.
    QString message;
    QList<AdminLatencyRowModel> rows;

    static AdminLatencyCardModel of(const QList<AiLatencyRow> &rows, qint64 hours, const std::optional<QString> &error);
};
QString adminLatencyDescription();

// The production card of a snapshot.
struct AdminAiProductionModel
{
    QString title;
    QList<AdminStatFigure> stats;
    // "Spend by model: …" when the model vendor names its models.
    std::optional<QString> spendByModel;
    // At most six, each against the first kind's requests.
    QList<AdminKindRowModel> kinds;
    // Without metrics: "Usage figures are unavailable in this report.".
    std::optional<QString> unavailable;

    static AdminAiProductionModel of(const AdminBillingSnapshot &snapshot);
};
QString adminAiProductionIntro();

// How the AI quality tab reads one of its reports: a held error shows as failed (the
// latency card keeps a held value's rows), else a held value as loaded, else loading; a
// reload therefore keeps what is on screen until its answer.
enum class AdminReportReading { loading, loaded, failed };
AdminReportReading adminReportReading(bool hasError, bool hasValue);
