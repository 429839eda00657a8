#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The records of the admin function's "evals" reply: the recorded evaluation runs of every
// AI pipeline and the response times of the window. The dashboard keeps no pipelines or
// thresholds of its own; what a run says and how its figures are scaled come from the
// reply. A type error anywhere (JsonDecodeError) fails the whole reply.

// The kind of check a run made, in the order the backend lists them.
enum class EvalMethod { verify, calibrate, review, judge, holdout, cost, evalSet, adversarial, retrieval, latency, gap };

// The member whose wire name is `value` exactly ("eval_set" → evalSet); `gap` for any
// other value (unknown, absent, not a text).
EvalMethod evalMethodParse(const Json &value);
// The member's name with each capital written "_" and the lower-case letter.
QString evalMethodWire(EvalMethod method);
// "Verify against the source", …, "Not measured yet".
QString evalMethodLabel(EvalMethod method);
// "EvalMethod." and the member's name ("EvalMethod.evalSet").
QString evalMethodTextForm(EvalMethod method);

// One figure of a run. Decoded from any value; anything but an object reads as an empty
// object.
struct EvalFigure
{
    QString label;
    std::optional<double> value;
    // "$" goes before the number; any other unit is written straight after it.
    QString unit;
    // The full scale of the figure's bar; none means the largest magnitude in its list.
    std::optional<double> max;
    // "rule" marks a rule figure, drawn muted.
    std::optional<QString> group;
    // Shown under a gap entry.
    std::optional<QString> note;

    static EvalFigure fromJson(const Json &value);

    // "—" without a value; a whole value grouped ("1,234", "−5"); otherwise 4 decimals for
    // dollars under 0.1 in magnitude, else 1 decimal from 10 up and 2 below, with one
    // trailing "0" and then a bare point dropped; then the unit.
    QString display() const;
    // The magnitude's digits grouped in threes by ",", with "−" (U+2212) before a negative.
    static QString grouped(qint64 value);
};

// One recorded execution of a pipeline's check.
struct AiEvalRun
{
    QString pipeline;
    EvalMethod method = EvalMethod::gap;
    // The pipeline's place among the cards, smallest first.
    qint64 sortOrder = 100;
    QString title;
    std::optional<QString> question;
    // In UTC when the reply's text named a zone or offset, in local time otherwise.
    std::optional<QDateTime> runOn;
    std::optional<QString> model;
    std::optional<qint64> sampleSize;
    std::optional<double> costUsd;
    std::optional<EvalFigure> headline;
    QList<EvalFigure> metrics;
    std::optional<QString> breakdownLabel;
    // For a gap run: what is not measured yet.
    QList<EvalFigure> breakdown;
    std::optional<QString> caveat;
    QString source;

    // `object` is one element of "evals" that is an object.
    static AiEvalRun fromJson(const Json &object);
};

// One request kind and model of the window, timed.
struct AiLatencyRow
{
    QString kind;
    QString model;
    qint64 requests = 0;
    std::optional<qint64> p50Ms;
    std::optional<qint64> p90Ms;
    std::optional<qint64> firstTokenP50Ms;

    static AiLatencyRow fromJson(const Json &object);

    // "screen_chat" reads "Screen chat"; a kind of underscores and blanks alone reads as it is.
    QString label() const;
    // "claude-xyz-4-5" (anywhere in the model) reads "Xyz 4.5"; any other model as it is.
    QString modelLabel() const;
};

// The whole "evals" reply.
struct AdminEvalsReport
{
    // Every run, in reply order.
    QList<AiEvalRun> runs;
    QList<AiLatencyRow> latency;
    // The backend's failure reading response times; the latency card shows it instead.
    std::optional<QString> latencyError;

    static AdminEvalsReport fromJson(const Json &reply);
};

// One pipeline's runs: the newest and the rest, newest first.
struct EvalPipeline
{
    AiEvalRun latest;
    QList<AiEvalRun> earlier;
};

struct EvalGrouping
{
    // The newest run of the last pipeline whose newest run is a gap run.
    std::optional<AiEvalRun> gaps;
    // Smallest sort order first; equal orders in the order the pipelines first appear.
    QList<EvalPipeline> pipelines;
};

// Buckets the runs by their exact pipeline text in first-appearance order, sorts each newest
// first (a run without a date at the epoch; stable), turns a bucket whose newest run is a
// gap run into the gaps run, and orders the rest by their latest run's sort order.
EvalGrouping groupEvalRuns(const QList<AiEvalRun> &runs);

// "—" for none; otherwise the seconds with one decimal and " s" (1234 → "1.2 s").
QString formatLatency(std::optional<qint64> ms);
