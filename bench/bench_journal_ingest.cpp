// A sermon ingest's costs on the UI loop: reading a stream of 600 events (phases,
// transcript previews, 560 deltas of a 14 KB summary, a result carrying a 90-minute
// transcript) from an in-process answer through the whole client path, the partial
// reading of the summary at its full length, and a stream of equal events, which must
// reach the callback once.

#include "bench_buffered_reply.h"
#include "bench_support.h"

#include "features/journal/application/journal_ingest_stream.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"
#include "utils/log.h"

#include <benchmark/benchmark.h>

namespace {

// ingestBenchPieces() returns this many pieces whatever the length of the text, so the number of
// delta events, and of the pings mixed in between them, stays the same when the summary is edited.
constexpr int kIngestBenchDeltas = 560;

// A summary of about 14 KB with every list the ingest writes.
Json ingestBenchSummary()
{
    Json summary = Json::object();
    summary["title"] = "Born Again: Nicodemus at Night";
    summary["summary"] = ss(QStringLiteral("Jesus tells Nicodemus that no one sees the kingdom of God unless he is born again, "
                                           "and the sermon follows the new birth through the chapter. ")
                                .repeated(6));
    Json points = Json::array();
    for (int i = 0; i < 8; ++i) {
        points.push_back(
            ss(QStringLiteral("Point %1: the new birth is the work of the Spirit, not of the flesh, and it is received by faith.")
                    .arg(i + 1)));
    }
    summary["key_points"] = points;
    Json refs = Json::array();
    // Gives twelve references: John 3:1, 3:4 and so on up to 3:34.
    for (int verse = 1; verse <= 36; verse += 3) {
        refs.push_back(ss(QStringLiteral("John 3:%1").arg(verse)));
    }
    summary["scripture_references"] = refs;
    summary["themes"] = Json::array({"new birth", "faith", "eternal life", "judgement", "light"});
    summary["application"] = ss(QStringLiteral("Trust the Son whom the Father sent, and walk in the light. ").repeated(4));
    Json references = Json::array();
    // These 90 entries make up most of the summary's length. The verse wraps after 36, so i = 40
    // is John 3:5 at second 2412, and one entry in three is "quoted".
    for (int i = 0; i < 90; ++i) {
        references.push_back(Json{{"ref", ss(QStringLiteral("John 3:%1").arg(i % 36 + 1))}, {"type", i % 3 == 0 ? "quoted" : "alluded"},
            {"timestamp", 60 * i + 12},
            {"snapshot", ss(QStringLiteral("and the preacher read verse %1 slowly, pausing on each word").arg(i % 36 + 1))}});
    }
    summary["references"] = references;
    Json words = Json::array();
    // The Greek word puts non-ASCII text into the stream, so its size in bytes is larger than its
    // count of characters.
    for (int i = 0; i < 16; ++i) {
        words.push_back(Json{{"word", "ἄνωθεν"}, {"strongs", ss(QStringLiteral("G%1").arg(509 + i))}, {"gloss", "from above, again"},
            {"ref", "John 3:3"}, {"timestamp", 90 + i}});
    }
    summary["words"] = words;
    summary["main_text"] = "John 3:16";
    return summary;
}

// Cuts the text into pieces which, joined in order, give it back unchanged. The cuts fall between
// UTF-16 units and not between UTF-8 bytes, so a Greek letter is not broken into invalid bytes
// when a piece is encoded by itself.
QList<QString> ingestBenchPieces(const QString &whole)
{
    QList<QString> pieces;
    // Rounded up, so that the pieces cannot outnumber kIngestBenchDeltas: 14,100 characters give a
    // step of 26 and 543 pieces. An empty text gives a step of 0, but then the loop is not
    // entered.
    const qsizetype step = (whole.size() + kIngestBenchDeltas - 1) / kIngestBenchDeltas;
    for (qsizetype at = 0; at < whole.size(); at += step) {
        pieces.append(whole.mid(at, step));
    }
    // Rounding up can leave too few pieces (17 short in the example of 14,100 characters); empty
    // ones make up the count and add nothing to the joined text.
    while (pieces.size() < kIngestBenchDeltas) {
        pieces.append(QString());
    }
    return pieces;
}

// About 11,700 words: ninety minutes of preaching.
QString ingestBenchTranscript(bool timed)
{
    QStringList lines;
    for (int minute = 0; minute < 90; ++minute) {
        const QString words
            = QStringLiteral("Except a man be born again he cannot see the kingdom of God and that which is born of the Spirit is spirit ")
                  .repeated(5);
        // The + binds tighter than the ?:, so the untimed variant is the bare words and both
        // variants have the same 90 lines. Minutes do not roll over into hours: the line for
        // minute 75 starts with "[75:00]".
        lines.append(timed ? QStringLiteral("[%1:00] ").arg(minute) + words : words);
    }
    return lines.join(QLatin1Char('\n'));
}

// One server-sent event: a data line, then the blank line that ends the event. The JSON has to
// stay on a single line, since a raw line break inside it would end the data line early.
QByteArray ingestBenchEvent(const Json &event)
{
    return "data: " + toJsonBytes(event) + "\n\n";
}

QByteArray ingestBenchStream()
{
    const Json summary = ingestBenchSummary();
    QByteArray body;
    body += ingestBenchEvent(Json{{"type", "phase"}, {"phase", "transcript"}, {"source", "audio"}});
    for (int i = 1; i <= 10; ++i) {
        // The word count rises from 1,170 to 11,700, so no two of these events are equal, unlike
        // the events of BM_ReadEqualEvents.
        body += ingestBenchEvent(Json{{"type", "transcript"}, {"preview", "Except a man be born again"}, {"words", i * 1170}});
    }
    body += ingestBenchEvent(Json{{"type", "phase"}, {"phase", "gate"}, {"source", "audio"}});
    body += ingestBenchEvent(Json{{"type", "phase"}, {"phase", "summary"}, {"source", "audio"}});
    // The events written so far: one phase, ten previews and two more phases.
    int sent = 13;
    for (const QString &piece : ingestBenchPieces(toJsonString(summary))) {
        body += ingestBenchEvent(Json{{"type", "delta"}, {"text", ss(piece)}});
        // A delta whose number is a multiple of 22 is followed by a ping, which is counted too.
        // Counting from 13, the first ping comes after 9 deltas and the later ones after 21 more
        // each.
        if (++sent % 22 == 0) {
            body += ingestBenchEvent(Json{{"type", "ping"}});
            ++sent;
        }
    }
    while (sent < 599) {
        body += ingestBenchEvent(Json{{"type", "ping"}});
        ++sent;
    }
    // A copy, because the deltas spell out the summary without the transcripts; these travel in
    // the result event alone.
    Json output = summary;
    output["transcript"] = ss(ingestBenchTranscript(false));
    output["transcript_timed"] = ss(ingestBenchTranscript(true));
    body += ingestBenchEvent(Json{{"type", "result"}, {"status", 200}, {"body", {{"output", output}}}});
    return body;
}

// Owns a client and the in-process answer that stands in for the network. Have one alive at a
// time: the answer is installed in a place shared by the whole process, and the destructor of
// either of two would clear it for both.
struct IngestBenchClient
{
    IngestBenchClient()
    {
        SupabaseClient::Deps deps;
        deps.config = BackendConfig{QStringLiteral("http://127.0.0.1:9"), QStringLiteral("sb_publishable_bench")};
        deps.secrets = &secrets;
        client = std::make_unique<SupabaseClient>(deps);
        SupabaseEdgeHttp::setClientForTesting(&access);
    }
    // Clears the shared pointer before the members go, so it is not left pointing at a destroyed
    // access.
    ~IngestBenchClient() { SupabaseEdgeHttp::setClientForTesting(nullptr); }

