/*
 * Checks the path of an evaluation report from JSON text to what a reader sees: decoding of runs
 * and latency rows, the wording of methods, figures and times, and the grouping of runs into
 * pipelines. Small helpers build either decoded records from JSON text or runs directly in memory,
 * so the grouping test does not depend on the decoder. A recurring rule is that a type error in a
 * strict field fails the whole reply, while lenient fields and unknown methods fall back to a
 * default.
 */
#include "features/admin/application/admin_eval_models.h"

#include "utils/json.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

AdminEvalsReport decodeReport(const char *reply)
{
    return AdminEvalsReport::fromJson(parseJson(QByteArray(reply)));
}

AiEvalRun decodeRun(const char *run)
{
    return AiEvalRun::fromJson(parseJson(QByteArray(run)));
}

// The value is optional because a figure without one is a valid case with its own display, a dash.
EvalFigure modelFigure(std::optional<double> value, const QString &unit = {})
{
    EvalFigure figure;
    figure.value = value;
    figure.unit = unit;
    return figure;
}

// Only JsonDecodeError counts as a refusal. Any other exception leaves the helper and fails the
// calling test, so a crash of another sort cannot pass for a correct rejection.
bool reportFails(const char *reply)
{
    try {
        decodeReport(reply);
    } catch (const JsonDecodeError &) {
        return true;
    }
    return false;
}

// Without a day the run stays undated, which the grouping treats differently from an old date. The
// default sort order of 100 equals the one the decoder gives to a run that names none.
AiEvalRun evalRun(const QString &pipeline, EvalMethod method, std::optional<QDate> day, qint64 sortOrder = 100, QString title = {})
{
    AiEvalRun run;
    run.pipeline = pipeline;
    run.method = method;
    run.sortOrder = sortOrder;
    run.title = std::move(title);
    if (day) {
        run.runOn = QDateTime(*day, QTime(12, 0), QTimeZone::utc());
    }
    return run;
}

QStringList titlesOf(const QList<AiEvalRun> &runs)
{
    QStringList titles;
    for (const AiEvalRun &run : runs) {
        titles.append(run.title);
    }
    return titles;
}

TEST(AdminEvalModels, TheReplyDecodesByItsRulesAndATypeErrorFailsTheWholeReply)
{
    // A missing list and a null list both mean no runs; only another type, such as text, is an
    // error.
    EXPECT_TRUE(decodeReport("{}").runs.isEmpty());
    EXPECT_TRUE(decodeReport(R"({"evals":null,"latency":null})").runs.isEmpty());
    // Entries that are no objects are skipped one by one, so the number and the text vanish and
    // the titled run is kept.
    const AdminEvalsReport mixed = decodeReport(R"({"evals":[1,"x",{"title":"Kept"}]})");
    ASSERT_EQ(mixed.runs.size(), 1);
    EXPECT_EQ(mixed.runs[0].title, "Kept");
    EXPECT_FALSE(mixed.latencyError);

    // Each reply has a single wrong type, at a different depth: the list itself, a run's field, a
    // figure inside a run, a latency row and the error text. One bad value anywhere among these
    // loses the whole report.
    EXPECT_TRUE(reportFails(R"({"evals":"none"})"));
    EXPECT_TRUE(reportFails(R"({"latency":{"kind":"x"}})"));
    EXPECT_TRUE(reportFails(R"({"evals":[{"question":7}]})"));
    EXPECT_TRUE(reportFails(R"({"evals":[{"sample_size":"12"}]})"));
    EXPECT_TRUE(reportFails(R"({"evals":[{"headline":{"value":"87"}}]})"));
    EXPECT_TRUE(reportFails(R"({"latency":[{"requests":"12"}]})"));
    EXPECT_TRUE(reportFails(R"({"latency":[{"first_token_p90_ms":"fast"}]})"));
    EXPECT_TRUE(reportFails(R"({"latencyError":5})"));
    EXPECT_EQ(decodeReport(R"({"latencyError":"timeout"})").latencyError, "timeout");
}

