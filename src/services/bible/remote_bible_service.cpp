/*
 * Reads the files of translation packs from the device or the public bucket, and copies whole
 * packs to the device. Single reads go through fetch, which tries the local folder and then
 * fetchFromBucket; downloads call fetchFromBucket for each book or tagged file the folder lacks.
 * Both bucket reads and the existence check end in askBucket, which bounds the request in time.
 * Ids are checked before they become part of a path or URL, and "index.json" is written after the
 * books because its presence marks the pack as downloaded.
 */
#include "services/bible/remote_bible_service.h"

#include "config/build_config.h"
#include "services/backend/backend_config.h"
#include "services/backend/backend_errors.h"
#include "services/bible/bible_ids.h"
#include "services/downloads/binary_download_client.h"
#include "services/network/app_network_access.h"
#include "utils/app_paths.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

// Status 0 means no HTTP answer came; only then is the error text filled.
struct HttpResult
{
    int status = 0;
    QByteArray body;
    QString error;
};

Task<HttpResult> awaitReply(QNetworkReply *reply)
{
    // The reply can be destroyed while the coroutine is suspended. The guard is null then, and the
    // result keeps its defaults, with status 0 and an empty error.
    QPointer<QNetworkReply> guard(reply);
    co_await qCoro(reply).waitForFinished();
    HttpResult result;
    if (guard) {
        // Without an HTTP answer the attribute is invalid and converts to 0, which is how a
        // connection failure is told from an error status.
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        if (result.status == 0) {
            result.error = reply->errorString();
        }
        reply->deleteLater();
    }
    co_return result;
}

// One request to the bucket, given up (and aborted) after kFetchTimeout: none then.
Task<std::optional<HttpResult>> askBucket(QNetworkAccessManager *network, Scheduler *scheduler, QUrl url, bool headOnly)
{
    QNetworkRequest request{url};
    // Zero sets no transfer timeout on the request, so the limit is the one given to withTimeout
    // below.
    request.setTransferTimeout(0);
    QNetworkReply *reply = headOnly ? network->head(request) : network->get(request);
    QPointer<QNetworkReply> guard(reply);
    auto waiting = awaitReply(reply);
    auto bounded = withTimeout(*scheduler, RemoteBibleService::kFetchTimeout, std::move(waiting));
    std::optional<HttpResult> result = co_await bounded;
    // No result means the time ran out. The guard is tested because the reply may be gone by now;
    // aborting stops the transfer that nobody waits for any longer.
    if (!result && guard) {
        guard->abort();
    }
    co_return result;
}

// Returns the lower-case id, and callers must go on with that value rather than their argument,
// since folder names and URLs are built from it. The error message keeps the spelling that was
// passed in.
QString requirePack(const QString &packId)
{
    const QString id = packId.toLower();
    if (!BibleIds::isKnownTranslationId(id)) {
        throw ArgumentError(QStringLiteral("Unknown translation pack: ") + packId);
    }
    return id;
}

// Returns the id unchanged so that it can be used inside a path expression; unlike pack ids, book
// ids are not lower-cased.
QString requireBook(const QString &bookId)
{
    if (!BibleIds::isValidBookId(bookId)) {
        throw ArgumentError(QStringLiteral("Invalid book id: ") + bookId);
    }
    return bookId;
}

// The validator parses the bytes and drops the result, so it tests that the text is JSON, not that
// it has the shape of a book or an index.
void writeValidatedJson(const QString &path, const QString &text)
{
    FileWrites::writeValidated(
        path, text.toUtf8(), [](const QByteArray &data) { parseJson(data); }, FileWrites::kTmpSuffix);
}

