#pragma once

// A test of an analysis service against the local backend: a signed-in client, the AI
// client over it, a memory preference store, and the helpers that script the function's
// replies and read what it was sent.

#include "backend_test_fixture.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"

#include <memory>

class AnalysisServiceTest : public BackendTest
{
protected:
    AnalysisServiceTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
    }

    void script(const Json &s) { emulator.scriptFunction(QStringLiteral("ai-generate"), s); }
    // One plain reply of `output`.
    void scriptOutput(const Json &output) { script(Json{{"times", 1}, {"reply", {{"mode", "json"}, {"body", {{"output", output}}}}}}); }
    // One streamed reply: each of `deltas` as a "delta" event, then "done" with `output`.
    void scriptStream(const QStringList &deltas, const Json &output)
    {
        Json events = Json::array();
        for (const QString &delta : deltas) {
            events.push_back(Json{{"type", "delta"}, {"text", ss(delta)}});
        }
        events.push_back(Json{{"type", "done"}, {"output", output}});
        script(Json{{"times", 1}, {"reply", {{"mode", "sse"}, {"events", events}}}});
    }
    int generations() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")); }
    // The body of the last request to the function.
    Json lastRequest() const
    {
        return emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")).last().bodyJson();
    }

    // The message a task failed with, "<no failure>" when it did not.
    template<typename T>
    static QString failureOf(Task<T> task)
    {
        try {
            TestSupport::runTask(std::move(task));
        } catch (const std::exception &error) {
            return errorMessage(error);
        }
        return QStringLiteral("<no failure>");
    }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
};
