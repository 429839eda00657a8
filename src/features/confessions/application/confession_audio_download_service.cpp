/*
 * Downloads the narration of a confession, one MP3 per section and a second in modern wording
 * where there is one, and decides for playback which sections come from disk and which from the
 * backend's public storage. A download checks the ids, probes for the modern wording, creates the
 * folder, fetches what is missing file by file, and stores a record only if no file failed.
 * resolveQueue() uses files on disk only when that record exists, while localPathIfExists() looks
 * at the disk alone. Dependencies that are not passed in fall back to the shared store, HTTP
 * client and documents folder.
 */
#include "features/confessions/application/confession_audio_download_service.h"

#include "services/assets/asset_source.h"
#include "services/backend/supabase_client.h"
#include "services/confessions/downloaded_confession_audio_store.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/content_storage_root.h"
#include "services/network/reply_wait.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>

#include <memory>

namespace {

const QString kConfessionAudioTag = QStringLiteral("[ConfessionAudio] ");

// Ids are joined into paths and object names, so an id with a separator or dots could otherwise
// point outside its folder.
bool isPlainAudioSegment(const QString &id)
{
    return AssetSource::isSafeSegment(id);
}

// Every id of the document can name a folder, a file and an object.
bool hasPlainAudioIds(const ConfessionDocument &document, const QList<ConfessionSection> &sections)
{
    if (!isPlainAudioSegment(document.meta.id)) {
        return false;
    }
    // One unusable section id refuses the whole document, because a download that lacks a section
    // could not be recorded anyway.
    for (const ConfessionSection &section : sections) {
        if (!isPlainAudioSegment(section.id)) {
            return false;
        }
    }
    return true;
}

// The whole body in memory, each wait for more bounded by the stall limit.
Task<QByteArray> confessionAudioBody(std::shared_ptr<BinaryResponse> response, Scheduler &scheduler)
{
    QByteArray bytes;
    // The limit applies to each wait and not to the whole transfer, so a slow file that keeps
    // arriving is not cut off. The body refers to the response, which the shared pointer in this
    // coroutine keeps alive across the waits.
    BoundedBody body(*response, scheduler, BinaryDownloadClient::kStallLimit);
    while (true) {
        auto next = body.next();
        std::optional<QByteArray> chunk = co_await next;
        // The end of the body is the missing value; a chunk that is merely empty does not stop the
        // loop.
        if (!chunk) {
            break;
        }
        bytes.append(*chunk);
    }
    co_return bytes;
}

} // namespace

ConfessionAudioDownloadService &ConfessionAudioDownloadService::instance()
{
    static ConfessionAudioDownloadService service;
    return service;
}

ConfessionAudioDownloadService::ConfessionAudioDownloadService()
    : ConfessionAudioDownloadService(ConfessionAudioDownloadDeps{})
{ }

ConfessionAudioDownloadService::ConfessionAudioDownloadService(ConfessionAudioDownloadDeps deps)
    : m_deps(std::move(deps))
{ }

// Looked up at each call, so the shared instance is not touched when a store was passed in.
DownloadedConfessionAudioStore &ConfessionAudioDownloadService::store() const
{
    return m_deps.store ? *m_deps.store : DownloadedConfessionAudioStore::instance();
}

DownloadHttpClient &ConfessionAudioDownloadService::http() const
{
    return m_deps.http ? *m_deps.http : BinaryDownloadClient::client();
}

Task<std::optional<QString>> ConfessionAudioDownloadService::documents() const
{
    if (m_deps.documentsDir) {
        auto asking = m_deps.documentsDir();
        co_return co_await asking;
    }
    auto asking = currentDocumentsDir();
    co_return co_await asking;
}