// The book ids of a pack index, in index order. Each must be a plain book id: a name
// that could leave the pack folder fails the download before anything is written.
QStringList packBookIds(const QString &packId, const QString &indexText)
{
    const Json index = parseJson(indexText);
    // An index that is not an object is treated like one without a book list, and both fail just
    // below.
    const Json *books = index.is_object() ? JsonRead::optionalList(index, "books") : nullptr;
    if (!books) {
        throw FormatError(QStringLiteral("bible pack index of %1 has no book list").arg(packId));
    }
    QStringList ids;
    for (const Json &book : *books) {
        // One bad entry fails the whole index instead of being skipped, so a download can't end up
        // complete with a book silently left out.
        if (!book.is_object() || !book.contains("id") || !book["id"].is_string()) {
            throw FormatError(QStringLiteral("bible pack index of %1 has a book without an id").arg(packId));
        }
        const QString id = qs(book["id"].get_ref<const std::string &>());
        if (!BibleIds::isValidBookId(id)) {
            throw FormatError(QStringLiteral("bible pack index of %1 names an invalid book id: %2").arg(packId, id));
        }
        ids.append(id);
    }
    return ids;
}

} // namespace

RemoteBibleService &RemoteBibleService::instance()
{
    static RemoteBibleService service;
    return service;
}

RemoteBibleService::RemoteBibleService()
    : RemoteBibleService(Deps{})
{ }

RemoteBibleService::RemoteBibleService(Deps deps)
    : m_deps(std::move(deps))
{
    // Fills the scheduler and base URL here once; the other methods dereference both without a
    // check. An empty but set baseUrl counts as given and is kept.
    if (!m_deps.scheduler) {
        m_deps.scheduler = &Scheduler::system();
    }
    if (!m_deps.baseUrl) {
        m_deps.baseUrl = BuildConfig::supabaseUrl();
    }
}

// Defined here because the header only forward-declares QNetworkAccessManager, and destroying the
// unique_ptr needs the complete type.
RemoteBibleService::~RemoteBibleService() = default;

// A client passed in through Deps wins and stays owned by the caller. Otherwise one is created on
// the first request and reused, so a service that only reads local files never makes one.
QNetworkAccessManager *RemoteBibleService::network()
{
    if (m_deps.network) {
        return m_deps.network;
    }
    if (!m_ownNetwork) {
        m_ownNetwork = std::make_unique<AppNetworkAccessManager>();
    }
    return m_ownNetwork.get();
}

QString RemoteBibleService::packDir(const QString &packId)
{
    // The id is checked before it is joined to the path, and upper- and lower-case spellings reach
    // the same folder.
    return AppPaths::applicationSupport() + QStringLiteral("/bibles/") + requirePack(packId);
}

Task<QString> RemoteBibleService::taggedDir(QString packId)
{
    co_return packDir(packId) + QStringLiteral("/tagged");
}

QString RemoteBibleService::bucketUrl(const QString &packId, const QString &file) const
{
    QString base = *m_deps.baseUrl;
    // Removes every trailing slash, so the fixed path below, which starts with one, never yields a
    // double slash.
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return base + QStringLiteral("/storage/v1/object/public/bibles/translations/") + packId + QLatin1Char('/') + file;
}

Task<QString> RemoteBibleService::fetchIndexJson(QString packId)
{
    auto task = fetch(std::move(packId), QStringLiteral("index.json"));
    co_return co_await task;
}

Task<QString> RemoteBibleService::fetchBookJson(QString packId, QString bookId)
{
    // requireBook runs before the path is put together, so an invalid id fails without a file or
    // network access.
    auto task = fetch(std::move(packId), QStringLiteral("books/") + requireBook(bookId) + QStringLiteral(".json"));
    co_return co_await task;
}

Task<QString> RemoteBibleService::fetchParagraphsJson(QString packId)
{
    auto task = fetch(std::move(packId), QStringLiteral("paragraphs.json"));
    co_return co_await task;
}

Task<QString> RemoteBibleService::fetchTaggedJson(QString packId, QString bookId)
{
    auto task = fetch(std::move(packId), QStringLiteral("tagged/") + requireBook(bookId) + QStringLiteral(".json"));
    co_return co_await task;
}

