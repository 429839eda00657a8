/*
 * Downloads the narration clips of a letter, one file per paragraph, and tells a player where to
 * find each clip. A download fetches clips in a pool and stores a record only when every clip is
 * present, and that record is what later lets playback look at the files on disk. Calls for a body
 * whose download is still running share that run. Clip paths come from one place, so file names,
 * addresses and playback order agree.
 */
#include "features/letters/application/letter_audio_download_service.h"

#include "services/backend/supabase_client.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/content_storage_root.h"
#include "services/letters/letter_collection_audio.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

const QString kLetterAudioTag = QStringLiteral("[LetterAudio] ");

bool isPlainLetterAudioName(const QString &id)
{
    return CommentaryCatalogDetail::isPlainFolderName(id);
}

// Every id of the body can name a folder or a file.
bool hasPlainLetterAudioIds(const LetterBody &body)
{
    if (!isPlainLetterAudioName(body.id)) {
        return false;
    }
    for (const LetterSection &section : body.sections) {
        // A section without paragraphs yields no clips, so its id never becomes a file name and
        // need not be checked.
        if (!section.paragraphs.isEmpty() && !isPlainLetterAudioName(section.id)) {
            return false;
        }
    }
    return true;
}

QString letterAudioBodyFolder(const QString &documents, const QString &bodyId)
{
    return documents + QLatin1Char('/') + kLetterAudioFolder + QLatin1Char('/') + bodyId;
}

} // namespace

LetterAudioDownloadService &LetterAudioDownloadService::instance()
{
    static LetterAudioDownloadService service;
    return service;
}

LetterAudioDownloadService::LetterAudioDownloadService()
    : LetterAudioDownloadService(LetterAudioDownloadDeps{})
{ }

LetterAudioDownloadService::LetterAudioDownloadService(LetterAudioDownloadDeps deps)
    : m_deps(std::move(deps))
{ }

// The store handed in with the dependencies wins; otherwise the process-wide one is used.
DownloadedLetterAudioStore &LetterAudioDownloadService::store() const
{
    return m_deps.store ? *m_deps.store : DownloadedLetterAudioStore::instance();
}

Task<std::optional<QString>> LetterAudioDownloadService::documents() const
{
    if (m_deps.documentsDir) {
        auto asking = m_deps.documentsDir();
        co_return co_await asking;
    }
    auto asking = currentDocumentsDir();
    co_return co_await asking;
}

// One clip per paragraph in reading order, numbered from 1 within each section. Body "b" with
// section "s" of two paragraphs gives "b/s.1.mp3" and "b/s.2.mp3".
QList<_Clip> LetterAudioDownloadService::clipsOf(const LetterBody &body)
{
    QList<_Clip> clips;
    for (const LetterSection &section : body.sections) {
        for (qsizetype n = 1; n <= section.paragraphs.size(); ++n) {
            clips.append(_Clip{body.id + QLatin1Char('/') + section.id + QLatin1Char('.') + QString::number(n) + QStringLiteral(".mp3")});
        }
    }
    return clips;
}

// An empty address means that there is no client or that the path was refused.
QUrl LetterAudioDownloadService::clipUrl(const _Clip &clip) const
{
    SupabaseClient *client = m_deps.backend.client();
    if (!client) {
        return {};
    }
    try {
        return client->publicObjectUrl(kBucket, clip.path);
    } catch (const std::exception &error) {
        // A dot segment would climb out of the bucket: such a clip has no address at all.
        debugPrint(kLetterAudioTag + errorMessage(error));
        return {};
    }
}

// Gives exactly one source per clip in the order of clipsOf, so a position in the result is also
// the paragraph's position. Each source is a local path or an address, and a clip with no address
// adds an empty string so that later positions do not shift.
Task<QStringList> LetterAudioDownloadService::resolveQueue(LetterBody body)
{
    auto loading = store().initialize();
    co_await loading;
    // Without a record nothing on disk is looked at: clips left by a download that never
    // finished are not a download.
    std::optional<QString> folder;
    // The ids are checked again here because they are about to become part of a local path. If
    // they fail, every clip is taken from its address.
    if (store().isDownloaded(body.id) && hasPlainLetterAudioIds(body)) {
        auto asking = documents();
        if (const std::optional<QString> root = co_await asking) {
            folder = letterAudioBodyFolder(*root, body.id);
        }
    }
    QStringList sources;
    for (const _Clip &clip : clipsOf(body)) {
        if (folder) {
            const QString path = *folder + QLatin1Char('/') + clip.file();
            // Decided clip by clip: a single file missing from a recorded download is streamed
            // while the others still play from disk.
            if (QFileInfo(path).isFile()) {
                sources.append(path);
                continue;
            }
        }
        // Fully encoded, so that an escaped "/" in an id stays one segment when read back.
        sources.append(clipUrl(clip).toString(QUrl::FullyEncoded));
    }
    co_return sources;
}

