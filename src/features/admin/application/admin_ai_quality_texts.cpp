/*
 * Turns evaluation runs, latency rows and a billing snapshot into finished strings, tiles and bar
 * fractions for the views to show. The functions keep no state between calls: each builds its
 * result from its arguments alone. Missing input is handled here, by a dash, a question mark, a
 * zero or a left-out part, so that a view can show the result as it stands.
 */
#include "features/admin/application/admin_ai_quality_texts.h"

#include "features/admin/application/admin_format.h"
#include "utils/number_text.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr qsizetype kAdminEarlierShown = 3;
constexpr qsizetype kAdminLatencyRowsShown = 8;
constexpr qsizetype kAdminProductionKindsShown = 6;

// A share of nothing has no meaning, so a total of 0 gives a dash instead of a division by zero; 1
// of 8 is 12.5 percent.
QString evalShareText(qint64 part, qint64 total)
{
    if (total == 0) {
        return QStringLiteral("—");
    }
    return fixedAway(double(part) * 100.0 / double(total), 1) + QLatin1Char('%');
}

} // namespace

QString adminAiQualityHeading()
{
    return QStringLiteral("How Vellumar checks its AI");
}

QString adminAiQualityIntro()
{
    return QStringLiteral("Each pipeline that generates text with a model has a written check its output must pass before readers "
                          "see it. The production log below is live; each evaluation card is its latest recorded run.");
}

QList<AdminStatFigure> adminEvalSummaryTiles(const QList<AiEvalRun> &runs)
{
    const EvalGrouping grouping = groupEvalRuns(runs);
    if (grouping.pipelines.isEmpty()) {
        return {};
    }
    // Indexed by the method's numeric value and sized from gap, so it relies on no method having a
    // value above gap; a new one placed after it would index past the end.
    std::array<bool, std::size_t(EvalMethod::gap) + 1> seen{};
    int methods = 0;
    qint64 samples = 0;
    double cost = 0;
    for (const EvalPipeline &pipeline : grouping.pipelines) {
        // Only the latest run of a pipeline counts, so repeating an evaluation replaces its
        // samples and cost in the tiles instead of adding to them. Three pipelines whose latest
        // methods are A, A and B show 3 pipelines but 2 kinds of check.
        const AiEvalRun &latest = pipeline.latest;
        if (latest.method != EvalMethod::gap && !seen[std::size_t(latest.method)]) {
            seen[std::size_t(latest.method)] = true;
            ++methods;
        }
        // A run that recorded no sample size or cost adds 0, so the sums cover just what was
        // recorded: 1200, none and 300 give 1500.
        samples += latest.sampleSize.value_or(0);
        cost += latest.costUsd.value_or(0);
    }
    return {
        {QString::number(grouping.pipelines.size()), QStringLiteral("pipelines evaluated")},
        {QString::number(methods), QStringLiteral("kinds of check")},
        {groupedCount(samples), QStringLiteral("model outputs checked")},
        {QLatin1Char('$') + fixedAway(cost, 0), QStringLiteral("model cost recorded")},
    };
}

QString adminEvalDate(const QDateTime &date)
{
    static constexpr std::array<const char *, 12> months{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate day = date.date();
    // A null or invalid date has no month to look up; past this check month() is 1 to 12, so the
    // index below stays within the table.
    if (!day.isValid()) {
        return QStringLiteral("?");
    }
    return QStringLiteral("%1 %2, %3").arg(QString::fromLatin1(months[std::size_t(day.month() - 1)])).arg(day.day()).arg(day.year());
}

QString adminEvalFooter(const AiEvalRun &run)
{
    QStringList parts;
    if (run.model) {
        parts.append(*run.model);
    }
    if (run.sampleSize) {
        parts.append(QStringLiteral("n = ") + EvalFigure::grouped(*run.sampleSize));
    }
    if (run.costUsd) {
        parts.append(QLatin1Char('$') + fixedAway(*run.costUsd, 2) + QStringLiteral(" model cost"));
    }
    // Added without a condition, so the footer is never empty, even for a run with no model,
    // sample size or cost.
    parts.append(QStringLiteral("Source: ") + run.source);
    return parts.join(QStringLiteral(" · "));
}

std::optional<QString> adminEvalEarlierLine(const EvalPipeline &pipeline)
{
    if (pipeline.earlier.isEmpty()) {
        return std::nullopt;
    }
    QStringList runs;
    // first() must not be asked for more than the list holds, hence the minimum. The runs are
    // taken in the order given, without sorting, so the newest have to come first in the
    // pipeline's list.
    for (const AiEvalRun &run : pipeline.earlier.first(std::min(kAdminEarlierShown, pipeline.earlier.size()))) {
        const QString figure = run.headline ? run.headline->display() : QStringLiteral("—");
        const QString date = run.runOn ? adminEvalDate(*run.runOn) : QStringLiteral("?");
        runs.append(figure + QStringLiteral(" (") + date + QLatin1Char(')'));
    }
    return QStringLiteral("Earlier: ") + runs.join(QStringLiteral(" · "));
}

QList<double> adminEvalBarFractions(const QList<EvalFigure> &figures)
{
    // Figures with a max of their own count here too. For 30 and -60 without a max and 90 with a
    // max of 100, the largest is 90, and the fractions come out as about 0.33, 0.67 and 0.9.
    double largest = 0;
    for (const EvalFigure &figure : figures) {
        largest = std::max(largest, std::abs(figure.value.value_or(0)));
    }
    QList<double> fractions;
    fractions.reserve(figures.size());
    for (const EvalFigure &figure : figures) {
        const double scale = figure.max.value_or(largest);
        const double fraction = scale > 0 ? std::abs(figure.value.value_or(0)) / scale : 0;
        // Clamping would let a NaN through, since comparisons with it are false, so it is turned
        // into 0 first. The clamp then holds a value above its own max at a full bar.
        fractions.append(std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0));
    }
    return fractions;
}

