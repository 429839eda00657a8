/*
 * Decodes the "evals" reply into runs, figures and latency rows, then shapes them for display.
 * `AdminEvalsReport::fromJson` hands each object element to its record's `fromJson`, which reads
 * its fields through the shared JSON helpers. `groupEvalRuns` works on the decoded runs afterwards
 * and relies on two values fixed while decoding: the method, where `gap` stands for anything
 * unrecognised, and the date, which may be none. One table at the top ties every method to its
 * texts, so parsing and labelling cannot drift apart.
 */
#include "features/admin/application/admin_eval_models.h"

#include "features/admin/application/admin_json.h"
#include "features/admin/application/admin_usage_card_model.h"
#include "utils/iso_time.h"
#include "utils/number_text.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// One row per method: `wire` is matched when parsing, `name` goes into the text form, and `label`
// is for display. `name` and `wire` differ only for evalSet ("evalSet", "eval_set").
struct EvalMethodEntry
{
    EvalMethod method;
    const char *name;
    const char *wire;
    const char *label;
};

// In the backend's order: parse takes the first entry whose wire name matches.
constexpr std::array<EvalMethodEntry, 11> kEvalMethods{{
    {EvalMethod::verify, "verify", "verify", "Verify against the source"},
    {EvalMethod::calibrate, "calibrate", "calibrate", "Calibrate against ground truth"},
    {EvalMethod::review, "review", "review", "Model as reviewer"},
    {EvalMethod::judge, "judge", "judge", "Generator and blind judge"},
    {EvalMethod::holdout, "holdout", "holdout", "Regression test on held-out data"},
    {EvalMethod::cost, "cost", "cost", "Measured cost"},
    {EvalMethod::evalSet, "evalSet", "eval_set", "Eval set graded by a judge"},
    {EvalMethod::adversarial, "adversarial", "adversarial", "Adversarial suite"},
    {EvalMethod::retrieval, "retrieval", "retrieval", "Retrieval recall@k"},
    {EvalMethod::latency, "latency", "latency", "Live latency"},
    {EvalMethod::gap, "gap", "gap", "Not measured yet"},
}};

// Indexes by the enumerator's value instead of searching, so the table must keep the enum's order
// with one row per member: `verify` is 0 and `gap` is 10, the last of the 11. Moving a member in
// only one of the two places would give methods each other's texts.
const EvalMethodEntry &evalMethodEntry(EvalMethod method)
{
    return kEvalMethods[std::size_t(method)];
}

// The list-of-figures rule: a list decodes element by element, anything else is no list.
QList<EvalFigure> evalFigureList(const Json &object, std::string_view key)
{
    QList<EvalFigure> figures;
    const Json &value = JsonRead::memberOrNull(object, key);
    if (!value.is_array()) {
        return figures;
    }
    figures.reserve(qsizetype(value.size()));
    // An element that is not an object still yields a figure, with empty texts and no value, so
    // the list keeps the reply's length.
    for (const Json &element : value) {
        figures.append(EvalFigure::fromJson(element));
    }
    return figures;
}

// A date text (or another value's text form) as decoded: a named zone or offset reads in
// UTC, a bare date or date-time in local time, so the card prints the day the text names.
std::optional<QDateTime> evalRunDate(const Json &object, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    const QString text = AdminJson::textForm(value).trimmed();
    const std::optional<qint64> micros = IsoTime::parseMicros(text);
    if (!micros) {
        return std::nullopt;
    }
    // Requires a zone or offset after the date: "2026-09-18T10:00:00+02:00" and "2026-09-18Z"
    // match, "2026-09-18" and "2026-09-18T10:00:00" do not. The match picks only the time spec
    // below; the instant is the parsed one either way, so sorting is unaffected.
    static const QRegularExpression zoned(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}(?:[Tt ][\d:.,]+)?\s*(?:Z|z|[+-]\d{2}(?::?\d{2})?)$)"));
    qint64 ms = *micros / 1000;
    // Integer division rounds toward zero, which would move an instant before 1970 forward.
    // Stepping back makes it a floor: -1500 µs divides to -1 with remainder -500 and becomes -2
    // ms.
    if (*micros % 1000 < 0) {
        ms -= 1;
    }
    return QDateTime::fromMSecsSinceEpoch(ms, zoned.match(text).hasMatch() ? Qt::UTC : Qt::LocalTime);
}

// Guards the precondition of `AiEvalRun::fromJson`, which expects an object.
std::optional<AiEvalRun> evalRunOf(const Json &element)
{
    if (!element.is_object()) {
        return std::nullopt;
    }
    return AiEvalRun::fromJson(element);
}

