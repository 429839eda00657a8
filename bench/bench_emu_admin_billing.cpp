// The local backend's admin dashboard: a snapshot counted over 10,000 stored telemetry calls
// and 2,000 logged AI requests (target: under 50 ms), and the start of a saved backend
// with 10,000 stored telemetry calls beside one with its accounts only (target: under
// 20 ms more). The calls are read at their first use, not at the start; the first
// snapshot after a restart pays for that read.

#include "bench_support.h"

#include "backend_emulator.h"
#include "emu_admin_billing.h"

#include "utils/json.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>

namespace {

// Together with the 400 devices this sets how many days the calls cover, 25 here. Above 12,000
// calls the 30-day wrap would come round, and call i + 12000 would repeat the procedure, device
// and day, and so the id, of call i.
constexpr int kTelemetryCalls = 10000;
constexpr int kAiCalls = 2000;
constexpr int kAccounts = 50;
constexpr int kDevices = 400;

// All the backends of this bench are made from these options, so a folder is written and reopened
// under the same settings apart from its path.
BackendEmulator::Options benchOptions(const QString &dataDir = {})
{
    BackendEmulator::Options options;
    options.passwordHashing = EmuPasswordHashing::Minimal;
    options.dataDir = dataDir;
    return options;
}

// Feature, Bible, Insights, devotional and Paths days of 400 installs over the last 30 days
// and the intro's run reports, as the app's reporters send them, and AI requests of the accounts.
Json storedCalls(const QStringList &userIds, qint64 nowMs, int aiCalls)
{
    Json rows = Json::array();
    // The days are counted back from the backend's own clock, in local time, so the data stays
    // recent whenever the bench is run.
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime().date();
    const char *procedures[] = {"record_feature_activity", "record_bible_activity", "record_insights_activity",
        "record_devotional_activity", "record_paths_activity", "record_onboarding_progress"};
    constexpr int kProcedures = int(std::size(procedures));
    for (int i = 0; i < kTelemetryCalls; ++i) {
        // Each block of 400 calls goes through all the devices once, and the day below moves back
        // by one with each block. Call 9999 is device-399, 24 days back.
        const std::string device = "device-" + std::to_string(i % kDevices);
        const std::string day = today.addDays(-(i / kDevices) % 30).toString(Qt::ISODate).toStdString();
        const int kind = i % kProcedures;
        const std::string procedure = procedures[kind];
        // The fields shared by the procedures. The branches below add their own to this object, so
        // p_day is present unless a branch removes it.
        Json params = {{"p_device_id", device}, {"p_day", day}, {"p_platform", "linux"}};
        if (kind == 0) {
            // The counts vary with i, so the snapshot has to add up different values and not one
            // repeated row.
            params["p_screen_opens"] = {{"reader", i % 7 + 1}, {"lexicon", i % 3}, {"topics", 2}, {"topic_quiz_tap", 1}};
            params["p_screen_ms"] = {{"reader", 60000 + i}, {"lexicon", 4000}};
        } else if (kind == 1) {
            params["p_opens"] = i % 5 + 1;
            params["p_sheet_opens"] = {{"verse", 2}, {"word", 1}};
            params["p_panel_opens"] = {{"lexicon", 1}, {"notes", 1}};
            params["p_panel_ms"] = {{"lexicon", 9000}};
            params["p_actions"] = {{"copy", 1}, {"highlight", 2}};
        } else if (kind == 2) {
            params["p_opens"] = 2;
            params["p_scope_opens"] = {{"book", 2}};
            params["p_books"] = {{"b_john", 2}};
            params["p_section_views"] = {{"terms", 3}, {"places", 1}};
            params["p_section_ms"] = {{"terms", 20000}};
        } else if (kind == 3) {
            // update() merges these fields into the shared ones, so the device, day and platform
            // set above are kept.
            params.update(Json{{"p_opens", 2}, {"p_sessions_started", 1}, {"p_sessions_completed", i % 2}, {"p_quiz_right", 1},
                {"p_quiz_wrong", 0}, {"p_max_level", 1}, {"p_streak", i % 40}, {"p_banked", i % 3 == 0}, {"p_steps_done", 1},
                {"p_plan_chapters", i % 5}, {"p_plan_books", 0}, {"p_reading_mode", "curated"}, {"p_depth", "chapter"},
                {"p_step_opens", {{"scripture", 1}, {"reflect", 1}}}, {"p_step_done", {{"scripture", 1}}},
                {"p_step_ms", {{"scripture", 80000}}}});
        } else if (kind == 4) {
            params.update(Json{{"p_opens", 1}, {"p_mode_opens", {{"trivia", 1}}}, {"p_mode_ms", {{"trivia", 90000}}},
                {"p_paths_started", 0}, {"p_paths_completed", 0}, {"p_trivia_started", 2}, {"p_trivia_completed", 1},
                {"p_trivia_chapters", 1}, {"p_trivia_answers", {{"easy", 5}, {"medium", 5}}}, {"p_trivia_right", {{"easy", 4}}},
                {"p_trivia_scopes", {{"chapter", 1}, {"gospels", 1}}}, {"p_trivia_levels", {{"easy", 1}}}, {"p_paths_done", 0},
                {"p_chapters_done", i % 20}, {"p_books_done", 0}, {"p_best_medium_run", 3}, {"p_best_hard_run", 0}, {"p_banked", false}});
        } else {
            // A run report belongs to no single day. The day is removed from the parameters here
            // and left empty in the stored row as well.
            params.erase("p_day");
            params.update(Json{{"p_slide", "appearance"}, {"p_slide_index", 1}, {"p_step", "profile"},
                {"p_status", i % 4 ? "in_progress" : "completed"}, {"p_restart", false}, {"p_skipped_tour", false},
                {"p_slide_ms", {{"appearance", 3000}}}});
        }
        const std::string user = ss(userIds[i % userIds.size()]);
        // A daily report is identified by procedure, device and day. The run report, the last
        // kind, has no day, so its call number takes that place and keeps the ids apart.
        const Json id = kind == kProcedures - 1 ? Json::array({procedure, device, i}) : Json::array({procedure, device, day});
        // Every fourth call has no user, as if sent while signed out. The calls are stamped one
        // minute apart going back from now, so 10,000 of them span just under seven days.
        rows.push_back({{"id", toJsonBytes(id).toStdString()}, {"name", procedure}, {"params", params},
            {"user_id", i % 4 == 0 ? std::string() : user}, {"device_id", device}, {"day", kind == kProcedures - 1 ? "" : day},
            {"status", nullptr}, {"at_ms", nowMs - qint64(i) * 60000}});
    }
    // The AI requests are ten minutes apart, so 2,000 of them reach back almost 14 days. Every
    // twentieth, 100 in all, has status 500, which gives the snapshot failures to count.
    for (int i = 0; i < aiCalls; ++i) {
        rows.push_back({{"id", "ai-" + std::to_string(i)}, {"name", "ai-generate"},
            {"params", {{"kind", i % 2 ? "interpretive_weight" : "summary"}}}, {"user_id", ss(userIds[i % userIds.size()])},
            {"device_id", ""}, {"day", ""}, {"status", i % 20 ? 200 : 500}, {"at_ms", nowMs - qint64(i) * 600000}});
    }
    return rows;
}

QStringList addAccounts(BackendEmulator &emu, QString *adminToken)
{
    QStringList ids;
    for (int i = 0; i < kAccounts; ++i) {
        const auto account = emu.createUser(QStringLiteral("reader%1@example.test").arg(i), QStringLiteral("password1"));
        ids.append(account.id);
        // Only the first account's token is handed out, and callers that do not need it may pass
        // null.
        if (i == 0 && adminToken) {
            *adminToken = account.accessToken;
        }
    }
    // This address has to be the one given to the first account, because the token handed back
    // above belongs to it and the snapshot is asked for with that token.
    emu.setAdmins({QStringLiteral("reader0@example.test")});
    return ids;
}

// The request is built by hand and later passed straight to handle(), so no socket or network time
// enters the figures.
HttpRequest functionCall(const BackendEmulator &emu, const QString &token, const Json &body)
{
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("/functions/v1/admin-billing");
    request.headers
        = {{"apikey", emu.publishableKey().toUtf8()}, {"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}};
    request.body = toJsonBytes(body);
    return request;
}

void BM_AdminSnapshotOverStoredCalls(benchmark::State &state)
{
    BackendEmulator emu(benchOptions());
    QString token;
    const QStringList ids = addAccounts(emu, &token);
    // Seeded after the accounts exist, because the rows refer to their ids.
    emu.seed(QStringLiteral("emu_telemetry_calls"), storedCalls(ids, emu.nowMs(), kAiCalls));
    // 720 hours are 30 days, which takes in every stored row: the days reach back 24 and the times
    // less than 14. The request is built once and sent again in each pass.
    const HttpRequest request = functionCall(emu, token, Json{{"hours", 720}});
    for (auto _ : state) {
        const HttpResponse response = emu.handle(request);
        // A refusal would be quick and give a flattering figure, so anything but 200 ends the run
        // with an error.
        if (response.status != 200) {
            state.SkipWithError("the snapshot was refused");
            return;
        }
        benchmark::DoNotOptimize(response.body.size());
    }
}
BENCHMARK(BM_AdminSnapshotOverStoredCalls)->Unit(benchmark::kMillisecond);

// A saved backend's folder: its accounts, and with `calls` 10,000 stored telemetry calls.
std::unique_ptr<QTemporaryDir> savedFolder(bool calls, QString *adminId = nullptr)
{
    // The folder is deleted together with this object, so the caller has to hold the returned
    // pointer for as long as it opens backends on it.
    auto folder = std::make_unique<QTemporaryDir>();
    // This backend lives only inside the function. It is gone before the caller opens the folder
    // again, so two backends do not share the folder at once.
    BackendEmulator emu(benchOptions(folder->path()));
    QString token;
    const QStringList ids = addAccounts(emu, &token);
    if (adminId) {
        *adminId = ids.first();
    }
    if (calls) {
        // No AI requests are stored here, so the folder with calls differs from the plain one by
        // the telemetry rows alone.
        emu.seed(QStringLiteral("emu_telemetry_calls"), storedCalls(ids, emu.nowMs(), 0));
    }
    // Any write saves what changed.
    emu.handle(functionCall(emu, token, Json{{"action", "whoami"}}));
    return folder;
}

void BM_SavedBackendStart(benchmark::State &state)
{
    // The argument chooses the folder: 0 for accounts only, 1 for accounts and stored calls. The
    // difference between the two results is the cost that the calls add to a start.
    const auto folder = savedFolder(state.range(0) != 0);
    for (auto _ : state) {
        // Only the construction on the saved folder is of interest, but the backend is also
        // destroyed at the end of each pass and that time is included.
        BackendEmulator emu(benchOptions(folder->path()));
        benchmark::DoNotOptimize(&emu);
    }
}
BENCHMARK(BM_SavedBackendStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first snapshot after a restart, which reads the 10,000 stored calls once.
void BM_FirstSnapshotAfterRestart(benchmark::State &state)
{
    QString adminId;
    const auto folder = savedFolder(true, &adminId);
    for (auto _ : state) {
        // The start, the admin list and the request are prepared with the clock stopped. A new
        // backend is needed in each pass, because one that has answered a snapshot has already
        // read the calls.
        state.PauseTiming();
        BackendEmulator emu(benchOptions(folder->path()));
        emu.setAdmins({QStringLiteral("reader0@example.test")});
        // The token given out when the folder was written is not kept, so a token is asked for
        // from the new backend by the id of the first account, the same one that is set as admin.
        const HttpRequest request = functionCall(emu, emu.accessToken(adminId), Json{{"hours", 720}});
        state.ResumeTiming();
        // With the clock running again, this call covers both the one read of the stored calls and
        // the counting over them.
        const HttpResponse response = emu.handle(request);
        if (response.status != 200) {
            state.SkipWithError("the snapshot was refused");
            return;
        }
        benchmark::DoNotOptimize(response.body.size());
    }
}
BENCHMARK(BM_FirstSnapshotAfterRestart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
