/*
 * Fetches a licensed recording through grants and turns its book-wide timing file into one JSON
 * document per chapter. Two paths share that converter: one reads the timing file into memory and
 * keeps the result per book, the other downloads the granted files, writes the documents beside
 * the chapters and then installs the book. On the download path a file that fails counts as -1
 * instead of raising an error, so the remaining files carry on. Missing timing does not stop a
 * book from being installed.
 */
#include "services/licensed_bible/licensed_audio_timings.h"

#include "services/bible/bible_json_service.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/json_decode.h"
#include "utils/log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

LicensedAudioTimings &LicensedAudioTimings::instance()
{
    static LicensedAudioTimings timings;
    return timings;
}

// Only a reference is kept, so a service passed in must outlive this object.
LicensedAudioTimings::LicensedAudioTimings(LicensedBibleAudioService *service)
    : m_service(service ? *service : LicensedBibleAudioService::instance())
{ }

// A text that does not parse or has another format gives an empty map. Damage further down is
// contained: a bad chapter or verse triple is dropped and the rest is kept.
QMap<int, QString> LicensedAudioTimings::licensedTimingSidecars(const QByteArray &text, const QString &bookId, const QString &translationId)
{
    QMap<int, QString> sidecars;
    Json document;
    try {
        document = parseJson(text);
    } catch (...) {
        return sidecars;
    }
    if (!document.is_object() || document.value("format", Json()) != Json("licensed-audio-timing-v1")) {
        return sidecars;
    }
    const auto chapters = document.find("chapters");
    if (chapters == document.end() || !chapters->is_object()) {
        return sidecars;
    }
    for (const auto &[key, value] : chapters->items()) {
        bool ok = false;
        // Chapter numbers arrive as object keys, hence as strings: "12" becomes 12, while "intro"
        // is skipped.
        const int chapter = qs(key).toInt(&ok);
        if (!ok || !value.is_object()) {
            continue;
        }
        Json verses = Json::array();
        if (const auto list = value.find("verses"); list != value.end() && list->is_array()) {
            for (const Json &triple : *list) {
                if (!triple.is_array() || triple.size() != 3 || !triple[0].is_number_integer() || !triple[1].is_number_integer()
                    || !triple[2].is_number_integer()) {
                    continue;
                }
                // A triple is verse, start, end: [3, 1200, 4500] becomes v 3, startMs 1200, endMs
                // 4500.
                verses.push_back(Json{{"v", triple[0]}, {"startMs", triple[1]}, {"endMs", triple[2]}});
            }
        }
        // A chapter without a usable triple gets no document. This also guarantees that
        // verses.back() below has an element.
        if (verses.empty()) {
            continue;
        }
        const auto duration = value.find("durationMs");
        Json sidecar = Json::object();
        sidecar["format"] = "bible-verse-timing-v1";
        sidecar["translation"] = ss(translationId);
        sidecar["book"] = ss(bookId);
        sidecar["chapter"] = chapter;
        // Without an integer duration, the end of the last kept verse stands in for the chapter's
        // length.
        sidecar["durationMs"] = duration != value.end() && duration->is_number_integer() ? *duration : verses.back()["endMs"];
        sidecar["verses"] = verses;
        sidecars.insert(chapter, toJsonString(sidecar));
    }
    return sidecars;
}

Task<std::optional<QString>> LicensedAudioTimings::chapterRaw(QString translationId, QString bookId, int chapter)
{
    // "ESV" and "esv" share one entry; the book id is used as given.
    const QString key = translationId.toLower() + QLatin1Char('/') + bookId;
    if (const auto cached = m_books.constFind(key); cached != m_books.constEnd()) {
        // A cached book is answered without a new grant, even when it lacks this chapter.
        co_return cached->contains(chapter) ? std::optional<QString>(cached->value(chapter)) : std::nullopt;
    }
    auto granting = m_service.bookGrant(translationId, bookId, false);
    const auto grant = co_await granting;
    if (!grant || !grant->timing) {
        co_return std::nullopt;
    }
    QMap<int, QString> sidecars;
    try {
        auto reading = BinaryDownloadClient::readBytes(QUrl(grant->timing->url));
        const QByteArray bytes = co_await reading;
        // Called for its check alone, as the result is not used; an error thrown here ends in the
        // null answer below.
        decodeUtf8Strictly(bytes, QStringLiteral("timing file"));
        sidecars = licensedTimingSidecars(bytes, bookId, translationId.toLower());
    } catch (...) {
        co_return std::nullopt;
    }
    // Reached only after a successful read, so a missing grant or failed download is tried again
    // on the next call. A file that was read but did not qualify is remembered as an empty map.
    m_books.insert(key, sidecars);
    co_return sidecars.contains(chapter) ? std::optional<QString>(sidecars.value(chapter)) : std::nullopt;
}

