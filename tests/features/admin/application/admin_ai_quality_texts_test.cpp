/*
 * Compares the finished texts and bar lengths of the admin AI quality cards with fixed
 * expectations. Small builders fill in only the fields a test depends on, and optional ones are
 * left empty to check how a missing figure is shown. Whole reports are parsed from JSON with a
 * fake clock. No network or event loop is involved: each check is a plain call from input to text.
 */
#include "features/admin/application/admin_ai_quality_texts.h"

#include "utils/clock.h"
#include "utils/json.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

AiEvalRun qualityRun(const QString &pipeline, EvalMethod method, std::optional<qint64> samples, std::optional<double> cost)
{
    AiEvalRun run;
    run.pipeline = pipeline;
    run.method = method;
    run.sampleSize = samples;
    run.costUsd = cost;
    return run;
}

EvalFigure qualityFigure(std::optional<double> value, std::optional<double> max = std::nullopt, const QString &unit = {})
{
    EvalFigure figure;
    figure.value = value;
    figure.max = max;
    figure.unit = unit;
    return figure;
}

AiLatencyRow latencyRow(const QString &kind, qint64 requests, std::optional<qint64> p50, std::optional<qint64> p90)
{
    AiLatencyRow row;
    row.kind = kind;
    row.model = QStringLiteral("claude-xyz-4-5");
    row.requests = requests;
    row.p50Ms = p50;
    row.p90Ms = p90;
    return row;
}

// Leaving out the day or the headline gives a run with that part unknown, which the line of
// earlier runs has to show with a placeholder.
AiEvalRun datedRun(std::optional<QDate> day, std::optional<double> headline)
{
    AiEvalRun run;
    run.method = EvalMethod::verify;
    if (day) {
        run.runOn = QDateTime(*day, QTime(9, 0), QTimeZone::utc());
    }
    if (headline) {
        run.headline = qualityFigure(headline, std::nullopt, QStringLiteral("%"));
    }
    return run;
}

AdminBillingSnapshot productionSnapshot(const char *reply)
{
    const FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC));
    return AdminBillingSnapshot::fromJson(parseJson(QByteArray(reply)), clock);
}

// Joins value and label so that a single list comparison covers the texts, their order and the
// number of tiles.
QStringList statTexts(const QList<AdminStatFigure> &stats)
{
    QStringList texts;
    for (const AdminStatFigure &stat : stats) {
        texts.append(stat.value + QLatin1Char('|') + stat.label);
    }
    return texts;
}

TEST(AdminAiQualityTexts, TheSummaryCountsTheLatestRunsOfThePipelinesOnly)
{
    const QList<AiEvalRun> runs{
        qualityRun("a", EvalMethod::verify, 1000000, 10.25),
        qualityRun("b", EvalMethod::verify, 234567, 2.35),
        qualityRun("c", EvalMethod::judge, std::nullopt, std::nullopt),
        qualityRun("d", EvalMethod::gap, 99, 99),
    };
    // The gap run counts nowhere, which leaves three pipelines and two methods, verify and judge.
    // Samples add up to 1,000,000 + 234,567, and costs to 10.25 + 2.35 = 12.60, shown as $13. The
    // run without figures still counts as a pipeline.
    EXPECT_EQ(statTexts(adminEvalSummaryTiles(runs)),
        (QStringList{"3|pipelines evaluated", "2|kinds of check", "1,234,567|model outputs checked", "$13|model cost recorded"}));
    // Only gap runs: no pipeline, no summary.
    EXPECT_TRUE(adminEvalSummaryTiles({qualityRun("d", EvalMethod::gap, 5, 1)}).isEmpty());
    EXPECT_TRUE(adminEvalSummaryTiles({}).isEmpty());
}