Task<QString> RemoteBibleService::fetch(QString packId, QString file)
{
    const QString pack = requirePack(packId);
    QByteArray local;
    const QString path = packDir(pack) + QLatin1Char('/') + file;
    // A local file that exists but can't be read falls through to the bucket. The text is returned
    // as read, without being parsed, and a bucket answer is not saved to the device here.
    if (QFileInfo(path).isFile() && FileWrites::readAll(path, &local)) {
        co_return QString::fromUtf8(local);
    }
    auto remote = fetchFromBucket(pack, file);
    co_return co_await remote;
}

Task<QString> RemoteBibleService::fetchFromBucket(QString packId, QString file)
{
    // Without a backend the bucket does not exist: its placeholder host is never asked.
    if (!BuildConfig::isBackendUrlConfigured(*m_deps.baseUrl)) {
        throw StateError(BackendConfig::kNotConfiguredMessage);
    }
    auto asking = askBucket(network(), m_deps.scheduler, QUrl(bucketUrl(packId, file)), false);
    const std::optional<HttpResult> result = co_await asking;
    const QString what = packId + QLatin1Char('/') + file;
    // The checks go from no result in time, to no HTTP answer, to a wrong status. The first must
    // come before the others because they dereference the result.
    if (!result) {
        throw TimeoutError(QStringLiteral("bible pack fetch timed out ") + what, kFetchTimeout);
    }
    if (result->status == 0) {
        throw NetworkError(QStringLiteral("bible pack fetch failed without an answer ") + what + QStringLiteral(": ") + result->error);
    }
    // Only 200 is accepted; other success codes such as 204 fail too.
    if (result->status != 200) {
        throw BackendHttpError(
            result->status, QStringLiteral("bible pack fetch failed (") + QString::number(result->status) + QStringLiteral(") ") + what);
    }
    co_return QString::fromUtf8(result->body);
}

Task<bool> RemoteBibleService::isDownloaded(QString packId)
{
    // Checked first because packDir throws for an unknown id, while this question should be
    // answered with false.
    if (!BibleIds::isKnownTranslationId(packId.toLower())) {
        co_return false;
    }
    co_return QFileInfo(packDir(packId) + QStringLiteral("/index.json")).isFile();
}

Task<bool> RemoteBibleService::isInBucket(QString packId)
{
    if (!BibleIds::isKnownTranslationId(packId.toLower()) || !BuildConfig::isBackendUrlConfigured(*m_deps.baseUrl)) {
        co_return false;
    }
    // Asks for the headers only, so the index itself is not transferred. The id is lower-cased
    // here because bucketUrl uses what it is given.
    auto asking = askBucket(network(), m_deps.scheduler, QUrl(bucketUrl(packId.toLower(), QStringLiteral("index.json"))), true);
    const std::optional<HttpResult> result = co_await asking;
    if (!result || result->status != 200) {
        debugPrint(QStringLiteral("[RemoteBibleService] the bucket holds no pack %1 (%2)")
                .arg(packId, result ? QString::number(result->status) : QStringLiteral("no answer")));
        co_return false;
    }
    co_return true;
}

Task<> RemoteBibleService::removeDownload(QString packId)
{
    if (!BibleIds::isKnownTranslationId(packId.toLower())) {
        debugPrint(QStringLiteral("[RemoteBibleService] refusing to remove unknown pack ") + packId);
        co_return;
    }
    // The whole folder goes, "index.json" included, so a later download finds no books to skip.
    QDir dir(packDir(packId));
    if (dir.exists()) {
        dir.removeRecursively();
    }
}

