/*
 * Fetches files over HTTP, to disk or into memory, with separate time limits for connecting, for
 * the response head and for a stalled body. DownloadHttpClient sends each request and spreads the
 * load over several network managers. openResponse waits for the head and lets status 200 through,
 * and BoundedBody then hands out the body chunk by chunk to writeBody or readBytes. BinaryResponse
 * owns the reply, so leaving a download early also aborts its transfer.
 */
#include "services/downloads/binary_download_client.h"

#include "services/network/app_network_access.h"
#include "services/network/reply_wait.h"
#include "utils/application_scoped.h"
#include "utils/file_writes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QPointer>

namespace {

DownloadHttpClient *g_testDownloadClient = nullptr;

const char kTimedOutProperty[] = "vellumarConnectTimedOut";

QString describe(QNetworkReply *reply)
{
    // An aborted reply reports itself as cancelled; the property marks the aborts that came from
    // the connection limit.
    if (reply->property(kTimedOutProperty).toBool()) {
        return QStringLiteral("Connection timed out");
    }
    // The URL of a content file carries no credentials; the error string names it.
    return reply->errorString();
}

[[noreturn]] void throwTransportError(QNetworkReply *reply)
{
    throw NetworkError(describe(reply));
}

} // namespace

// ---- HttpStatusException ----

HttpStatusException::HttpStatusException(int statusCode)
    : VellumarError(QStringLiteral("HTTP %1").arg(statusCode))
    , m_statusCode(statusCode)
{ }

// ---- DownloadHttpClient ----

DownloadHttpClient::DownloadHttpClient(Scheduler *scheduler)
    : m_scheduler(scheduler ? *scheduler : Scheduler::system())
{
    // Qt limits the parallel HTTP/1.1 connections to one host per manager, so several managers
    // allow more downloads side by side. m_inFlight has one counter for each, at the same index.
    for (int i = 0; i < kManagers; ++i) {
        auto manager = std::make_unique<AppNetworkAccessManager>();
        // Redirects are followed, except from https down to http.
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        m_managers.push_back(std::move(manager));
        m_inFlight.push_back(0);
    }
}

DownloadHttpClient::~DownloadHttpClient() = default;

// Picks the manager with the fewest unfinished requests, the first one on a tie: counts of 2, 1
// and 1 choose index 1.
QNetworkReply *DownloadHttpClient::send(const QByteArray &verb, const QUrl &url)
{
    std::size_t pick = 0;
    for (std::size_t i = 1; i < m_managers.size(); ++i) {
        if (m_inFlight[i] < m_inFlight[pick]) {
            pick = i;
        }
    }
    QNetworkRequest request(url);
    // HEAD goes through head(): as a custom verb the reply would wait for the body that
    // the Content-Length of the answer announces and that never comes.
    QNetworkReply *reply = verb == "HEAD" ? m_managers[pick]->head(request) : m_managers[pick]->sendCustomRequest(request, verb);
    // Balanced by the finished signal, which abort() emits too, so a cancelled download also gives
    // its place back.
    ++m_inFlight[pick];
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [this, pick] { --m_inFlight[pick]; }, Qt::SingleShotConnection);

    // The connection limit starts when a socket starts connecting, not while the request
    // waits for a free connection behind other downloads.
    auto timer = std::make_shared<Scheduler::TimerId>(0);
    Scheduler *scheduler = &m_scheduler;
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply, [reply, timer, scheduler] {
        // The signal can come again for the same reply, for instance after a redirect to another
        // host, so the earlier timer is stopped before a new one starts.
        scheduler->cancel(*timer);
        // The reply may be deleted before the timer fires; the guarded pointer is null then.
        QPointer<QNetworkReply> guard(reply);
        *timer = scheduler->schedule(kConnectTimeout, [guard] {
            if (guard && !guard->isFinished()) {
                // Set before abort(), which emits finished at once: whoever wakes up on that
                // signal already needs the property.
                guard->setProperty(kTimedOutProperty, true);
                guard->abort();
            }
        });
    });
    auto cancel = [timer, scheduler] { scheduler->cancel(*timer); };
    // Once the request is out the connection stands, and the limits for the head and the body take
    // over.
    QObject::connect(reply, &QNetworkReply::requestSent, reply, cancel);
    QObject::connect(reply, &QNetworkReply::finished, reply, cancel);
    return reply;
}