TEST(AdminEvalModels, ARunTakesItsDefaultsAndReadsEachKeyByItsRule)
{
    const AiEvalRun empty = decodeRun("{}");
    EXPECT_EQ(empty.pipeline, "");
    // A run without a method counts as a gap, so an incomplete entry is never shown as a
    // measurement.
    EXPECT_EQ(empty.method, EvalMethod::gap);
    EXPECT_EQ(empty.sortOrder, 100);
    EXPECT_EQ(empty.title, "");
    EXPECT_FALSE(empty.question);
    EXPECT_FALSE(empty.runOn);
    EXPECT_FALSE(empty.headline);
    EXPECT_TRUE(empty.metrics.isEmpty());
    EXPECT_EQ(empty.source, "");

    // These wrong types are tolerated, in contrast to the ones that fail a report: a numeric title
    // or source becomes text, and a metrics value or headline of the wrong kind is treated as
    // absent.
    const AiEvalRun run = decodeRun(R"({"pipeline":"chat","method":"eval_set","sort_order":2.9,"title":7,"metrics":"none",
        "headline":5,"breakdown":[5],"sample_size":1200.7,"cost_usd":0.4213,"model":"m","source":3,"caveat":"c"})");
    EXPECT_EQ(run.method, EvalMethod::evalSet);
    EXPECT_EQ(run.sortOrder, 2);
    EXPECT_EQ(run.title, "7");
    EXPECT_EQ(run.source, "3");
    EXPECT_TRUE(run.metrics.isEmpty());
    EXPECT_FALSE(run.headline);
    // A breakdown entry that is no object is kept as a blank figure, unlike a bad entry in the
    // list of runs, which is dropped. The count therefore still matches the reply.
    ASSERT_EQ(run.breakdown.size(), 1);
    EXPECT_EQ(run.breakdown[0].label, "");
    EXPECT_FALSE(run.breakdown[0].value);
    // The fraction is cut off, so 1200.7 gives 1200, just as 2.9 gives a sort order of 2.
    EXPECT_EQ(run.sampleSize, 1200);
    EXPECT_DOUBLE_EQ(*run.costUsd, 0.4213);
    EXPECT_EQ(run.caveat, "c");
}

// Matching is exact and case-sensitive: "evalSet", the enumerator's own spelling, is not the wire
// name and ends up as a gap like null or a number.
TEST(AdminEvalModels, MethodsParseByTheirWireNameAndEverythingElseIsAGap)
{
    const struct
    {
        Json raw;
        EvalMethod method;
    } cases[] = {
        {"verify", EvalMethod::verify},
        {"eval_set", EvalMethod::evalSet},
        {"gap", EvalMethod::gap},
        {"evalSet", EvalMethod::gap},
        {"Verify", EvalMethod::gap},
        {nullptr, EvalMethod::gap},
        {3, EvalMethod::gap},
    };
    for (const auto &entry : cases) {
        EXPECT_EQ(evalMethodParse(entry.raw), entry.method) << toJsonString(entry.raw).toStdString();
    }
    // The wire name, the text form and the label are three separate spellings of one method; only
    // the first is what the parser reads back.
    EXPECT_EQ(evalMethodWire(EvalMethod::evalSet), "eval_set");
    EXPECT_EQ(evalMethodTextForm(EvalMethod::evalSet), "EvalMethod.evalSet");
    EXPECT_EQ(evalMethodLabel(EvalMethod::verify), "Verify against the source");
    EXPECT_EQ(evalMethodLabel(EvalMethod::gap), "Not measured yet");
}