namespace {

// The SHA-256 of a file on disk in lower-case hex; empty when it cannot be read.
QString licensedFileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashes from the open device, so a long recording need not be held in memory as a whole.
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

// An error text without the grant's address, which is a credential while it runs.
QString withoutGrantUrl(QString message, const QString &url)
{
    const QUrl parsed(url);
    // An error text may quote the address as given, normalised or percent-encoded, so each
    // spelling is replaced.
    for (const QString &form : {url, parsed.toString(), parsed.toDisplayString(), QString::fromUtf8(parsed.toEncoded())}) {
        // Replacing an empty string would insert the substitute around every character of the
        // message.
        if (!form.isEmpty()) {
            message.replace(form, QStringLiteral("the granted file"));
        }
    }
    return message;
}

// One granted file at `path`: kept when it is already there at its size, else downloaded
// beside it, checked against its digest and only then moved into place, so that no
// unchecked file ever stands at `path`. Answers the bytes on disk, or -1.
Task<qint64> fetchGranted(LicensedAudioFile file, QString path, bool force)
{
    try {
        const QFileInfo existing(path);
        if (!force && existing.isFile() && existing.size() == file.bytes) {
            co_return file.bytes;
        }
        const QString side = path + FileWrites::kTmpSuffix;
        auto download = BinaryDownloadClient::download(QUrl(file.url), side, 1);
        const qint64 written = co_await download;
        // Set before the throw, so the handler can tell a wrong digest from a failed commit
        // without relying on the exception's type.
        bool digestFailed = false;
        try {
            FileWrites::commitSideFile(side, path, [&](const QString &downloaded) {
                if (licensedFileDigest(downloaded) != file.sha256) {
                    digestFailed = true;
                    throw StateError(QStringLiteral("checksum mismatch"));
                }
            });
        } catch (...) {
            // Other failures go to the outer handler, which removes the side file and logs them.
            if (!digestFailed) {
                throw;
            }
        }
        if (digestFailed) {
            // What stood there had the wrong size: it is no good either.
            QFile::remove(path);
            debugPrint(QStringLiteral("Licensed audio ") + path + QStringLiteral(" failed its checksum"));
            co_return -1;
        }
        co_return written;
    } catch (const std::exception &error) {
        QFile::remove(path + FileWrites::kTmpSuffix);
        debugPrint(QStringLiteral("Licensed audio ") + path + QStringLiteral(" failed: ") + withoutGrantUrl(errorMessage(error), file.url));
    }
    co_return -1;
}

Task<qint64> fetchCountedChapter(
    LicensedAudioFile file, QString path, std::shared_ptr<int> finished, int count, std::function<void(double)> progress)
{
    auto fetching = fetchGranted(file, path, false);
    const qint64 bytes = co_await fetching;
    // Counts failed chapters too, so progress reaches 1.0 either way: with four chapters each adds
    // 0.25. The increment is unsynchronised, so the chapter tasks must not run it on several
    // threads at once.
    ++*finished;
    if (progress) {
        progress(double(*finished) / double(count));
    }
    co_return bytes;
}

// Asks only Bibles that are already loaded, first the recording's own translation, then "kjv", and
// falls back to the bare book id.
QString bookNameFor(const QString &translationId, const QString &bookId)
{
    BibleJsonService &text = BibleJsonService::instance();
    for (const QString &id : {translationId, QStringLiteral("kjv")}) {
        if (text.isBibleLoaded(id)) {
            if (const auto book = text.getBookMeta(bookId, id)) {
                return book->name;
            }
        }
    }
    return bookId;
}

Task<> storeTiming(LicensedAudioFile file, QString translationId, QString bookId, QString folder)
{
    const QString bundle = folder + QStringLiteral("/timing.bundle");
    try {
        // Forced, so that a leftover bundle of the same size is not accepted without a fresh
        // download and digest check.
        auto fetching = fetchGranted(file, bundle, true);
        if (co_await fetching >= 0) {
            QByteArray bytes;
            if (!FileWrites::readAll(bundle, &bytes)) {
                throw StateError(QStringLiteral("cannot read ") + bundle);
            }
            const auto sidecars = LicensedAudioTimings::licensedTimingSidecars(bytes, bookId, translationId);
            for (auto it = sidecars.constBegin(); it != sidecars.constEnd(); ++it) {
                FileWrites::writeValidated(
                    folder + QLatin1Char('/') + QString::number(it.key()) + QStringLiteral(".timing.json"), it.value().toUtf8());
            }
        }
    } catch (const std::exception &error) {
        // The error stops here, so the caller still installs the audio when its timing cannot be
        // stored.
        debugPrint(QStringLiteral("Licensed audio timing for ") + bookId + QStringLiteral(" failed: ") + errorMessage(error));
    }
    QFile::remove(bundle);
}

} // namespace