TEST(AdminAiQualityTexts, TheEvaluationCardDatesFootsAndListsItsEarlierRuns)
{
    // The date is read in the time zone the value itself carries. These two times lie close to
    // midnight, so a conversion between UTC and local time could move them to a neighbouring day.
    EXPECT_EQ(adminEvalDate(QDateTime(QDate(2026, 11, 24), QTime(23, 30), QTimeZone::utc())), "Nov 24, 2026");
    EXPECT_EQ(adminEvalDate(QDateTime(QDate(2026, 1, 3), QTime(0, 5), Qt::LocalTime)), "Jan 3, 2026");

    EvalPipeline pipeline;
    pipeline.latest = datedRun(QDate(2026, 11, 30), 87.3);
    EXPECT_FALSE(adminEvalEarlierLine(pipeline));
    pipeline.earlier = {datedRun(QDate(2026, 11, 24), std::nullopt), datedRun(std::nullopt, 91.0), datedRun(QDate(2026, 11, 1), 80.25),
        datedRun(QDate(2026, 10, 1), 70), datedRun(QDate(2026, 9, 1), 60)};
    // Only the first three of the five earlier runs are listed. A missing headline shows as a
    // dash, a missing date as a question mark, and 80.25 is rounded to 80.3.
    EXPECT_EQ(adminEvalEarlierLine(pipeline).value_or(QString()), "Earlier: — (Nov 24, 2026) · 91% (?) · 80.3% (Nov 1, 2026)");

    AiEvalRun bare;
    bare.source = QStringLiteral("eval log");
    EXPECT_EQ(adminEvalFooter(bare), "Source: eval log");
    // Unknown parts vanish together with their separators, but the source label stays even when
    // the source is empty.
    EXPECT_EQ(adminEvalFooter(AiEvalRun{}), "Source: ");
    AiEvalRun full = bare;
    full.model = QStringLiteral("model-x");
    full.sampleSize = 1200;
    full.costUsd = 0.4213;
    EXPECT_EQ(adminEvalFooter(full), "model-x · n = 1,200 · $0.42 model cost · Source: eval log");
}

TEST(AdminAiQualityTexts, BarsFillByTheirMaxElseByTheLargestMagnitude)
{
    const auto fractions = [](QList<EvalFigure> figures) { return adminEvalBarFractions(figures); };
    // Without a max the largest magnitude, 8, is the scale and the sign is ignored: 2/8, 8/8 and
    // 4/8.
    EXPECT_EQ(fractions({qualityFigure(2), qualityFigure(-8), qualityFigure(4)}), (QList<double>{0.25, 1, 0.5}));
    // Negative figures are written with the real minus sign, U+2212, not with a hyphen.
    EXPECT_EQ(qualityFigure(-8).display(), QString(QChar(0x2212)) + QStringLiteral("8"));
    // A figure with a max uses that as its scale: 5 of 2 is capped at 1, a max of 0 gives 0
    // instead of a division by zero, and 1 of 4 gives 0.25. A missing value has an empty bar.
    EXPECT_EQ(fractions({qualityFigure(5, 2), qualityFigure(5, 0), qualityFigure(1, 4), qualityFigure(std::nullopt)}),
        (QList<double>{1, 0, 0.25, 0}));
    EXPECT_EQ(fractions({qualityFigure(std::nullopt), qualityFigure(std::nullopt)}), (QList<double>{0, 0}));
}

TEST(AdminAiQualityTexts, TheLatencyCardShowsTheErrorOrEightRowsScaledAgainstAllOrTheEmptyLine)
{
    QList<AiLatencyRow> rows;
    for (int i = 0; i < 10; ++i) {
        // Row 8 has by far the longest time but lies outside the eight rows shown. It still sets
        // the scale, which is why every visible bar stays below 1.
        rows.append(latencyRow(QStringLiteral("kind_%1").arg(i), i, 1000, i == 8 ? 20000 : 1000 * (i + 1)));
    }
    rows[1].p90Ms.reset();
    rows[1].firstTokenP50Ms = 800;

    // The error takes the place of the rows even though there are rows to show.
    const AdminLatencyCardModel errorCard = AdminLatencyCardModel::of(rows, 24, QStringLiteral("timeout"));
    EXPECT_EQ(errorCard.title, "Response time · 24h");
    EXPECT_EQ(errorCard.message, "Response times failed to load: timeout");
    EXPECT_TRUE(errorCard.rows.isEmpty());

    const AdminLatencyCardModel card = AdminLatencyCardModel::of(rows, 168, std::nullopt);
    EXPECT_EQ(card.title, "Response time · 7d");
    EXPECT_TRUE(card.message.isEmpty());
    ASSERT_EQ(card.rows.size(), 8);
    for (const AdminLatencyRowModel &row : card.rows) {
        EXPECT_LT(row.fraction, 1.0) << row.heading.toStdString();
    }
    EXPECT_EQ(card.rows[0].heading, "Kind 0 · Xyz 4.5");
    EXPECT_EQ(card.rows[0].times, "1.0 s / 1.0 s");
    // 1,000 ms against the hidden row's 20,000 ms.
    EXPECT_DOUBLE_EQ(card.rows[0].fraction, 0.05);
    EXPECT_EQ(card.rows[1].times, "1.0 s / —");
    EXPECT_EQ(card.rows[1].fraction, 0);
    EXPECT_EQ(card.rows[1].counts, "1 requests · first word 0.8 s");
    EXPECT_EQ(card.rows[2].counts, "2 requests");

    EXPECT_EQ(AdminLatencyCardModel::of({}, 1, std::nullopt).message, "No timed requests in this window yet.");
    // With no p90 in any row there is no scale to divide by, so the bar must come out as 0.
    const AdminLatencyCardModel untimed
        = AdminLatencyCardModel::of({latencyRow(QStringLiteral("x"), 0, std::nullopt, std::nullopt)}, 1, std::nullopt);
    EXPECT_EQ(untimed.rows.value(0).fraction, 0);
}