std::optional<AiLatencyRow> latencyRowOf(const Json &element)
{
    if (!element.is_object()) {
        return std::nullopt;
    }
    return AiLatencyRow::fromJson(element);
}

// The sort key for newest first. A run without a date counts as 1970-01-01 UTC, so it falls behind
// every run dated later than that.
qint64 evalMsSinceEpoch(const AiEvalRun &run)
{
    return run.runOn ? run.runOn->toMSecsSinceEpoch() : 0;
}

} // namespace

// The type check has to come before `get_ref`, which throws on a value that is not a string. The
// comparison is exact, so "Verify" gives `gap`, and an unknown method never fails the reply.
EvalMethod evalMethodParse(const Json &value)
{
    if (!value.is_string()) {
        return EvalMethod::gap;
    }
    const std::string &text = value.get_ref<const std::string &>();
    for (const EvalMethodEntry &entry : kEvalMethods) {
        if (text == entry.wire) {
            return entry.method;
        }
    }
    return EvalMethod::gap;
}

QString evalMethodWire(EvalMethod method)
{
    return QString::fromLatin1(evalMethodEntry(method).wire);
}

QString evalMethodLabel(EvalMethod method)
{
    return QString::fromLatin1(evalMethodEntry(method).label);
}

QString evalMethodTextForm(EvalMethod method)
{
    return QStringLiteral("EvalMethod.") + QString::fromLatin1(evalMethodEntry(method).name);
}

EvalFigure EvalFigure::fromJson(const Json &value)
{
    // A value that is not an object reads like an empty one: memberOrNull answers null.
    EvalFigure figure;
    figure.label = AdminJson::textFormOrEmpty(value, "label");
    figure.value = AdminJson::optionalStrictDouble(value, "value");
    figure.unit = AdminJson::textFormOrEmpty(value, "unit");
    figure.max = AdminJson::optionalStrictDouble(value, "max");
    figure.group = AdminJson::strictTextOrNone(value, "group");
    figure.note = AdminJson::strictTextOrNone(value, "note");
    return figure;
}

// Negating the smallest qint64 would overflow, so its magnitude is taken as the largest qint64,
// one less than the true one.
QString EvalFigure::grouped(qint64 value)
{
    if (value >= 0) {
        return groupedCount(value);
    }
    const qint64 magnitude = value == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -value;
    return QString(QChar(0x2212)) + groupedCount(magnitude);
}

QString EvalFigure::display() const
{
    if (!value) {
        return QStringLiteral("—");
    }
    const double v = *value;
    const bool dollars = unit == QStringLiteral("$");
    QString number;
    // The finite test keeps infinities out of the integer path, since an infinity equals its own
    // rounding.
    if (std::isfinite(v) && v == std::round(v)) {
        // Just under the qint64 limit of about 9.22e18, so the cast stays in range; larger whole
        // values print as this bound.
        constexpr double top = 9.2e18;
        number = grouped(qint64(std::clamp(v, -top, top)));
    } else if (dollars && std::abs(v) < 0.1) {
        // Small dollar amounts keep all four decimals, zeros included: 0.05 reads "$0.0500".
        number = fixedAway(v, 4);
    } else {
        number = fixedAway(v, std::abs(v) >= 10 ? 1 : 2);
        // At most one zero goes, then a point left bare: 12.04 gives "12.0", "12." and then "12",
        // while 0.5 gives "0.50" and then "0.5".
        if (number.endsWith(QLatin1Char('0'))) {
            number.chop(1);
        }
        if (number.endsWith(QLatin1Char('.'))) {
            number.chop(1);
        }
    }
    return dollars ? QStringLiteral("$") + number : number + unit;
}

AiEvalRun AiEvalRun::fromJson(const Json &object)
{
    AiEvalRun run;
    run.pipeline = AdminJson::textFormOrEmpty(object, "pipeline");
    run.method = evalMethodParse(JsonRead::memberOrNull(object, "method"));
    run.sortOrder = AdminJson::strictInt(object, "sort_order", 100);
    run.title = AdminJson::textFormOrEmpty(object, "title");
    run.question = AdminJson::strictTextOrNone(object, "question");
    run.runOn = evalRunDate(object, "run_on");
    run.model = AdminJson::strictTextOrNone(object, "model");
    run.sampleSize = AdminJson::optionalStrictInt(object, "sample_size");
    run.costUsd = AdminJson::optionalStrictDouble(object, "cost_usd");
    // Decoded only from an object, because `EvalFigure::fromJson` would turn an absent headline
    // into an empty figure instead of none.
    if (const Json &headline = JsonRead::memberOrNull(object, "headline"); headline.is_object()) {
        run.headline = EvalFigure::fromJson(headline);
    }
    run.metrics = evalFigureList(object, "metrics");
    run.breakdownLabel = AdminJson::strictTextOrNone(object, "breakdown_label");
    run.breakdown = evalFigureList(object, "breakdown");
    run.caveat = AdminJson::strictTextOrNone(object, "caveat");
    run.source = AdminJson::textFormOrEmpty(object, "source");
    return run;
}