// Section "s1" becomes "<folder>/s1.mp3", or "<folder>/<kModernFolder>/s1.mp3" in modern wording.
// The ids are not checked here; the callers in this class do that before using the path.
QString ConfessionAudioDownloadService::fileIn(const QString &folder, const QString &sectionId, bool modern)
{
    return folder + QLatin1Char('/') + (modern ? kModernFolder + QLatin1Char('/') : QString()) + sectionId + QStringLiteral(".mp3");
}

// Mirrors the layout on disk: document, then the modern folder if wanted, then the section's file.
// Without a backend client, or for a document id of "." or "..", the URL is empty, which
// _objectExists() answers with false.
QUrl ConfessionAudioDownloadService::objectUrl(const QString &documentId, const QString &sectionId, bool modern) const
{
    SupabaseClient *client = m_deps.backend.client();
    if (!client) {
        return {};
    }
    const QString wording = modern ? QLatin1Char('/') + kModernFolder + QLatin1Char('/') : QStringLiteral("/");
    if (isPlainAudioSegment(documentId) && isPlainAudioSegment(sectionId)) {
        return client->publicObjectUrl(kBucket, documentId + wording + sectionId + QStringLiteral(".mp3"));
    }
    // An id that is not one plain name stays one segment, its "/" percent-encoded, so that
    // it names no other object (the storage path the client forms would split it); a
    // document id of dots alone would climb out of the bucket, and has no object at all.
    if (documentId == QLatin1String(".") || documentId == QLatin1String("..")) {
        return {};
    }
    // "a/b" becomes "a%2Fb". Percent-encoded text is plain ASCII, so reading it as Latin-1 loses
    // nothing.
    const auto segment = [](const QString &id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); };
    return client->config().endpoint(QStringLiteral("/storage/v1/object/public/") + kBucket + QLatin1Char('/') + segment(documentId)
        + wording + segment(sectionId) + QStringLiteral(".mp3"));
}

// Gives one entry per section, in document order, so a position in the queue is also the position
// of its section. An entry is a file path or a URL; without a backend client it can be an empty
// string, which still keeps the place.
Task<ConfessionAudioQueue> ConfessionAudioDownloadService::resolveQueue(ConfessionDocument document, bool preferModern)
{
    auto loading = store().initialize();
    co_await loading;
    const QString id = document.meta.id;
    const std::optional<DownloadedConfessionAudio> record = store().entryFor(id);
    const QList<ConfessionSection> sections = document.sections();

    ConfessionAudioQueue queue;
    if (preferModern && !sections.isEmpty()) {
        // One wording is chosen for the whole queue. A record with modern files settles it without
        // a request; otherwise the first section's modern file stands for all of them. If the
        // record has only the ordinary wording but the probe succeeds, the modern files are not on
        // disk and the sections are given as URLs.
        if (record && record->hasModern) {
            queue.modern = true;
        } else if (m_deps.backend.isConfigured()) {
            auto probing = _objectExists(objectUrl(id, sections.first().id, true));
            queue.modern = co_await probing;
        }
    }

    // Without a record nothing on disk is looked at: files left by a download that never
    // finished are not a download.
    std::optional<QString> folder;
    if (record && isPlainAudioSegment(id)) {
        auto asking = documents();
        if (const std::optional<QString> root = co_await asking) {
            folder = *root + QLatin1Char('/') + kFolder + QLatin1Char('/') + id;
        }
    }
    queue.urls.reserve(sections.size());
    for (const ConfessionSection &section : sections) {
        if (folder && isPlainAudioSegment(section.id)) {
            const QString path = fileIn(*folder, section.id, queue.modern);
            // Decided per section: if the second of three recorded files is gone, the queue holds
            // a path, a URL and a path.
            if (QFileInfo(path).isFile()) {
                queue.urls.append(path);
                continue;
            }
        }
        queue.urls.append(objectUrl(id, section.id, queue.modern).toString());
    }
    co_return queue;
}

