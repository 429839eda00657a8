#pragma once

// A signed-in reader over the loopback emulator, for the benchmarks that ask or stream an AI
// reply: the client, its session kept in memory, and the AI client over it. The program that
// includes this links the emulator.

#include "bench_support.h"

#include "backend_emulator.h"
#include "services/ai/ai_generation_client.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QString>

#include <algorithm>
#include <memory>

struct BenchAiBackend
{
    BenchAiBackend()
    {
        setLogEcho(false);
        emulator.start();
        SupabaseClient::Deps clientDeps;
        clientDeps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
        clientDeps.secrets = &secrets;
        client = std::make_unique<SupabaseClient>(clientDeps);
        emulator.createUser(QStringLiteral("bench@example.com"), QStringLiteral("correct horse battery"));
        BenchSupport::runToEnd(client->signInWithPassword(QStringLiteral("bench@example.com"), QStringLiteral("correct horse battery")));
        ai = std::make_unique<AiGenerationClient>(client.get());
    }

    // Every "ai-generate" call from now on streams `output` in about `deltas` pieces, then
    // ends with it; answers how many pieces were scripted. With an interval each piece is
    // sent that many milliseconds after the one before, as a model writes, so each reaches
    // the app in a turn of its own; without one they come in as few reads as the socket gives.
    int streamEveryGeneration(const Json &output, int deltas, int intervalMs = 0)
    {
        const QString text = QString::fromStdString(output.dump());
        Json events = Json::array();
        const qsizetype step = std::max<qsizetype>(1, text.size() / deltas + 1);
        for (qsizetype at = 0; at < text.size(); at += step) {
            events.push_back(Json{{"type", "delta"}, {"text", text.mid(at, step).toStdString()}});
        }
        const int pieces = int(events.size());
        events.push_back(Json{{"type", "done"}, {"output", output}});
        Json reply{{"mode", "sse"}, {"events", events}};
        if (intervalMs > 0) {
            reply["interval_ms"] = intervalMs;
        }
        emulator.scriptFunction(QStringLiteral("ai-generate"), Json{{"times", 0}, {"reply", reply}});
        return pieces;
    }

    BackendEmulator emulator;
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    std::unique_ptr<AiGenerationClient> ai;
};