// The cases pin down how precision falls as values grow: 1.25 keeps two decimals, 87.26 becomes
// 87.3 and 12.04 becomes 12. Small dollar amounts keep four places, so 0.05 prints as $0.0500, yet
// as 0.05% with a percent unit. The dollar sign goes in front, other units behind, and a missing
// value drops its unit.
TEST(AdminEvalModels, AFigurePrintsAsTheTableShows)
{
    const QString minus(QChar(0x2212));
    const struct
    {
        std::optional<double> value;
        const char *unit;
        QString shown;
    } cases[] = {
        {std::nullopt, "%", QStringLiteral("—")},
        {1234, "", QStringLiteral("1,234")},
        {-5, "", minus + QStringLiteral("5")},
        {1234, " ms", QStringLiteral("1,234 ms")},
        {3, "$", QStringLiteral("$3")},
        {0.0123, "$", QStringLiteral("$0.0123")},
        {0.05, "$", QStringLiteral("$0.0500")},
        {0.05, "%", QStringLiteral("0.05%")},
        {0.5, "", QStringLiteral("0.5")},
        {2.5, "$", QStringLiteral("$2.5")},
        {1.25, "", QStringLiteral("1.25")},
        {87.26, "%", QStringLiteral("87.3%")},
        {12.04, "", QStringLiteral("12")},
        {-0.25, "", QStringLiteral("-0.25")},
    };
    for (const auto &entry : cases) {
        const EvalFigure figure = modelFigure(entry.value, QString::fromUtf8(entry.unit));
        // The -1 stands for a missing value in the failure message only; it takes no part in the
        // comparison.
        EXPECT_EQ(figure.display(), entry.shown) << entry.value.value_or(-1) << entry.unit;
    }
    // The whole negative takes the minus sign, the fraction the ordinary hyphen-minus.
    EXPECT_EQ(modelFigure(-5).display().front(), QChar(0x2212));
    EXPECT_EQ(modelFigure(-0.25).display().front(), QLatin1Char('-'));
    EXPECT_EQ(EvalFigure::grouped(-1234567), minus + QStringLiteral("1,234,567"));
}

