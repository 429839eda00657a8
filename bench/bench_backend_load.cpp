// The local backend under the app's sync load: 50 signed-in clients over loopback, each
// doing a sync round after the other (pull its rows changed since its cursor, upsert 20
// rows, delete 2) for 30 seconds; the backend is the program `make run` starts, keeping
// its data in a folder, held to two cores. Reported: requests per second and the p50, p99
// and slowest request. VELLUMAR_BENCH_LOAD_SECONDS shortens the run while working on it.

#include "bench_support.h"

#include "utils/json.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Sets the thread count, the number of tallies and, with one more for the starting thread, the
// size of the sign-in latch.
constexpr int kLoadClients = 50;
constexpr int kLoadUpserts = 20;
constexpr int kLoadDeletes = 2;
// At 20 upserts a round the ids repeat after 10 rounds, so from then on upserts meet ids that the
// client has sent before.
constexpr int kLoadRowPool = 200; // ids each client cycles through
constexpr int kLoadServerCores = 2;
const char *const kLoadKey = "sb_publishable_emu_local";

// The variable reads as 0 when it is unset or not a number, so those cases and negative values all
// give 30.
int loadSeconds()
{
    const int given = qEnvironmentVariableIntValue("VELLUMAR_BENCH_LOAD_SECONDS");
    return given > 0 ? given : 30;
}

// The CPUs this process may use: the backend gets the first two, the clients the rest.
std::vector<int> allowedCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    // Pid 0 asks about the calling thread. If the call fails the list stays empty, which pinTo
    // takes as "leave the affinity alone".
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &set)) {
                cpus.push_back(cpu);
            }
        }
    }
    return cpus;
}

// A `who` of 0 pins the calling thread. Threads it starts later inherit the mask, while those
// already running keep theirs.
void pinTo(const std::vector<int> &cpus, pid_t who)
{
    if (cpus.empty()) {
        return;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : cpus) {
        CPU_SET(cpu, &set);
    }
    sched_setaffinity(who, sizeof set, &set);
}

// One keep-alive HTTP/1.1 connection to the backend, blocking: a client thread's own.
class LoadConnection
{
public:
    explicit LoadConnection(quint16 port)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // Sends small writes at once; otherwise Nagle's algorithm could hold them back and its
        // delay would show up in the latencies.
        const int on = 1;
        ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~LoadConnection() { ::close(m_socket); }
    // The destructor closes the descriptor, so a copy would close the same one twice.
    LoadConnection(const LoadConnection &) = delete;
    LoadConnection &operator=(const LoadConnection &) = delete;

    // A status of 0 means that no full reply came. It equals none of the expected codes, so timed
    // counts it as an error.
    struct Reply
    {
        int status = 0;
        std::string body;
    };

    // Writes one request and blocks until its whole reply is read, so one request at most is under
    // way on a connection. Each header in `extraHeaders` must bring its own CRLF, because the
    // blank line that ends the head follows directly.
    Reply send(const char *method, const std::string &target, const std::string &bearer, const std::string &body = {},
        const std::string &extraHeaders = {})
    {
        std::string request = std::string(method) + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + kLoadKey
            + "\r\nAuthorization: Bearer " + bearer + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
            + "\r\n" + extraHeaders + "\r\n" + body;
        if (!m_connected || !writeAll(request)) {
            return {};
        }
        return readReply();
    }

private:
    bool writeAll(const std::string &bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // write to a closed connection into an error return instead of a SIGPIPE that would
            // end the process.
            const ssize_t n = ::send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += size_t(n);
        }
        return true;
    }

    bool fill()
    {
        char chunk[16384];
        const ssize_t n = ::recv(m_socket, chunk, sizeof chunk, 0);
        // 0 means the peer closed the connection, and a negative value is an error; both end the
        // reply being read.
        if (n <= 0) {
            return false;
        }
        m_buffer.append(chunk, size_t(n));
        return true;
    }

    // Reads until the blank line, then until the announced body is there. With a head of 80 bytes
    // and a length of 12 it waits for 96 bytes, takes the body from offset 84 and erases all 96,
    // so the next reply starts at the front of the buffer.
    Reply readReply()
    {
        size_t headEnd;
        while ((headEnd = m_buffer.find("\r\n\r\n")) == std::string::npos) {
            if (!fill()) {
                return {};
            }
        }
        const std::string head = m_buffer.substr(0, headEnd);
        Reply reply;
        // In "HTTP/1.1 200 OK" the first space is at 8, so the number is read from offset 9 and
        // stops at the next space.
        reply.status = std::atoi(head.c_str() + head.find(' ') + 1);
        size_t length = 0;
        const size_t field = head.find("Content-Length:");
        if (field != std::string::npos) {
            // 15 is the length of "Content-Length:", and atoll skips the space after it. Without
            // the field the length stays 0, which suits a 204.
            length = size_t(std::atoll(head.c_str() + field + 15));
        }
        while (m_buffer.size() < headEnd + 4 + length) {
            if (!fill()) {
                return {};
            }
        }
        reply.body = m_buffer.substr(headEnd + 4, length);
        m_buffer.erase(0, headEnd + 4 + length);
        return reply;
    }

    int m_socket = -1;
    bool m_connected = false;
    std::string m_buffer;
};

