#pragma once

#include "services/network/network_errors.h"
#include "utils/scheduler.h"
#include "utils/task.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFile;

// A response whose status was not the one asked for. Its text is "HTTP " and the code,
// which screens print as they are ("Download failed: HTTP 404").
class HttpStatusException : public VellumarError
{
public:
    explicit HttpStatusException(int statusCode);
    int statusCode() const { return m_statusCode; }

private:
    int m_statusCode;
};

// The process-wide HTTP client for content bytes. A QNetworkAccessManager opens at most
// six HTTP/1.1 connections to one host, so two managers share the requests to give
// twelve per host; each request goes to the manager with fewer requests in flight.
class DownloadHttpClient
{
public:
    static constexpr int kManagers = 2;
    static constexpr std::chrono::seconds kConnectTimeout{20};

    explicit DownloadHttpClient(Scheduler *scheduler = nullptr);
    ~DownloadHttpClient();

    // Sends the request; the reply is the caller's (delete it with deleteLater).
    QNetworkReply *send(const QByteArray &verb, const QUrl &url);
    Scheduler &scheduler() const { return m_scheduler; }

private:
    std::vector<std::unique_ptr<QNetworkAccessManager>> m_managers;
    std::vector<int> m_inFlight;
    Scheduler &m_scheduler;
};

// A response with its body unread.
class BinaryResponse
{
public:
    explicit BinaryResponse(QNetworkReply *reply);
    ~BinaryResponse();
    BinaryResponse(const BinaryResponse &) = delete;
    BinaryResponse &operator=(const BinaryResponse &) = delete;

    int statusCode() const;
    QByteArray header(const QByteArray &name) const;
    // The Content-Length header, or nullopt when absent or not a number.
    std::optional<qint64> contentLength() const;
    QNetworkReply *reply() const { return m_reply; }

private:
    QPointer<QNetworkReply> m_reply;
};

// A response body read chunk by chunk, failing with "Download stalled" when no chunk
// arrives for the stall limit (counted from the start and after each chunk).
class BoundedBody
{
public:
    BoundedBody(BinaryResponse &response, Scheduler &scheduler, std::chrono::milliseconds stallLimit);

    // The next chunk, or nullopt at the end of the body. Throws TimeoutError on a stall
    // (the request is aborted) and NetworkError when the transfer breaks.
    Task<std::optional<QByteArray>> next();

private:
    BinaryResponse &m_response;
    Scheduler &m_scheduler;
    std::chrono::milliseconds m_limit;
};

// Fetches content bytes over HTTP: every download of the system goes through here.
class BinaryDownloadClient
{
public:
    static constexpr std::chrono::seconds kHeadLimit{60};
    static constexpr std::chrono::seconds kStallLimit{60};
    static constexpr std::chrono::seconds kExistsLimit{20};
    static inline const QString kStalledMessage = QStringLiteral("Download stalled");

    // The shared client, created on first use. Tests install their own.
    static DownloadHttpClient &client();
    static void setClientForTesting(DownloadHttpClient *client);

    // Sends a GET and answers the response once its head is in (at most 60 s). A status
    // other than 200 drains the body and throws HttpStatusException.
    static Task<std::shared_ptr<BinaryResponse>> openResponse(QUrl url);

    // The body of `response` bounded by the 60 s stall limit.
    static BoundedBody boundedBody(BinaryResponse &response);

    // Writes the body of `response` into `file` (open for writing) and flushes it, calling
    // `onWritten` with the bytes written so far after every chunk; throws StateError
    // "Cannot write <file>" when a write or the flush fails. Answers the bytes written.
    static Task<qint64> writeBody(
        std::shared_ptr<BinaryResponse> response, QFile *file, std::function<void(qint64 written)> onWritten = {});

    // Content-Length when positive, else `fallback` when given, else -1.
    static qint64 expectedLength(const BinaryResponse &response, std::optional<qint64> fallback = std::nullopt);

    // Downloads to `destination` through "<destination>.part"; `retries` extra attempts
    // for errors other than statuses below 500. Answers the number of bytes written.
    static Task<qint64> download(QUrl url, QString destination, int retries = 1);

    // The whole body in memory; `onActivity` is called after every chunk.
    static Task<QByteArray> readBytes(QUrl url, std::function<void()> onActivity = {});

    // True when a HEAD answers 200..399; false for any other status or any error.
    static Task<bool> exists(QUrl url);

    // Runs the tasks through at most `concurrency` workers; results in task order. The
    // first task error fails the whole run once every worker has ended.
    template<typename T>
    static Task<std::vector<T>> runPooled(std::vector<std::function<Task<T>()>> tasks, int concurrency = 6);

private:
    static Task<qint64> downloadOnce(QUrl url, QString destination);
};

namespace BinaryDownloadDetail {

template<typename T>
struct PoolState
{
    std::vector<std::function<Task<T>()>> tasks;
    std::vector<std::optional<T>> results;
    std::size_t next = 0;
    std::exception_ptr firstError;
};

template<typename T>
Task<> poolWorker(std::shared_ptr<PoolState<T>> state)
{
    // The counter needs no lock: workers only touch it between awaits on one event loop.
    while (true) {
        const std::size_t index = state->next++;
        if (index >= state->tasks.size()) {
            co_return;
        }
        try {
            auto task = state->tasks[index]();
            state->results[index] = co_await task;
        } catch (...) {
            if (!state->firstError) {
                state->firstError = std::current_exception();
            }
            co_return;
        }
    }
}

} // namespace BinaryDownloadDetail

template<typename T>
Task<std::vector<T>> BinaryDownloadClient::runPooled(std::vector<std::function<Task<T>()>> tasks, int concurrency)
{
    std::vector<T> out;
    if (tasks.empty()) {
        co_return out;
    }
    auto state = std::make_shared<BinaryDownloadDetail::PoolState<T>>();
    state->results.resize(tasks.size());
    state->tasks = std::move(tasks);
    const std::size_t workerCount = std::min<std::size_t>(std::size_t(std::max(1, concurrency)), state->tasks.size());
    std::vector<Task<>> workers;
    workers.reserve(workerCount);
    for (std::size_t i = 0; i < workerCount; ++i) {
        workers.push_back(BinaryDownloadDetail::poolWorker<T>(state));
    }
    for (auto &worker : workers) {
        co_await worker;
    }
    if (state->firstError) {
        std::rethrow_exception(state->firstError);
    }
    out.reserve(state->results.size());
    for (auto &result : state->results) {
        out.push_back(std::move(*result));
    }
    co_return out;
}