TEST(AdminEvalModels, RunDatesKeepTheZoneTheirTextNamed)
{
    const AiEvalRun utc = decodeRun(R"({"run_on":"2026-11-24T23:30:00Z"})");
    ASSERT_TRUE(utc.runOn);
    EXPECT_EQ(utc.runOn->timeSpec(), Qt::UTC);
    EXPECT_EQ(utc.runOn->date(), QDate(2026, 11, 24));
    // An offset is converted to UTC and not kept: 01:30 on the 25th at +02:00 is 23:30 UTC on the
    // 24th, so the date moves back a day.
    const AiEvalRun offset = decodeRun(R"({"run_on":"2026-11-25T01:30:00+02:00"})");
    ASSERT_TRUE(offset.runOn);
    EXPECT_EQ(offset.runOn->timeSpec(), Qt::UTC);
    EXPECT_EQ(offset.runOn->date(), QDate(2026, 11, 24));
    // Text without a zone is read as local time, which keeps the written date wherever the test
    // runs.
    const AiEvalRun local = decodeRun(R"({"run_on":"2026-11-24"})");
    ASSERT_TRUE(local.runOn);
    EXPECT_EQ(local.runOn->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(local.runOn->date(), QDate(2026, 11, 24));
    // An unreadable date leaves the run undated and does not fail the decoding.
    EXPECT_FALSE(decodeRun(R"({"run_on":"soon"})").runOn);
}

TEST(AdminEvalModels, RunsGroupIntoPipelinesNewestFirstAndGapBucketsBecomeTheGapsRun)
{
    // The reply order is mixed on purpose, since grouping has to collect the runs of a pipeline
    // from anywhere in the list and fall back on that order for ties.
    const QList<AiEvalRun> runs{
        evalRun("chat", EvalMethod::verify, QDate(2026, 11, 1), 5, "chat old"),
        evalRun("notes", EvalMethod::judge, std::nullopt, 5, "notes undated"),
        evalRun("chat", EvalMethod::verify, QDate(2026, 11, 20), 5, "chat new"),
        evalRun("gaps-a", EvalMethod::gap, QDate(2026, 11, 2), 1, "first gaps"),
        evalRun("summary", EvalMethod::cost, QDate(2026, 11, 3), 1, "summary check"),
        evalRun("summary", EvalMethod::gap, QDate(2026, 11, 9), 1, "summary gaps"),
        evalRun("", EvalMethod::review, std::nullopt, 3, "unnamed"),
        evalRun("notes", EvalMethod::judge, std::nullopt, 5, "notes undated too"),
    };
    const EvalGrouping grouping = groupEvalRuns(runs);
    // The pipeline whose newest run is a gap run has no card, older checks or not; the
    // last such bucket walked is the gaps run.
    ASSERT_TRUE(grouping.gaps);
    EXPECT_EQ(grouping.gaps->title, "summary gaps");
    // Five pipeline names occur, the empty one included. The two whose newest run is a gap leave
    // the list, which makes three.
    ASSERT_EQ(grouping.pipelines.size(), 3);
    // Sort order 3 first; equal orders keep first appearance.
    EXPECT_EQ(grouping.pipelines[0].latest.title, "unnamed");
    EXPECT_EQ(grouping.pipelines[1].latest.title, "chat new");
    EXPECT_EQ(titlesOf(grouping.pipelines[1].earlier), QStringList{"chat old"});
    // Undated runs keep reply order.
    EXPECT_EQ(grouping.pipelines[2].latest.title, "notes undated");
    EXPECT_EQ(titlesOf(grouping.pipelines[2].earlier), QStringList{"notes undated too"});

    // An undated run is latest only when none of its pipeline is dated after the epoch.
    const EvalGrouping dated = groupEvalRuns(
        {evalRun("p", EvalMethod::verify, std::nullopt, 1, "undated"), evalRun("p", EvalMethod::verify, QDate(2026, 1, 1), 1, "dated")});
    EXPECT_EQ(dated.pipelines[0].latest.title, "dated");
    EXPECT_FALSE(groupEvalRuns({}).gaps);
}

TEST(AdminEvalModels, LatencyRowsReadTheirKindAndModelAndTimesPrintInSeconds)
{
    const AdminEvalsReport report = decodeReport(R"({"latency":[
        {"kind":"screen_chat","model":"claude-xyz-4-5-20261101","requests":12.9,"p50_ms":1234,"p90_ms":null},
        {"kind":" _ ","model":"claude-3-5-xyz"},
        {"kind":"x","model":"vendor/claude-ab_c-10-2"}]})");
    ASSERT_EQ(report.latency.size(), 3);
    // This is a reference into the report, so the report must stay alive and its list unchanged
    // while the row is used.
    const AiLatencyRow &chat = report.latency[0];
    EXPECT_EQ(chat.label(), "Screen chat");
    // The label drops the leading part and the trailing date, then joins the version numbers with
    // a dot: 4-5 becomes 4.5.
    EXPECT_EQ(chat.modelLabel(), "Xyz 4.5");
    EXPECT_EQ(chat.requests, 12);
    EXPECT_EQ(chat.p50Ms, 1234);
    EXPECT_FALSE(chat.p90Ms);
    // A kind made only of separators would have an empty label, so it is shown unchanged.
    EXPECT_EQ(report.latency[1].label(), " _ ");
    // Here the numbers come before the name, which does not fit the expected pattern, and the raw
    // identifier is shown instead.
    EXPECT_EQ(report.latency[1].modelLabel(), "claude-3-5-xyz");
    EXPECT_EQ(report.latency[1].requests, 0);
    EXPECT_EQ(report.latency[2].modelLabel(), "Ab_c 10.2");

    // Milliseconds become seconds with one decimal that is kept even when zero, as in 15.0 s.
    EXPECT_EQ(formatLatency(1234), "1.2 s");
    EXPECT_EQ(formatLatency(15000), "15.0 s");
    EXPECT_EQ(formatLatency(std::nullopt), "—");
}

} // namespace
