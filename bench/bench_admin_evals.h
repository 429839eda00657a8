/*
 * Builds one evals reply whose size is set by its three arguments, so the same data serves
 * decoding, grouping and drawing at different scales. Runs are dealt out to the pipelines in turn,
 * and the latency rows are independent of them.
 */
#pragma once

// An "evals" reply of a busy operator: `runs` runs spread over `pipelines` pipelines (one of
// them a gap pipeline), each with a headline, three metrics and six breakdown figures, and
// `latencyRows` timed request kinds.

#include "utils/json.h"

#include <QDate>
#include <QString>

// Needs pipelines above zero whenever runs is, because it divides by it.
inline Json benchAdminEvalsReply(int runs, int pipelines, int latencyRows)
{
    Json evals = Json::array();
    for (int r = 0; r < runs; ++r) {
        const int pipeline = r % pipelines;
        // The last pipeline is the gap one, so it appears only if runs reaches pipelines. With 40
        // runs and 8 pipelines it gets runs 7, 15, 23, 31 and 39.
        const bool gap = pipeline == pipelines - 1;
        Json metrics = Json::array();
        for (int m = 0; m < 3; ++m) {
            metrics.push_back({{"label", ss(QStringLiteral("metric %1").arg(m))}, {"value", 12.5 * m + r}, {"unit", m == 0 ? "%" : ""}});
        }
        Json breakdown = Json::array();
        // Values go from -4 to 11, so the figures include negative ones.
        for (int b = 0; b < 6; ++b) {
            breakdown.push_back({{"label", ss(QStringLiteral("failure kind %1").arg(b))}, {"value", b * 3 - 4}, {"max", 20},
                {"group", b % 2 ? "rule" : "case"}, {"note", "what is left to measure"}});
        }
        // Each run is dated a day after the one before, so the newest comes last: run 39 falls on
        // 2026-12-10.
        evals.push_back({{"pipeline", ss(QStringLiteral("pipeline_%1").arg(pipeline))}, {"method", gap ? "gap" : "verify"},
            {"sort_order", pipeline}, {"title", ss(QStringLiteral("Check of pipeline %1").arg(pipeline))},
            {"question", "Does every cited verse exist in the translation shown?"},
            {"run_on", ss(QDate(2026, 11, 1).addDays(r).toString(Qt::ISODate) + QStringLiteral("T10:00:00Z"))}, {"model", "model-x"},
            {"sample_size", 1200 + r}, {"cost_usd", 0.42 + r}, {"headline", {{"label", "verses found"}, {"value", 87.26}, {"unit", "%"}}},
            {"metrics", metrics}, {"breakdown_label", "By failure"}, {"breakdown", breakdown}, {"caveat", "A small sample."},
            {"source", "the evaluation log"}});
    }
    Json latency = Json::array();
    for (int l = 0; l < latencyRows; ++l) {
        latency.push_back(
            {{"kind", ss(QStringLiteral("request_kind_%1").arg(l))}, {"model", "claude-xyz-4-5-20261101"}, {"requests", 100 + l},
                {"p50_ms", 1200 + l * 10}, {"p90_ms", 3400 + l * 20}, {"first_token_p50_ms", 800}, {"first_token_p90_ms", 1500}});
    }
    return Json{{"evals", evals}, {"latency", latency}};
}