TEST(AdminAiQualityTexts, TheProductionCardSharesTheOutcomesAndShowsTheModelVendor)
{
    const AdminAiProductionModel shares = AdminAiProductionModel::of(productionSnapshot(R"({"hours":24,"metrics":{
        "kinds":[{"kind":"a","requests":100}],
        "health":[{"kind":"a","ok":60,"cached":6,"abandoned":3,"failed":1},{"kind":"b","ok":30}]},
        "vendors":[{"id":"openai","spendUsd":9},{"id":"anthropic","spendUsd":12,"savedUsd":0.5,
            "breakdown":[{"label":"Xyz","usd":10},{"label":"Abc","usd":0.5}]}]})"));
    EXPECT_EQ(shares.title, "In production · 24h");
    // Over both kinds the outcomes add up to 70 + 30 = 100, so 6 cached are 6.0% and 3 abandoned
    // are 3.0%. The spend is the 12 of the second vendor, not the 9 of the first one listed.
    // Amounts below a dollar are shown with four decimals.
    EXPECT_EQ(statTexts(shares.stats),
        (QStringList{"100|requests", "6.0%|answered from the shared cache", "3.0%|abandoned mid-stream", "1|failed", "$12.00|model spend",
            "$0.5000|saved by the cache"}));
    EXPECT_EQ(shares.spendByModel, "Spend by model: Xyz $10.00 · Abc $0.5000");
    EXPECT_FALSE(shares.unavailable);

    const AdminAiProductionModel noHealth = AdminAiProductionModel::of(productionSnapshot(R"({"hours":720,"metrics":{},
        "vendors":[{"id":"anthropic","spendUsd":0.5,"savedUsd":0}]})"));
    // Metrics that are present but empty mean zero requests, and a share of zero is a dash.
    // Savings of 0 leave out the last tile.
    EXPECT_EQ(statTexts(noHealth.stats),
        (QStringList{"0|requests", "—|answered from the shared cache", "—|abandoned mid-stream", "0|failed", "$0.5000|model spend"}));
    EXPECT_FALSE(noHealth.spendByModel);
    EXPECT_TRUE(noHealth.kinds.isEmpty());

    const AdminAiProductionModel noMetrics
        = AdminAiProductionModel::of(productionSnapshot(R"({"hours":1,"vendors":[{"id":"anthropic","spendUsd":2}]})"));
    // Without any metrics the number of requests is unknown, so it is a dash where the report
    // above had 0, and the card adds a notice.
    EXPECT_EQ(statTexts(noMetrics.stats),
        (QStringList{"—|requests", "—|answered from the shared cache", "—|abandoned mid-stream", "0|failed", "$2.00|model spend"}));
    EXPECT_EQ(noMetrics.unavailable, "Usage figures are unavailable in this report.");
    EXPECT_TRUE(noMetrics.kinds.isEmpty());

    Json kinds = Json::array();
    for (int i = 0; i < 9; ++i) {
        kinds.push_back(Json{{"kind", "kind_" + std::to_string(i)}, {"requests", 90 - 10 * i}});
    }
    const Json reply{{"hours", 24}, {"metrics", {{"kinds", kinds}}}, {"vendors", Json::array({{{"id", "openai"}}})}};
    const FakeClock clock;
    const AdminAiProductionModel nine = AdminAiProductionModel::of(AdminBillingSnapshot::fromJson(reply, clock));
    // Nine kinds with 90 down to 10 requests are cut to six. Bars are scaled by the largest, so
    // the sixth, with 40 requests, fills 40/90.
    ASSERT_EQ(nine.kinds.size(), 6);
    EXPECT_DOUBLE_EQ(nine.kinds[0].fraction, 1.0);
    EXPECT_DOUBLE_EQ(nine.kinds[5].fraction, 40.0 / 90.0);
    // Only openai is in this report, so the spend tile is missing and four of the usual tiles
    // remain.
    EXPECT_EQ(nine.stats.size(), 4);
    EXPECT_FALSE(nine.spendByModel);
}

TEST(AdminAiQualityTexts, AReportReadsFailedWhileItHoldsAnErrorElseLoadedWithAValue)
{
    EXPECT_EQ(adminReportReading(false, false), AdminReportReading::loading);
    EXPECT_EQ(adminReportReading(false, true), AdminReportReading::loaded);
    // An error wins over a value that is held at the same time.
    EXPECT_EQ(adminReportReading(true, true), AdminReportReading::failed);
    EXPECT_EQ(adminReportReading(true, false), AdminReportReading::failed);
}

} // namespace