AdminLatencyCardModel AdminLatencyCardModel::of(const QList<AiLatencyRow> &rows, qint64 hours, const std::optional<QString> &error)
{
    AdminLatencyCardModel card;
    card.title = QStringLiteral("Response time · ") + formatWindowLabel(hours);
    // Tested before the empty list, so a failed load is not reported as a window without requests.
    if (error) {
        card.message = QStringLiteral("Response times failed to load: ") + *error;
        return card;
    }
    if (rows.isEmpty()) {
        card.message = QStringLiteral("No timed requests in this window yet.");
        return card;
    }
    // Rows past the eighth still set the scale, so a shown bar is never full against a
    // slower kind that did not fit.
    qint64 fullScale = 0;
    for (const AiLatencyRow &row : rows) {
        // A row without a 90th percentile counts as 0 and leaves the scale to the others.
        fullScale = std::max(fullScale, row.p90Ms.value_or(0));
    }
    for (const AiLatencyRow &row : rows.first(std::min(kAdminLatencyRowsShown, rows.size()))) {
        AdminLatencyRowModel shown;
        shown.heading = row.label() + QStringLiteral(" · ") + row.modelLabel();
        shown.times = formatLatency(row.p50Ms) + QStringLiteral(" / ") + formatLatency(row.p90Ms);
        shown.counts = QString::number(row.requests) + QStringLiteral(" requests");
        if (row.firstTokenP50Ms) {
            shown.counts += QStringLiteral(" · first word ") + formatLatency(row.firstTokenP50Ms);
        }
        shown.fraction = adminBarFraction(row.p90Ms.value_or(0), fullScale);
        card.rows.append(shown);
    }
    return card;
}

QString adminLatencyDescription()
{
    return QStringLiteral("Median and 90th percentile from request to the last word; \"first word\" is how long a streamed reply "
                          "kept the reader waiting. Completed model calls since Nov 24, 2026, when timing began.");
}

AdminAiProductionModel AdminAiProductionModel::of(const AdminBillingSnapshot &snapshot)
{
    AdminAiProductionModel card;
    card.title = QStringLiteral("In production · ") + formatWindowLabel(snapshot.hours);
    const auto vendor = std::find_if(
        snapshot.vendors.cbegin(), snapshot.vendors.cend(), [](const VendorBilling &v) { return v.id == QStringLiteral("anthropic"); });
    // Without an entry for the model vendor, the spend and savings tiles and the line by model are
    // left out, while the request figures still show.
    const bool hasVendor = vendor != snapshot.vendors.cend();
    qint64 ok = 0;
    qint64 cached = 0;
    qint64 abandoned = 0;
    qint64 failed = 0;
    if (snapshot.metrics) {
        for (const KindHealth &health : snapshot.metrics->health) {
            ok += health.ok;
            cached += health.cached;
            abandoned += health.abandoned;
            failed += health.failed;
        }
    }
    // The shares are taken of all four outcomes, failures included: 70 ok, 20 cached, 5 abandoned
    // and 5 failed make 100, so 20 percent came from the cache. Without metrics the sum is 0 and
    // both shares become dashes.
    const qint64 total = ok + cached + abandoned + failed;
    card.stats = {
        {snapshot.metrics ? QString::number(snapshot.metrics->totalRequests()) : QStringLiteral("—"), QStringLiteral("requests")},
        {evalShareText(cached, total), QStringLiteral("answered from the shared cache")},
        {evalShareText(abandoned, total), QStringLiteral("abandoned mid-stream")},
        {QString::number(failed), QStringLiteral("failed")},
    };
    if (hasVendor) {
        card.stats.append({formatUsd(vendor->spendUsd), QStringLiteral("model spend")});
        // Savings that are unknown, zero or negative get no tile.
        if (vendor->savedUsd && *vendor->savedUsd > 0) {
            card.stats.append({formatUsd(*vendor->savedUsd), QStringLiteral("saved by the cache")});
        }
        if (!vendor->breakdown.isEmpty()) {
            QStringList models;
            for (const BillingBreakdown &entry : vendor->breakdown) {
                models.append(entry.label + QLatin1Char(' ') + formatUsd(entry.usd));
            }
            card.spendByModel = QStringLiteral("Spend by model: ") + models.join(QStringLiteral(" · "));
        }
    }
    // Comes after the vendor's part on purpose of order: the spend does not depend on the metrics
    // and still shows when they are absent.
    if (!snapshot.metrics) {
        card.unavailable = QStringLiteral("Usage figures are unavailable in this report.");
        return card;
    }
    const QList<KindUsage> &kinds = snapshot.metrics->kinds;
    if (!kinds.isEmpty()) {
        // The first kind sets the scale for the others and nothing is sorted here, so the bars
        // compare properly when the busiest kind comes first.
        const qint64 maxRequests = kinds.first().requests;
        for (const KindUsage &kind : kinds.first(std::min(kAdminProductionKindsShown, kinds.size()))) {
            card.kinds.append(adminKindRow(kind, maxRequests));
        }
    }
    return card;
}

QString adminAiProductionIntro()
{
    return QStringLiteral("Every model call is logged with its feature, model, tokens and outcome.");
}

AdminReportReading adminReportReading(bool hasError, bool hasValue)
{
    // The error is tested first, so a report that holds both an error and an older value reads as
    // failed.
    if (hasError) {
        return AdminReportReading::failed;
    }
    return hasValue ? AdminReportReading::loaded : AdminReportReading::loading;
}