Task<RemoteBibleService::BookOutcome> RemoteBibleService::downloadBook(
    QString packId, QString bookId, std::shared_ptr<int> finished, int total, Progress onProgress)
{
    try {
        const QString file = QStringLiteral("books/") + bookId + QStringLiteral(".json");
        const QString path = packDir(packId) + QLatin1Char('/') + file;
        // A book already on the device is neither fetched nor parsed again, which lets a download
        // that failed halfway continue where it stopped. It still counts as finished below.
        if (!QFileInfo(path).isFile()) {
            auto fetch = fetchFromBucket(packId, file);
            const QString text = co_await fetch;
            writeValidatedJson(path, text);
        }
        *finished += 1;
        if (onProgress) {
            // The extra step in the divisor stands for the index: with 3 books the values are
            // 0.25, 0.5 and 0.75, and download reports the final 1.
            onProgress(double(*finished) / double(total + 1));
        }
        co_return BookOutcome{};
    } catch (...) {
        // Takes in whatever was thrown above, including by the progress callback, and leaves it to
        // download to rethrow after the pool is done.
        co_return BookOutcome{std::current_exception()};
    }
}

Task<bool> RemoteBibleService::downloadTagged(QString packId, QString bookId)
{
    try {
        const QString file = QStringLiteral("tagged/") + bookId + QStringLiteral(".json");
        const QString path = packDir(packId) + QLatin1Char('/') + file;
        if (!QFileInfo(path).isFile()) {
            auto fetch = fetchFromBucket(packId, file);
            const QString text = co_await fetch;
            writeValidatedJson(path, text);
        }
        co_return true;
    } catch (...) {
        // Most packs have no tagged text; a missing or broken file never fails a download.
        co_return false;
    }
}

Task<> RemoteBibleService::download(QString packId, Progress onProgress)
{
    const QString pack = requirePack(packId);
    // Goes through fetch, so an index already on the device decides the book list, and the bucket
    // is asked only when there is none.
    auto readIndex = fetch(pack, QStringLiteral("index.json"));
    const QString indexText = co_await readIndex;
    const QStringList books = packBookIds(pack, indexText);
    const QString dir = packDir(pack);
    if (!QDir().mkpath(dir + QStringLiteral("/books"))) {
        throw StateError(QStringLiteral("cannot create ") + dir + QStringLiteral("/books"));
    }

    // Shared by all book tasks, since each needs the running total for its progress value.
    auto finished = std::make_shared<int>(0);
    const int total = int(books.size());
    std::vector<std::function<Task<BookOutcome>()>> bookTasks;
    bookTasks.reserve(books.size());
    for (const QString &book : books) {
        // The pool gets functions, not started tasks, so it decides when each request begins.
        // Captures are copies, and downloadBook takes its parameters by value, so nothing points
        // at the loop variable.
        bookTasks.push_back(
            [this, pack, book, finished, total, onProgress]() { return downloadBook(pack, book, finished, total, onProgress); });
    }
    auto runBooks = BinaryDownloadClient::runPooled(std::move(bookTasks), kPoolSize);
    const std::vector<BookOutcome> outcomes = co_await runBooks;
    // By now every book has been tried. Rethrowing here skips the index, so the pack stays
    // undownloaded while the books that did arrive remain for the next attempt.
    for (const BookOutcome &outcome : outcomes) {
        if (outcome.error) {
            std::rethrow_exception(outcome.error);
        }
    }

    QDir().mkpath(dir + QStringLiteral("/tagged"));
    std::vector<std::function<Task<bool>()>> taggedTasks;
    taggedTasks.reserve(books.size());
    for (const QString &book : books) {
        taggedTasks.push_back([this, pack, book]() { return downloadTagged(pack, book); });
    }
    auto runTagged = BinaryDownloadClient::runPooled(std::move(taggedTasks), kPoolSize);
    // The results are ignored on purpose: a book without tagged text is no error.
    co_await runTagged;

    // Last of all, so that the pack counts as downloaded only with every book in place.
    writeValidatedJson(dir + QStringLiteral("/index.json"), indexText);
    if (onProgress) {
        onProgress(1.0);
    }
}