std::string isoNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

// Written by one client thread without a lock, and read by runSyncLoad only after that thread is
// joined.
struct LoadTally
{
    std::vector<qint64> latenciesUs;
    qint64 errors = 0;
};

// One client: signs up, waits for the others, then runs sync rounds until `stop`.
void runLoadClient(
    int index, quint16 port, std::latch &ready, const std::atomic<bool> &stop, const std::atomic<bool> &measuring, LoadTally &tally)
{
    LoadConnection connection(port);
    // There is no session yet, so the API key also serves as the bearer. The index in the address
    // gives each client its own account.
    const LoadConnection::Reply signUp = connection.send("POST", "/auth/v1/signup", kLoadKey,
        Json{{"email", "load" + std::to_string(index) + "@example.test"}, {"password", "correct horse battery"}}.dump());
    std::string token;
    std::string userId;
    if (signUp.status == 200) {
        const Json session = Json::parse(signUp.body);
        token = session["access_token"].get<std::string>();
        userId = session["user"]["id"].get<std::string>();
    } else {
        ++tally.errors;
    }
    // Counted down after a failed sign-up too; otherwise the other clients and the starting thread
    // would wait forever.
    ready.count_down();
    ready.wait();
    if (token.empty()) {
        return;
    }
    std::string cursor = "1970-01-01T00:00:00Z";
    int next = 0;
    const auto timed
        = [&](const char *method, const std::string &target, const std::string &body, const std::string &headers, int expected) {
              const auto start = Clock::now();
              const LoadConnection::Reply reply = connection.send(method, target, token, body, headers);
              const qint64 us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
              // Checked once the reply is in: a request begun in the warm-up but answered inside
              // the window counts, and one answered after the window does not.
              if (measuring) {
                  tally.latenciesUs.push_back(us);
                  if (reply.status != expected) {
                      ++tally.errors;
                  }
              }
              return reply;
          };
    // Looked at only between rounds, so a client still finishes its current pull, upsert and
    // delete after `stop` is set.
    while (!stop) {
        // Pull: this user's rows changed since the cursor.
        const LoadConnection::Reply pulled = timed("GET",
            "/rest/v1/user_synced_rows?select=id,data,updated_at,deleted_at&user_id=eq." + userId + "&collection=eq.bench"
                + "&updated_at=gt." + QUrl::toPercentEncoding(QString::fromStdString(cursor)).toStdString()
                + "&order=updated_at.asc,id.asc",
            {}, {}, 200);
        if (pulled.status == 200) {
            for (const Json &row : Json::parse(pulled.body)) {
                const auto updated = row.find("updated_at");
                if (updated != row.end() && updated->is_string()) {
                    // Compares text, which follows time order as long as the timestamps share one
                    // format and zone.
                    cursor = std::max(cursor, updated->get<std::string>());
                }
            }
        }
        // Push: 20 rows upserted, 2 deleted.
        Json rows = Json::array();
        const std::string now = isoNow();
        std::vector<std::string> ids;
        for (int i = 0; i < kLoadUpserts; ++i) {
            // `next` is already raised when the reference below uses it: the first row is
            // bookmark-0 with john_3_1. When bookmark-0 returns, `next` is 201 and the reference
            // john_3_21, so the row's data really changes.
            const std::string id = "bookmark-" + std::to_string(next++ % kLoadRowPool);
            ids.push_back(id);
            rows.push_back({{"user_id", userId}, {"collection", "bench"}, {"id", id},
                {"data", {{"ref", "john_3_" + std::to_string(next % 36)}, {"note", "Kept while the load runs."}}}, {"updated_at", now}});
        }
        timed("POST", "/rest/v1/user_synced_rows?on_conflict=user_id,collection,id", rows.dump(),
            "Prefer: resolution=merge-duplicates,return=minimal\r\n", 201);
        std::string gone;
        // Takes the first ids of the batch just upserted, in round one "bookmark-0,bookmark-1", so
        // kLoadDeletes must not exceed kLoadUpserts.
        for (int i = 0; i < kLoadDeletes; ++i) {
            gone += (i ? "," : "") + ids[size_t(i)];
        }
        timed("DELETE", "/rest/v1/user_synced_rows?user_id=eq." + userId + "&collection=eq.bench&id=in.(" + gone + ")", {}, {}, 204);
    }
}

struct LoadFigures
{
    double requestsPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double maxMs = 0;
    qint64 requests = 0;
    qint64 errors = 0;
    QString failure;
};