// ---- BinaryResponse ----

BinaryResponse::BinaryResponse(QNetworkReply *reply)
    : m_reply(reply)
{ }

BinaryResponse::~BinaryResponse()
{
    // Gone already when its network manager went first.
    if (!m_reply) {
        return;
    }
    // Aborting stops a transfer that nobody reads any more. deleteLater is used because this can
    // run inside one of the reply's own signals.
    if (!m_reply->isFinished()) {
        m_reply->abort();
    }
    m_reply->deleteLater();
}

int BinaryResponse::statusCode() const
{
    // Gives 0 when no status line has arrived.
    return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QByteArray BinaryResponse::header(const QByteArray &name) const
{
    return m_reply->rawHeader(name);
}

std::optional<qint64> BinaryResponse::contentLength() const
{
    if (!m_reply->hasRawHeader("Content-Length")) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = m_reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    // Text that is not a number counts as no length, but 0 and negative numbers pass, so callers
    // test the range themselves.
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// ---- BoundedBody ----

BoundedBody::BoundedBody(BinaryResponse &response, Scheduler &scheduler, std::chrono::milliseconds stallLimit)
    : m_response(response)
    , m_scheduler(scheduler)
    , m_limit(stallLimit)
{ }

// Answers the next piece of the body, or nullopt at its end. The response is held by reference and
// must outlive this object.
Task<std::optional<QByteArray>> BoundedBody::next()
{
    QNetworkReply *reply = m_response.reply();
    while (true) {
        // Asked before isFinished(), because a finished reply can still hold its last bytes.
        if (reply->bytesAvailable() > 0) {
            co_return reply->readAll();
        }
        if (reply->isFinished()) {
            // Qt reports a status such as 404 as a reply error too. Throwing for 200 alone lets
            // openResponse drain the body of a refused request to a normal end.
            if (reply->error() != QNetworkReply::NoError && m_response.statusCode() == 200) {
                throwTransportError(reply);
            }
            co_return std::nullopt;
        }
        // The limit covers one wait and starts anew on each pass, so a slow but steady download of
        // any length goes on.
        auto wait = ReplyWait::activity(reply, m_scheduler, m_limit);
        if (co_await wait == ReplyWait::Outcome::timedOut) {
            reply->abort();
            throw TimeoutError(BinaryDownloadClient::kStalledMessage, m_limit);
        }
    }
}

// ---- BinaryDownloadClient ----

DownloadHttpClient &BinaryDownloadClient::client()
{
    if (g_testDownloadClient) {
        return *g_testDownloadClient;
    }
    // Its managers go before the application does, with any download still out.
    return ApplicationScoped<DownloadHttpClient>::instance();
}

void BinaryDownloadClient::setClientForTesting(DownloadHttpClient *client)
{
    g_testDownloadClient = client;
}

BoundedBody BinaryDownloadClient::boundedBody(BinaryResponse &response)
{
    return BoundedBody(response, client().scheduler(), kStallLimit);
}

qint64 BinaryDownloadClient::expectedLength(const BinaryResponse &response, std::optional<qint64> fallback)
{
    const auto length = response.contentLength();
    // A Content-Length of 0 is treated like a missing one: the fallback is used, or -1 when there
    // is none.
    if (length && *length > 0) {
        return *length;
    }
    return fallback.value_or(-1);
}

Task<std::shared_ptr<BinaryResponse>> BinaryDownloadClient::openResponse(QUrl url)
{
    DownloadHttpClient &http = client();
    // Wrapped at once, so each of the throws below releases the reply.
    auto response = std::make_shared<BinaryResponse>(http.send("GET", url));
    QNetworkReply *reply = response->reply();
    auto waitHead = ReplyWait::head(reply, http.scheduler(), kHeadLimit);
    if (!co_await waitHead) {
        reply->abort();
        throw TimeoutError(QStringLiteral("No response within 60 seconds"), kHeadLimit);
    }
    // The wait also ends when the reply fails before any head came, for example on a refused
    // connection.
    if (!ReplyWait::hasHead(reply)) {
        throwTransportError(reply);
    }
    const int status = response->statusCode();
    if (status != 200) {
        // Drained so that the connection can be reused; what the body says is not needed.
        try {
            BoundedBody body = boundedBody(*response);
            while (true) {
                auto chunk = body.next();
                if (!co_await chunk) {
                    break;
                }
            }
        } catch (const std::exception &) { }
        // Thrown whether or not the draining worked, so the caller learns the status and not a
        // later stall.
        throw HttpStatusException(status);
    }
    co_return response;
}

Task<qint64> BinaryDownloadClient::downloadOnce(QUrl url, QString destination)
{
    auto open = openResponse(url);
    // The response is opened before the disk is touched, so an error status leaves no folder or
    // part file behind.
    std::shared_ptr<BinaryResponse> response = co_await open;
    const QString part = destination + FileWrites::kPartSuffix;
    QDir().mkpath(QFileInfo(part).absolutePath());
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw StateError(QStringLiteral("Cannot write ") + part);
    }
    qint64 count = 0;
    try {
        auto writing = writeBody(response, &file);
        count = co_await writing;
    } catch (...) {
        file.close();
        QFile::remove(part);
        throw;
    }
    // Closed before the commit, so the destination gets its name when the content is complete.
    file.close();
    FileWrites::commitSideFile(part, destination);
    co_return count;
}

// Writes at the file's current position and leaves closing or deleting it to the caller, on
// failure too. The callback gets the running total, not the size of the chunk.
Task<qint64> BinaryDownloadClient::writeBody(
    std::shared_ptr<BinaryResponse> response, QFile *file, std::function<void(qint64 written)> onWritten)
{
    qint64 written = 0;
    BoundedBody body = boundedBody(*response);
    while (true) {
        auto next = body.next();
        const std::optional<QByteArray> chunk = co_await next;
        if (!chunk) {
            break;
        }
        if (file->write(*chunk) != chunk->size()) {
            throw StateError(QStringLiteral("Cannot write ") + file->fileName());
        }
        written += chunk->size();
        if (onWritten) {
            onWritten(written);
        }
    }
    // QFile buffers its writes, so a full disk may show up only here.
    if (!file->flush()) {
        throw StateError(QStringLiteral("Cannot write ") + file->fileName());
    }
    co_return written;
}

// The first try is not counted: retries of 2 allow three attempts, each from byte 0 and without a
// pause between them. The value must be 0 or more, so that at least one attempt is made.
Task<qint64> BinaryDownloadClient::download(QUrl url, QString destination, int retries)
{
    std::exception_ptr last;
    for (int attempt = 0; attempt <= retries; ++attempt) {
        try {
            auto once = downloadOnce(url, destination);
            co_return co_await once;
        } catch (const HttpStatusException &error) {
            // A status below 500, such as 404, would hardly change on another try and ends the
            // loop; a 503 or a transport error uses up an attempt.
            if (error.statusCode() < 500) {
                throw;
            }
            last = std::current_exception();
        } catch (...) {
            last = std::current_exception();
        }
    }
    std::rethrow_exception(last);
}

Task<QByteArray> BinaryDownloadClient::readBytes(QUrl url, std::function<void()> onActivity)
{
    auto open = openResponse(url);
    std::shared_ptr<BinaryResponse> response = co_await open;
    std::vector<QByteArray> chunks;
    qsizetype total = 0;
    BoundedBody body = boundedBody(*response);
    while (true) {
        auto next = body.next();
        std::optional<QByteArray> chunk = co_await next;
        if (!chunk) {
            break;
        }
        total += chunk->size();
        chunks.push_back(std::move(*chunk));
        if (onActivity) {
            onActivity();
        }
    }
    // The chunks are joined at the end, when the total is known, so one allocation holds the whole
    // body.
    QByteArray out;
    out.reserve(total);
    for (const QByteArray &chunk : chunks) {
        out.append(chunk);
    }
    co_return out;
}

Task<bool> BinaryDownloadClient::exists(QUrl url)
{
    try {
        DownloadHttpClient &http = client();
        BinaryResponse response(http.send("HEAD", url));
        auto wait = ReplyWait::finished(response.reply(), http.scheduler(), kExistsLimit);
        // False means not confirmed: a timeout or a lost connection gives the same answer as a
        // 404.
        if (!co_await wait || !ReplyWait::hasHead(response.reply())) {
            co_return false;
        }
        const int status = response.statusCode();
        co_return status >= 200 && status <= 399;
    } catch (const std::exception &) {
        co_return false;
    }
}