Task<int> downloadLicensedAudioBook(
    BibleAudioCatalogEntry entry, QString bookId, std::function<void(double)> progress, LicensedBibleAudioService *service)
{
    LicensedBibleAudioService &licensed = service ? *service : LicensedBibleAudioService::instance();
    auto granting = licensed.bookGrant(entry.translation, bookId, true);
    const auto grant = co_await granting;
    if (!grant) {
        co_return 0;
    }
    const auto folder = BibleAudioStorageService::bookDir(entry.translation, bookId);
    const auto credits = BibleAudioStorageService::creditsPath(entry.translation);
    if (!folder || !credits) {
        co_return 0;
    }
    QDir().mkpath(*folder);
    const int count = int(grant->chapters.size());
    auto finished = std::make_shared<int>(0);
    std::vector<std::function<Task<qint64>()>> tasks;
    for (const auto &[chapter, file] : grant->chapters) {
        const QString path = *folder + QLatin1Char('/') + QString::number(chapter) + QStringLiteral(".mp3");
        // Arguments are passed by value into the coroutine, so it does not depend on this lambda
        // staying alive.
        tasks.push_back([file, path, finished, count, progress] { return fetchCountedChapter(file, path, finished, count, progress); });
    }
    if (grant->title) {
        tasks.push_back([file = *grant->title, path = *folder + QStringLiteral("/title.mp3")] { return fetchGranted(file, path, false); });
    }
    if (grant->credits) {
        tasks.push_back([file = *grant->credits, path = *credits] { return fetchGranted(file, path, false); });
    }
    auto pooled = BinaryDownloadClient::runPooled<qint64>(std::move(tasks), 6);
    const std::vector<qint64> results = co_await pooled;
    int onDisk = 0;
    qint64 size = 0;
    // Chapters were queued first, so the first count results are theirs; title and credits follow.
    // Changing the queueing order would break both loops.
    for (int i = 0; i < count; ++i) {
        if (results[std::size_t(i)] >= 0) {
            ++onDisk;
        }
    }
    // The title counts towards the size, the credits do not. With three chapters, a title and
    // results 100, -1, 200, 50, 10, two chapters are on disk and the size is 350.
    const std::size_t sized = std::size_t(count) + (grant->title ? 1 : 0);
    for (std::size_t i = 0; i < sized; ++i) {
        size += std::max<qint64>(0, results[i]);
    }
    if (onDisk > 0 && grant->timing) {
        auto storing = storeTiming(*grant->timing, entry.translation, bookId, *folder);
        co_await storing;
    }
    // One chapter is enough to install the book, and chapters kept from an earlier download count.
    // The count passed on is that of the granted chapters, not onDisk.
    if (onDisk > 0) {
        BibleAudioStorageService::instance().installDownloadedBook(
            entry.translation, bookId, bookNameFor(entry.translation, bookId), count, *folder, entry.version, size);
    }
    co_return onDisk;
}