// An unusable id, a missing documents folder and a missing file all give the same empty answer.
Task<std::optional<QString>> ConfessionAudioDownloadService::localPathIfExists(QString documentId, QString sectionId, bool modern)
{
    if (!isPlainAudioSegment(documentId) || !isPlainAudioSegment(sectionId)) {
        co_return std::nullopt;
    }
    auto asking = documents();
    const std::optional<QString> root = co_await asking;
    if (!root) {
        co_return std::nullopt;
    }
    const QString path = fileIn(*root + QLatin1Char('/') + kFolder + QLatin1Char('/') + documentId, sectionId, modern);
    if (!QFileInfo(path).isFile()) {
        co_return std::nullopt;
    }
    co_return path;
}

// The answer is empty when there is no backend, no section, an unusable id or a failed file. A
// folder that cannot be created is different: the error from _docDir() is not caught here and
// reaches the caller.
Task<std::optional<DownloadedConfessionAudio>> ConfessionAudioDownloadService::download(
    ConfessionDocument document, qint64 downloadedAtMs, std::function<void(double)> onProgress)
{
    const QList<ConfessionSection> sections = document.sections();
    if (!m_deps.backend.isConfigured() || sections.isEmpty()) {
        co_return std::nullopt;
    }
    const QString id = document.meta.id;
    if (!hasPlainAudioIds(document, sections)) {
        debugPrint(kConfessionAudioTag + id + QStringLiteral(": an id is not a plain file name; nothing downloaded"));
        co_return std::nullopt;
    }
    bool withModern = false;
    if (document.hasModernText()) {
        // Only the first section is probed, but a yes makes every section's modern file part of
        // the download, and one that fails keeps the whole from being recorded.
        auto probing = _objectExists(objectUrl(id, sections.first().id, true));
        withModern = co_await probing;
    }
    auto making = _docDir(id, withModern);
    const QString folder = co_await making;

    // 12 sections with modern wording make 24 files, so the first one finished reports 1/24.
    const int total = int(sections.size()) * (withModern ? 2 : 1);
    int done = 0;
    int failures = 0;
    qint64 bytes = 0;
    // One file after the other; a file already there counts as downloaded.
    for (const ConfessionSection &section : sections) {
        for (int wording = 0; wording < (withModern ? 2 : 1); ++wording) {
            const bool modern = wording == 1;
            const QString file = fileIn(folder, section.id, modern);
            const QFileInfo present(file);
            // This lets another attempt after a failure fetch only the missing files. Their sizes
            // are still added, so the recorded total covers everything on disk for the document.
            if (present.isFile()) {
                bytes += present.size();
            } else {
                auto fetching = _fetch(objectUrl(id, section.id, modern), file);
                const std::optional<qint64> size = co_await fetching;
                if (size) {
                    bytes += *size;
                } else {
                    // The loop goes on after a failure, which leaves fewer files for the next
                    // attempt.
                    ++failures;
                }
            }
            // Failed files count as done too, so the progress reaches 1.0 even when the answer
            // turns out empty.
            ++done;
            if (onProgress) {
                onProgress(double(done) / double(total));
            }
        }
    }
    // With 1 of 24 files failed, the other 23 stay on disk but no record is written.
    if (failures > 0) {
        debugPrint(kConfessionAudioTag + QStringLiteral("%1: %2 of %3 files failed; not recorded").arg(id).arg(failures).arg(total));
        co_return std::nullopt;
    }
    const DownloadedConfessionAudio record{id, document.meta.title, withModern, bytes, downloadedAtMs};
    auto storing = store().put(record);
    co_await storing;
    co_return record;
}

// Files go first and the record last: if the folder cannot be removed, the error leaves the record
// in place and the deletion can be tried again. For an id that is not a plain name no folder is
// touched, and only the record is removed.
Task<> ConfessionAudioDownloadService::deleteDownload(QString documentId)
{
    // A record removed before the store has read its key would come back with that read.
    auto loading = store().initialize();
    co_await loading;
    if (isPlainAudioSegment(documentId)) {
        auto asking = documents();
        if (const std::optional<QString> root = co_await asking) {
            const QString folder = *root + QLatin1Char('/') + kFolder + QLatin1Char('/') + documentId;
            // A folder that is already gone is not an error, so a record without files can still
            // be removed.
            if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively()) {
                throw StateError(QStringLiteral("Could not delete ") + folder);
            }
        }
    }
    auto removing = store().remove(documentId);
    co_await removing;
}