LoadFigures runSyncLoad()
{
    LoadFigures figures;
    // Declared before the process object and therefore destroyed after it, so the folder outlives
    // the backend that writes to it.
    QTemporaryDir root;
    const QString ready = root.filePath(QStringLiteral("ready.json"));
    const std::vector<int> cpus = allowedCpus();
    // With 8 CPUs the backend gets two and the clients six. With two or fewer none are left over,
    // and the clients share the whole list.
    const std::vector<int> serverCpus(cpus.begin(), cpus.begin() + std::min<size_t>(kLoadServerCores, cpus.size()));
    const std::vector<int> clientCpus
        = cpus.size() > serverCpus.size() ? std::vector<int>(cpus.begin() + serverCpus.size(), cpus.end()) : cpus;
    QProcess backend;
    backend.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    backend.setStandardOutputFile(QProcess::nullDevice());
    // Runs in the child before the program is executed, so 0 means the child, and the backend has
    // its mask from its first instruction.
    backend.setChildProcessModifier([serverCpus] { pinTo(serverCpus, 0); });
    // Port 0 lets the system choose a free port; the real one is read from the URL in the ready
    // file.
    backend.start(QStringLiteral(VELLUMAR_BACKEND_EMU_BINARY),
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--autoconfirm"), QStringLiteral("--data-dir"),
            root.filePath(QStringLiteral("backend")), QStringLiteral("--ready-file"), ready});
    QElapsedTimer waiting;
    waiting.start();
    // Gives up after 20 seconds, or sooner if the process has ended.
    while (!QFile::exists(ready) && waiting.elapsed() < 20000 && backend.state() != QProcess::NotRunning) {
        QThread::msleep(10);
    }
    QFile file(ready);
    if (!file.open(QIODevice::ReadOnly)) {
        figures.failure = QStringLiteral("the backend did not start");
        return figures;
    }
    const QUrl url(QString::fromStdString(parseJsonObject(file.readAll())["url"].get<std::string>()));
    const quint16 port = quint16(url.port());
    // Must come before the client threads are created, since they inherit this mask.
    pinTo(clientCpus, 0);

    std::latch signedIn(kLoadClients + 1);
    std::atomic<bool> stop = false;
    std::atomic<bool> measuring = false;
    // Sized once and never grown, because each thread holds a reference to its element.
    std::vector<LoadTally> tallies(kLoadClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kLoadClients; ++i) {
        clients.emplace_back(
            runLoadClient, i, port, std::ref(signedIn), std::cref(stop), std::cref(measuring), std::ref(tallies[size_t(i)]));
    }
    signedIn.arrive_and_wait();
    // A second of warm-up, then the measured window.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    measuring = true;
    const auto started = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(loadSeconds()));
    // Cleared before `stop`, so the clients' last rounds stay out of the figures.
    measuring = false;
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    stop = true;
    // Joined before the backend is told to end, so that the last rounds still get answers and the
    // tallies are complete when read.
    for (std::thread &client : clients) {
        client.join();
    }
    backend.terminate();
    backend.waitForFinished(10000);

    std::vector<qint64> all;
    for (const LoadTally &tally : tallies) {
        all.insert(all.end(), tally.latenciesUs.begin(), tally.latenciesUs.end());
        figures.errors += tally.errors;
    }
    if (all.empty()) {
        figures.failure = QStringLiteral("no request was answered");
        return figures;
    }
    std::sort(all.begin(), all.end());
    // Needs the sorted, non-empty list. Of 1,000 latencies, 0.99 picks index 990; the clamp keeps
    // a share near 1 inside the list. Microseconds become milliseconds.
    const auto at = [&](double share) { return double(all[std::min(all.size() - 1, size_t(share * double(all.size())))]) / 1000.0; };
    figures.requests = qint64(all.size());
    // Divides by the measured time, as the sleep may last longer than asked.
    figures.requestsPerSecond = double(all.size()) / elapsed;
    figures.p50Ms = at(0.50);
    figures.p99Ms = at(0.99);
    figures.maxMs = double(all.back()) / 1000.0;
    return figures;
}

void BM_BackendSyncLoad(benchmark::State &state)
{
    LoadFigures figures;
    for (auto _ : state) {
        figures = runSyncLoad();
    }
    if (!figures.failure.isEmpty()) {
        state.SkipWithError(figures.failure.toStdString().c_str());
        return;
    }
    state.counters["req_per_s"] = figures.requestsPerSecond;
    state.counters["p50_ms"] = figures.p50Ms;
    state.counters["p99_ms"] = figures.p99Ms;
    state.counters["max_ms"] = figures.maxMs;
    state.counters["errors"] = double(figures.errors);
    std::printf("[load] %d clients, %d s: %lld requests, %.0f requests/s, p50 %.2f ms, p99 %.2f ms, slowest %.1f ms, %lld errors "
                "(targets: >= 1,000 requests/s on %d cores, p99 < 50 ms)\n",
        kLoadClients, loadSeconds(), static_cast<long long>(figures.requests), figures.requestsPerSecond, figures.p50Ms, figures.p99Ms,
        figures.maxMs, static_cast<long long>(figures.errors), kLoadServerCores);
    std::fflush(stdout);
}

// One iteration is already a full timed run. Real time is used because this thread mostly sleeps,
// so its CPU time would say little.
BENCHMARK(BM_BackendSyncLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