Task<std::optional<DownloadedLetterAudio>> LetterAudioDownloadService::download(
    LetterBody body, qint64 nowMs, std::function<void(double)> onProgress)
{
    // A per-letter download, a collection's and the app-wide narration run may ask for one
    // body at once; two runs would write the same clip files side by side.
    const QString id = body.id;
    // A finished run still in the map is not joined; a new one starts in its place. A caller that
    // joins gets the first caller's result, and its own nowMs and onProgress are not used.
    if (const auto running = m_running.constFind(id); running != m_running.constEnd() && !running->isReady()) {
        const SharedFuture<std::optional<DownloadedLetterAudio>> joined = *running;
        co_return co_await joined;
    }
    const SharedFuture<std::optional<DownloadedLetterAudio>> run = share(runDownload(std::move(body), nowMs, std::move(onProgress)));
    // A run that has already ended leaves nothing to join, so it is not entered.
    if (!run.isReady()) {
        m_running.insert(id, run);
    }
    try {
        std::optional<DownloadedLetterAudio> record = co_await run;
        // Remove the entry only if it is still this run. Between the end of this run and this line
        // another call may have seen it finished and entered a new one; removing that would let a
        // third call start beside it.
        if (const auto it = m_running.constFind(id); it != m_running.constEnd() && it->state() == run.state()) {
            m_running.remove(id);
        }
        co_return record;
    } catch (...) {
        // A failed run is cleared in the same way, so that the next call can try again, and the
        // error still reaches the caller.
        if (const auto it = m_running.constFind(id); it != m_running.constEnd() && it->state() == run.state()) {
            m_running.remove(id);
        }
        throw;
    }
}

// Returns nothing when there is no backend, no clip, an unusable id or a failed clip. A missing
// documents folder or one that cannot be created throws instead.
Task<std::optional<DownloadedLetterAudio>> LetterAudioDownloadService::runDownload(
    LetterBody body, qint64 nowMs, std::function<void(double)> onProgress)
{
    const QList<_Clip> clips = clipsOf(body);
    if (!m_deps.backend.isConfigured() || clips.isEmpty()) {
        co_return std::nullopt;
    }
    if (!hasPlainLetterAudioIds(body)) {
        debugPrint(kLetterAudioTag + body.id + QStringLiteral(": an id is not a plain file name; nothing downloaded"));
        co_return std::nullopt;
    }
    auto loading = store().initialize();
    co_await loading;
    auto asking = documents();
    const std::optional<QString> root = co_await asking;
    if (!root) {
        throw StateError(QStringLiteral("No documents folder for letter narration"));
    }
    const QString folder = letterAudioBodyFolder(*root, body.id);
    // mkpath also succeeds when the folder already exists, so a repeated download passes through
    // here.
    if (!QDir().mkpath(folder)) {
        throw StateError(QStringLiteral("Could not create ") + folder);
    }

    // Shared by all the clip tasks, which each hold a reference to the counter and so keep it
    // alive.
    auto done = std::make_shared<int>(0);
    const int total = int(clips.size());
    std::vector<std::function<Task<std::optional<qint64>>()>> tasks;
    tasks.reserve(clips.size());
    for (const _Clip &clip : clips) {
        // The file path and address are worked out now and captured by value, so a task does not
        // depend on the loop variable when it runs later. The service itself is captured by
        // pointer and must outlive the run.
        tasks.push_back([this, file = folder + QLatin1Char('/') + clip.file(), url = clipUrl(clip), done, total, onProgress]() {
            return clipTask(file, url, done, total, onProgress);
        });
    }
    auto pooled = BinaryDownloadClient::runPooled<std::optional<qint64>>(std::move(tasks), 6);
    const std::vector<std::optional<qint64>> sizes = co_await pooled;

    int failures = 0;
    qint64 bytes = 0;
    for (const std::optional<qint64> &size : sizes) {
        if (size) {
            bytes += *size;
        } else {
            ++failures;
        }
    }
    // One failed clip is enough to leave the body unrecorded: sizes of 100, none and 200 count one
    // failure. The files that did arrive stay in the folder, and the next attempt reuses them.
    if (failures > 0) {
        debugPrint(kLetterAudioTag + QStringLiteral("%1: %2 of %3 clips failed; not recorded").arg(body.id).arg(failures).arg(total));
        co_return std::nullopt;
    }
    // The byte total includes clips that were already on disk, not just those fetched in this run.
    const DownloadedLetterAudio record{body.id, qint64(clips.size()), bytes, nowMs};
    auto storing = store().put(record);
    co_await storing;
    co_return record;
}

Task<std::optional<qint64>> LetterAudioDownloadService::clipTask(
    QString file, QUrl url, std::shared_ptr<int> done, int total, std::function<void(double)> onProgress)
{
    std::optional<qint64> size;
    const QFileInfo present(file);
    // A file with content counts as done and is not fetched again; an empty one is fetched anew.
    if (present.isFile() && present.size() > 0) {
        size = present.size();
    } else {
        auto fetching = fetchClip(url, file);
        size = co_await fetching;
    }
    // Only the event loop touches the counter, so the shares rise one clip at a time.
    ++*done;
    // Failed clips count as finished too, so the share reaches 1 even when the download is not
    // recorded. With four clips, the second to finish reports 0.5.
    if (onProgress) {
        onProgress(double(*done) / double(total));
    }
    co_return size;
}

Task<std::optional<qint64>> LetterAudioDownloadService::fetchClip(QUrl url, QString file)
{
    // Kept apart from the caller's awaits: a try around an await inside the task's loop
    // corrupts the coroutine frame on GCC 12.
    try {
        auto downloading = BinaryDownloadClient::download(url, file);
        co_return co_await downloading;
    } catch (const std::exception &error) {
        // The error ends here as an empty result, so one bad clip does not stop the others and
        // runDownload can count it.
        debugPrint(kLetterAudioTag + url.toString() + QStringLiteral(": ") + errorMessage(error));
        co_return std::nullopt;
    }
}

Task<> LetterAudioDownloadService::deleteDownload(QString bodyId)
{
    // Uses the same store as the downloads, so an injected store is the one the deletion works on.
    auto deleting = deleteLetterNarration(bodyId, store());
    co_await deleting;
}