// Each failure, whether a bad URL, a timeout or an exception, counts as "not there". The callers
// then go on with the ordinary wording instead of stopping.
Task<bool> ConfessionAudioDownloadService::_objectExists(QUrl url)
{
    if (!url.isValid() || url.isEmpty()) {
        co_return false;
    }
    try {
        DownloadHttpClient &client = http();
        // Aborted and released however it ends.
        BinaryResponse response(client.send("HEAD", url));
        auto waiting = ReplyWait::finished(response.reply(), client.scheduler(), BinaryDownloadClient::kExistsLimit);
        if (!co_await waiting || !ReplyWait::hasHead(response.reply())) {
            co_return false;
        }
        const int status = response.statusCode();
        // Redirects count as existing: 302 gives true, 404 gives false.
        co_return status >= 200 && status < 400;
    } catch (const std::exception &) {
        co_return false;
    }
}

// Creates the modern subfolder when needed but returns the document's own folder, because fileIn()
// adds the subfolder itself.
Task<QString> ConfessionAudioDownloadService::_docDir(QString documentId, bool modern)
{
    if (!isPlainAudioSegment(documentId)) {
        throw ArgumentError(QStringLiteral("Not a plain folder name: ") + documentId);
    }
    auto asking = documents();
    const std::optional<QString> root = co_await asking;
    if (!root) {
        throw StateError(QStringLiteral("No documents folder for confession narration"));
    }
    const QString folder = *root + QLatin1Char('/') + kFolder + QLatin1Char('/') + documentId;
    const QString needed = modern ? folder + QLatin1Char('/') + kModernFolder : folder;
    // mkpath() creates missing parents as well and succeeds when the folder is already there, so a
    // repeated download passes.
    if (!QDir().mkpath(needed)) {
        throw StateError(QStringLiteral("Could not create ") + needed);
    }
    co_return folder;
}

// Gives the number of bytes written, or nothing on failure. Exceptions end here as a log line, so
// one bad file does not break off the loop in download().
Task<std::optional<qint64>> ConfessionAudioDownloadService::_fetch(QUrl url, QString file)
{
    try {
        DownloadHttpClient &client = http();
        auto response = std::make_shared<BinaryResponse>(client.send("GET", url));
        auto waitingHead = ReplyWait::head(response->reply(), client.scheduler(), BinaryDownloadClient::kHeadLimit);
        // The status code is read only after the head has arrived. This wait has its own limit,
        // separate from the stall limit on the body.
        if (!co_await waitingHead || !ReplyWait::hasHead(response->reply())) {
            debugPrint(kConfessionAudioTag + url.toString() + QStringLiteral(": no answer"));
            co_return std::nullopt;
        }
        const int status = response->statusCode();
        // Held whole, then written in one step; another status's body is read only so that
        // the connection can serve the next file.
        auto reading = confessionAudioBody(response, client.scheduler());
        const QByteArray bytes = co_await reading;
        // Only 200 is accepted, so another success code such as 204 or 206 is not saved as a
        // narration file.
        if (status != 200) {
            debugPrint(kConfessionAudioTag + url.toString() + QStringLiteral(": HTTP %1").arg(status));
            co_return std::nullopt;
        }
        // An exception from writing is caught below and makes this a failed file, just like a
        // network error.
        FileWrites::writeValidated(file, bytes);
        co_return qint64(bytes.size());
    } catch (const std::exception &error) {
        debugPrint(kConfessionAudioTag + url.toString() + QStringLiteral(": ") + errorMessage(error));
        co_return std::nullopt;
    }
}
