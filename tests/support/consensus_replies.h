#pragma once

// Canned replies of the AI function "ai-generate" for commentator comparisons, shaped as
// the function streams them: "delta" pieces of the output's JSON text cut at chosen
// places, then "done" with the output; scripts for the emulator's scriptFunction; and
// the error a run of such a comparison ended with.

#include "features/bible/application/commentary/consensus_run.h"
#include "test_support.h"
#include "utils/json.h"

#include <QString>
#include <QStringList>

// A consensus of two voices: a summary, two readings, an agreement quoting voice 1, one
// quoting nobody, and a disagreement of two sides.
inline Json consensusReplyOutput()
{
    return Json::parse(R"({"summary":"Both read the shepherd as the Lord's care.",
        "voices":[{"id":1,"senses":["literal","poetic"],"reading":"The Lord tends his people."},
                  {"id":2,"senses":["typological"],"reading":"Christ the good shepherd."}],
        "agreements":[{"point":"The Lord provides.","voices":[1,2],"quotes":[{"voice":1,"text":"The Lord is my shepherd"}]},
                      {"point":"Trust in his care.","voices":[1,2]}],
        "disagreements":[{"question":"Who is the shepherd?","sides":[{"view":"Jehovah","voices":[1]},{"view":"Christ","voices":[2]}]}]})");
}

// Where consensusReplyOutput's text is cut into deltas: after the first part of the
// summary, before a reading begins, inside the first reading, before an agreement's
// voices and before a disagreement's sides.
inline QStringList consensusReplyCuts()
{
    return {QStringLiteral("\"Both read the shepherd"), QStringLiteral("\"senses\":[\"literal\",\"poetic\"],"),
        QStringLiteral("\"reading\":\"The Lord tends"), QStringLiteral("{\"point\":\"The Lord provides.\","),
        QStringLiteral("{\"question\":\"Who is the shepherd?\",")};
}

// The output's compact text as "delta" events cut after each of `cuts` (in order), then
// a "done" event with the output when `withDone`.
inline Json consensusDeltaEvents(const Json &output, const QStringList &cuts, bool withDone = true)
{
    const QString text = toJsonString(output);
    Json events = Json::array();
    qsizetype from = 0;
    for (const QString &cut : cuts) {
        const qsizetype at = text.indexOf(cut, from);
        if (at < 0) {
            continue;
        }
        const qsizetype end = at + cut.size();
        events.push_back(Json{{"type", "delta"}, {"text", ss(text.mid(from, end - from))}});
        from = end;
    }
    events.push_back(Json{{"type", "delta"}, {"text", ss(text.mid(from))}});
    if (withDone) {
        events.push_back(Json{{"type", "done"}, {"output", output}});
    }
    return events;
}

// A reply script that streams `events`, answering every matching request.
inline Json consensusStreamScript(const Json &events, const Json &match = Json::object(), const char *then = "end")
{
    return Json{{"match", match}, {"times", 0}, {"reply", {{"mode", "sse"}, {"events", events}, {"then", then}}}};
}

// A reply script that answers one JSON body with `status`, every matching request.
inline Json consensusJsonScript(int status, const Json &body, const Json &match = Json::object())
{
    return Json{{"match", match}, {"times", 0}, {"reply", {{"mode", "json"}, {"status", status}, {"body", body}}}};
}

// The message of the error `run` ended with, "<no failure>" when it succeeded, or
// "<not settled>" when it did not end within ten seconds.
inline QString consensusRunFailure(const std::shared_ptr<ConsensusRun> &run)
{
    if (!TestSupport::waitUntilReady(run->result(), std::chrono::seconds(10))) {
        return QStringLiteral("<not settled>");
    }
    try {
        TestSupport::resultOf(run->result());
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no failure>");
}