    // Sends one ingest request through the client and returns how often the progress callback ran.
    // The count starts at 0 for each call, and the lambda may hold it by reference because the
    // task has finished once its reply is here.
    int read()
    {
        int callbacks = 0;
        const JournalIngestReply reply = BenchSupport::runToEnd(streamJournalIngest(
            Json{{"source", "audio"}, {"title", "Sunday"}}, QStringLiteral("sb_publishable_bench"),
            [&callbacks](const JournalIngestProgress &) { ++callbacks; }, client.get()));
        benchmark::DoNotOptimize(reply.status);
        return callbacks;
    }

    // Declared before the client, which is given a pointer to it: members are destroyed in reverse
    // order, so the store outlives the client.
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    BenchBufferedAccess access;
};

void BM_ReadIngestStream600Events(benchmark::State &state)
{
    setLogEcho(false);
    IngestBenchClient bench;
    // Built once, outside the timed loop, so the figure covers reading the stream and not writing
    // it.
    bench.access.body = ingestBenchStream();
    int callbacks = 0;
    for (auto _ : state) {
        callbacks = bench.read();
    }
    // The count of the last pass, not a sum over all passes.
    state.counters["callbacks"] = callbacks;
    state.SetLabel(std::to_string(bench.access.body.size() / 1024) + " KB streamed");
}
BENCHMARK(BM_ReadIngestStream600Events)->Unit(benchmark::kMillisecond);

// The partial reading that each delta costs, at a share of the summary (in per mille):
// the last deltas re-read nearly all of it.
void BM_ApplyPartialSummary(benchmark::State &state)
{
    const QString whole = toJsonString(ingestBenchSummary());
    // Multiplied before dividing, as 990 / 1000 would be 0 in integers. 14,000 characters at 990
    // give 13,860, a JSON text that breaks off before its closing brackets; at 1000 the text is
    // complete.
    const QString accumulated = whole.left(whole.size() * state.range(0) / 1000);
    JournalIngestProgress progress;
    for (auto _ : state) {
        // Each pass starts from the initial progress, so none builds on what the one before it has
        // read.
        progress = applyPartialSummary(JournalIngestProgress::initial(), accumulated);
        benchmark::DoNotOptimize(progress.referenceCount);
    }
    state.SetLabel(std::to_string(accumulated.toUtf8().size() / 1024) + " KB, " + std::to_string(progress.referenceCount) + " references");
}
BENCHMARK(BM_ApplyPartialSummary)->Arg(500)->Arg(990)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 600 equal transcript events: one callback.
void BM_ReadEqualEvents(benchmark::State &state)
{
    setLogEcho(false);
    IngestBenchClient bench;
    for (int i = 0; i < 600; ++i) {
        // The preview and the word count stay the same, so each event repeats the first one.
        bench.access.body += ingestBenchEvent(Json{{"type", "transcript"}, {"preview", "Except a man be born again"}, {"words", 1170}});
    }
    int callbacks = 0;
    for (auto _ : state) {
        callbacks = bench.read();
    }
    // The figure is reported, not checked: a count other than 1 shows in the output but does not
    // fail the run.
    state.counters["callbacks"] = callbacks;
}
BENCHMARK(BM_ReadEqualEvents)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
