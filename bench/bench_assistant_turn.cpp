// One assistant turn's costs on the UI loop: reading a streamed reply of 600 events from
// an in-process answer (the whole client path: token, request, lines, events, the finished
// reply), and the conversations store at its cap with long conversations, appending one
// message (the whole list written) and loading the stored list.

#include "bench_buffered_reply.h"
#include "bench_support.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_service.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <benchmark/benchmark.h>

namespace {

// Each event is one data line ended by the blank line that separates server-sent events. A delta
// event takes 54 bytes and the closing done event 23, so a count of 600 gives 600 × 54 + 23 =
// 32,423 bytes, the size the label reports.
QByteArray benchTurnEvents(int count)
{
    QByteArray body;
    for (int i = 0; i < count; ++i) {
        body += "data: {\"type\":\"delta\",\"text\":\"grace upon grace -- \"}\n\n";
    }
    body += "data: {\"type\":\"done\"}\n\n";
    return body;
}

// Takes the stream by value, so the coroutine's frame owns it across every suspension. It counts
// whatever the stream yields without looking at the kind, until next() gives an empty result.
Task<int> benchDrainTurn(ValueStream<AiChatStreamEvent> stream)
{
    int events = 0;
    while (co_await stream.next()) {
        ++events;
    }
    co_return events;
}

void BM_ReadStreamedReply600Events(benchmark::State &state)
{
    setLogEcho(false);
    BenchBufferedAccess access;
    access.body = benchTurnEvents(600);
    // The service is handed a pointer to a local, so the reset after the loop must run before this
    // function returns; otherwise the static hook would be left pointing at a dead object.
    SupabaseEdgeHttp::setClientForTesting(&access);
    MemorySecretStore secrets;
    SupabaseClient::Deps deps;
    deps.config = BackendConfig{QStringLiteral("http://127.0.0.1:9"), QStringLiteral("sb_publishable_bench")};
    // Only the address is stored here, so the secrets are declared ahead of the client and outlive
    // it.
    deps.secrets = &secrets;
    SupabaseClient client(deps);
    AiChatService service(&client);
    const QList<AiChatMessagePtr> history = {AiChatMessage::user(QStringLiteral("What is grace?"), Clock::system())};
    int events = 0;
    for (auto _ : state) {
        // Each pass opens a new stream and drains it fully. The counter shows the last pass's
        // count.
        events = BenchSupport::runToEnd(benchDrainTurn(service.sendStream(std::nullopt, history)));
    }
    SupabaseEdgeHttp::setClientForTesting(nullptr);
    state.counters["events"] = events;
    state.SetLabel(std::to_string(access.body.size()) + " bytes");
}
BENCHMARK(BM_ReadStreamedReply600Events)->Unit(benchmark::kMillisecond);

// 50 conversations of 40 messages: short questions and replies of about 1,200 characters.
QString benchFullStoreValue(const Clock &clock)
{
    // The sentence is 65 characters with its trailing space, so 19 copies make 1,235.
    const QString reply = QString(QStringLiteral("Grace is the unmerited favour of God shown to sinners in Christ. ")).repeated(19);
    Json list = Json::array();
    for (int c = 0; c < AiChatConversationsStore::kCap; ++c) {
        AiChatConversation conversation;
        conversation.id = QStringLiteral("chat_bench%1").arg(c);
        conversation.title = QStringLiteral("Question %1").arg(c);
        // Each conversation is one second older than the one before, so the list runs from newest
        // to oldest: c = 3 lies 3,000,000 µs back. The product is an int, which holds for c up to
        // 2,147.
        conversation.createdAtUs = clock.nowUs() - c * 1'000'000;
        conversation.updatedAtUs = conversation.createdAtUs;
        for (int m = 0; m < 20; ++m) {
            conversation.messages.append(AiChatMessage::user(QStringLiteral("What does Romans 5:%1 say about grace?").arg(m + 1), clock));
            conversation.messages.append(AiChatMessage::assistant(reply, {}, clock));
        }
        list.push_back(conversation.toJson());
    }
    return toJsonString(list);
}

void BM_AppendMessageFullStore(benchmark::State &state)
{
    setLogEcho(false);
    FakeClock clock;
    MemoryPreferenceStore prefs;
    const QString value = benchFullStoreValue(clock);
    // Must be stored before initialize(), which loads the list from these preferences.
    prefs.setString(UserSession::key(AiChatConversationsStore::kKey), value);
    AiChatConversationsStore store(AiChatConversationsStoreDeps{&prefs, &clock});
    BenchSupport::runToEnd(store.initialize());
    // The first and newest conversation, which already holds 40 messages.
    store.selectConversation(QStringLiteral("chat_bench0"));
    for (auto _ : state) {
        const AiChatMessagePtr message = AiChatMessage::user(QStringLiteral("And mercy?"), clock);
        BenchSupport::runToEnd(store.appendMessage(message));
        // Taking the message out again, untimed, brings the conversation back from 41 messages to
        // 40, so every pass writes a list of the same length.
        state.PauseTiming();
        BenchSupport::runToEnd(store.removeMessage(message));
        state.ResumeTiming();
    }
    // QString counts UTF-16 units, not bytes, hence the wording. The figure is the seeded value's,
    // before any append.
    state.SetLabel(std::to_string(value.size() / 1024) + " K units stored");
}
BENCHMARK(BM_AppendMessageFullStore)->Unit(benchmark::kMillisecond);

void BM_InitializeFullStore(benchmark::State &state)
{
    setLogEcho(false);
    FakeClock clock;
    MemoryPreferenceStore prefs;
    prefs.setString(UserSession::key(AiChatConversationsStore::kKey), benchFullStoreValue(clock));
    for (auto _ : state) {
        // A store built anew each pass has to load the whole list again; its construction and
        // destruction are timed too.
        AiChatConversationsStore store(AiChatConversationsStoreDeps{&prefs, &clock});
        BenchSupport::runToEnd(store.initialize());
        benchmark::DoNotOptimize(store.allRaw().size());
    }
}
BENCHMARK(BM_InitializeFullStore)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