AiLatencyRow AiLatencyRow::fromJson(const Json &object)
{
    AiLatencyRow row;
    row.kind = AdminJson::textFormOrEmpty(object, "kind");
    row.model = AdminJson::textFormOrEmpty(object, "model");
    row.requests = AdminJson::strictInt(object, "requests", 0);
    row.p50Ms = AdminJson::optionalStrictInt(object, "p50_ms");
    row.p90Ms = AdminJson::optionalStrictInt(object, "p90_ms");
    row.firstTokenP50Ms = AdminJson::optionalStrictInt(object, "first_token_p50_ms");
    // Not shown, but a wrong kind there still fails the reply.
    (void)AdminJson::optionalStrictInt(object, "first_token_p90_ms");
    return row;
}

QString AiLatencyRow::label() const
{
    return adminKeyLabel(kind);
}

// Text after the second number is dropped, so "claude-xyz-4-5-beta" reads "Xyz 4.5". With the
// numbers first, as in "claude-4-5-xyz", nothing matches and the model is returned unchanged.
QString AiLatencyRow::modelLabel() const
{
    // Searched anywhere in the text; \w stays ASCII, so the family name cannot span a hyphen.
    static const QRegularExpression family(QStringLiteral(R"(claude-(\w+)-(\d+)-(\d+))"));
    const QRegularExpressionMatch match = family.match(model);
    if (!match.hasMatch()) {
        return model;
    }
    return adminUpperFirst(match.captured(1)) + QLatin1Char(' ') + match.captured(2) + QLatin1Char('.') + match.captured(3);
}

AdminEvalsReport AdminEvalsReport::fromJson(const Json &reply)
{
    AdminEvalsReport report;
    report.runs = AdminJson::listOf<AiEvalRun>(reply, "evals", evalRunOf);
    report.latency = AdminJson::listOf<AiLatencyRow>(reply, "latency", latencyRowOf);
    report.latencyError = AdminJson::strictTextOrNone(reply, "latencyError");
    return report;
}

EvalGrouping groupEvalRuns(const QList<AiEvalRun> &runs)
{
    // Maps a pipeline to its index in `buckets`. The list holds the first-appearance order, which
    // a hash does not keep, and an index stays valid when the list grows.
    QHash<QString, qsizetype> bucketOf;
    QList<QList<AiEvalRun>> buckets;
    for (const AiEvalRun &run : runs) {
        const auto found = bucketOf.constFind(run.pipeline);
        if (found == bucketOf.cend()) {
            bucketOf.insert(run.pipeline, buckets.size());
            buckets.append(QList<AiEvalRun>{run});
        } else {
            buckets[*found].append(run);
        }
    }
    EvalGrouping grouping;
    for (QList<AiEvalRun> &bucket : buckets) {
        // Every bucket holds at least the run that created it, so `front()` and `takeFirst()` have
        // an element. Runs with equal dates keep their reply order.
        std::stable_sort(
            bucket.begin(), bucket.end(), [](const AiEvalRun &a, const AiEvalRun &b) { return evalMsSinceEpoch(a) > evalMsSinceEpoch(b); });
        // Only the newest run decides. A gap run followed by a newer measured one stays among that
        // pipeline's earlier runs; when the gap run is newest, the bucket's older runs are not
        // carried over.
        if (bucket.front().method == EvalMethod::gap) {
            grouping.gaps = bucket.front();
            continue;
        }
        EvalPipeline pipeline;
        // The newest run must be taken out before the bucket is moved, so that `earlier` holds
        // just the rest.
        pipeline.latest = bucket.takeFirst();
        pipeline.earlier = std::move(bucket);
        grouping.pipelines.append(std::move(pipeline));
    }
    // Runs after the gap buckets are set aside. Latest orders 20, 10, 20 become 10, 20, 20, with
    // the two equal ones still in first-appearance order.
    std::stable_sort(grouping.pipelines.begin(), grouping.pipelines.end(),
        [](const EvalPipeline &a, const EvalPipeline &b) { return a.latest.sortOrder < b.latest.sortOrder; });
    return grouping;
}

// Zero is a measurement and reads "0.0 s"; only a missing value gives the dash. Dividing as double
// keeps the fraction.
QString formatLatency(std::optional<qint64> ms)
{
    if (!ms) {
        return QStringLiteral("—");
    }
    return fixedAway(double(*ms) / 1000.0, 1) + QStringLiteral(" s");
}
