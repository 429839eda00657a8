/*
 * Merges two sources of narrated editions, the licensed recordings and the backend table, and
 * downloads one book of a chosen edition. Licensed entries come first in the merged list, and
 * entryFor takes the first match, so they win over table rows for the same translation. A book
 * download takes one of two paths: licensed entries go to the licensed downloader, the others are
 * split into pooled chapter tasks that share a counter for progress. The byte counts those tasks
 * return decide whether the book is handed to the storage service as installed.
 */
#include "services/bible_audio/bible_audio_catalog.h"

#include "constants/bible_translations.h"
#include "services/backend/backend_functions.h"
#include "services/backend/postgrest_query.h"
#include "services/backend/supabase_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/licensed_bible/licensed_audio_timings.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

BibleAudioCatalogService &BibleAudioCatalogService::instance()
{
    static BibleAudioCatalogService service;
    return service;
}

BibleAudioCatalogService::BibleAudioCatalogService(LicensedBibleAudioService *licensed)
    : m_licensed(licensed ? *licensed : LicensedBibleAudioService::instance())
{ }

std::optional<BibleAudioCatalogEntry> BibleAudioCatalogService::entryFor(
    const QList<BibleAudioCatalogEntry> &catalog, const QString &translationId)
{
    for (const BibleAudioCatalogEntry &entry : catalog) {
        if (entry.serves(translationId)) {
            return entry;
        }
    }
    return std::nullopt;
}

BibleAudioCatalogEntry BibleAudioCatalogService::licensedAudioCatalogEntry(
    const QString &translationId, const LicensedAudioSummary &summary)
{
    const BibleTranslation *translation = translationById(translationId);
    BibleAudioCatalogEntry entry;
    entry.id = translationId;
    entry.translation = translationId;
    entry.name = (translation ? translation->name : translationId) + QStringLiteral(" — Audio");
    // An empty reader name becomes none, so callers have one form of "unknown" to test.
    entry.reader = summary.reader.isEmpty() ? std::nullopt : std::optional<QString>(summary.reader);
    entry.license
        = translation && translation->publisher ? QStringLiteral("Licensed from ") + *translation->publisher : QStringLiteral("Licensed");
    entry.fileSizeBytes = summary.bytes;
    entry.version = summary.revision;
    // This flag sends downloadAndInstallBook to the licensed downloader; baseUrl stays empty, so
    // chapterUrl and timingUrl give none for such an entry.
    entry.isLicensed = true;
    return entry;
}

Task<QList<BibleAudioCatalogEntry>> BibleAudioCatalogService::licensedAudioCatalogEntries() const
{
    QList<BibleAudioCatalogEntry> entries;
    for (const QString &translationId : licensedAudioTranslations()) {
        // Summaries are awaited one after another, which keeps the entries in list order; a
        // translation without a summary is left out.
        auto loading = m_licensed.summary(translationId);
        const auto summary = co_await loading;
        if (summary) {
            entries.append(licensedAudioCatalogEntry(translationId, *summary));
        }
    }
    co_return entries;
}

Task<QList<BibleAudioCatalogEntry>> BibleAudioCatalogService::fetchCatalog() const
{
    auto reading = readCatalog();
    CatalogRead read = co_await reading;
    co_return std::move(read.entries);
}

Task<BibleAudioCatalogService::CatalogRead> BibleAudioCatalogService::readCatalog() const
{
    auto licensedTask = licensedAudioCatalogEntries();
    CatalogRead read;
    // Without a configured backend the table is not asked, and the read still counts as complete.
    if (!BackendFunctions::isConfigured()) {
        read.entries = co_await licensedTask;
        co_return read;
    }
    QList<BibleAudioCatalogEntry> tableEntries;
    // C++ does not allow co_await inside a catch block, so the error is kept here and dealt with
    // after the licensed entries have been awaited.
    std::exception_ptr failure;
    try {
        PostgrestQuery query(kTable);
        query.select(QStringLiteral("*")).order(QStringLiteral("sort_order"), false, true);
        auto select = SupabaseService::instance().client().select(query);
        const Json rows = co_await select;
        if (!rows.is_array()) {
            throw FormatError(QStringLiteral("catalogue rows are not a list"));
        }
        for (const Json &row : rows) {
            // Rows gather in their own list, which is joined to the result only after all of them
            // parse. If the fourth of four rows is bad, the first three are dropped too.
            tableEntries.append(BibleAudioCatalogEntry::fromJson(row));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    read.entries = co_await licensedTask;
    if (failure) {
        debugPrint(QStringLiteral("BibleAudioCatalogService.fetchCatalog failed: ") + errorMessage(failure));
        read.complete = false;
        co_return read;
    }
    read.entries.append(tableEntries);
    co_return read;
}

namespace {

// A chapter's timing sidecar, when the edition has one; a missing sidecar is normal.
Task<> tryDownloadTiming(BibleAudioCatalogEntry entry, QString bookId, int chapter, QString path)
{
    // A sidecar already on disk is kept and not fetched again.
    if (QFileInfo::exists(path)) {
        co_return;
    }
    const auto url = entry.timingUrl(bookId, chapter);
    if (!url) {
        co_return;
    }
    try {
        auto download = BinaryDownloadClient::download(QUrl(*url), path, 0);
        // Errors end here, so a chapter without timing still counts as downloaded.
        co_await download;
    } catch (...) { }
}

Task<qint64> downloadChapter(BibleAudioCatalogEntry entry, QString bookId, int chapter, QString folder)
{
    // The sidecar task is created before the audio is looked at and awaited on the way out,
    // whatever became of the audio. A chapter whose audio is already on disk thus still gets a try
    // at its missing sidecar.
    auto timing
        = tryDownloadTiming(entry, bookId, chapter, folder + QLatin1Char('/') + QString::number(chapter) + QStringLiteral(".timing.json"));
    const QString path = folder + QLatin1Char('/') + QString::number(chapter) + QStringLiteral(".mp3");
    // The result is the size in bytes, or -1 for a chapter that could not be fetched. A file
    // already present answers its size without a download, so repeating a partly failed book
    // fetches the missing chapters alone.
    qint64 result = -1;
    if (QFileInfo(path).isFile()) {
        result = QFileInfo(path).size();
    } else {
        try {
            const auto url = entry.chapterUrl(bookId, chapter);
            if (!url) {
                throw ArgumentError(QStringLiteral("no chapter address"));
            }
            auto download = BinaryDownloadClient::download(QUrl(*url), path, 1);
            result = co_await download;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("Bible audio %1/%2 ch%3 failed: %4")
                           .arg(entry.translation, bookId, QString::number(chapter), errorMessage(error)));
            result = -1;
        }
    }
    co_await timing;
    co_return result;
}

// Wraps downloadChapter with the progress count. The counter is one plain int shared by the
// chapters of a book, so it relies on their coroutines resuming on the same thread. With 4
// chapters, the second to finish reports 0.5, whichever number it has.
Task<qint64> downloadCountedChapter(BibleAudioCatalogEntry entry, QString bookId, int chapter, QString folder,
    std::shared_ptr<int> finished, int count, std::function<void(double)> progress)
{
    auto download = downloadChapter(entry, bookId, chapter, folder);
    const qint64 bytes = co_await download;
    // Failed chapters count as finished too, so the last report is 1.0.
    ++*finished;
    if (progress) {
        progress(double(*finished) / double(count));
    }
    co_return bytes;
}

} // namespace

Task<int> BibleAudioCatalogService::downloadAndInstallBook(
    BibleAudioCatalogEntry entry, QString bookId, std::function<void(double)> progress) const
{
    if (entry.isLicensed) {
        auto licensed = downloadLicensedAudioBook(entry, bookId, progress, &m_licensed);
        co_return co_await licensed;
    }
    BibleJsonService &text = BibleJsonService::instance();
    std::optional<BibleBookMeta> book = text.getBookMeta(bookId, entry.translation);
    // When the edition's own index does not list the book, the kjv index supplies the name and
    // chapter count; it is asked only if it is loaded.
    if (!book && entry.translation != QLatin1String("kjv") && text.isBibleLoaded(QStringLiteral("kjv"))) {
        book = text.getBookMeta(bookId, QStringLiteral("kjv"));
    }
    // Leaving here on a count of zero keeps an empty book from creating a folder or being
    // installed; progress is not called.
    if (!book || book->chapterCount <= 0) {
        co_return 0;
    }
    // bookDir gives none for ids that fail its checks, so such ids do not become a folder on disk.
    const auto folder = BibleAudioStorageService::bookDir(entry.translation, bookId);
    if (!folder) {
        co_return 0;
    }
    QDir().mkpath(*folder);
    const int count = book->chapterCount;
    auto finished = std::make_shared<int>(0);
    std::vector<std::function<Task<qint64>()>> tasks;
    tasks.reserve(std::size_t(count));
    for (int n = 1; n <= count; ++n) {
        // Each task is a factory that the pool calls later, after the loop has moved on, so
        // everything is captured by value. The lambda only passes its captures on;
        // downloadCountedChapter takes its parameters by value and so holds its own copies while
        // it is suspended.
        tasks.push_back([entry, bookId, n, folder = *folder, finished, count, progress] {
            return downloadCountedChapter(entry, bookId, n, folder, finished, count, progress);
        });
    }
    auto pooled = BinaryDownloadClient::runPooled<qint64>(std::move(tasks), 6);
    const std::vector<qint64> results = co_await pooled;
    // Zero bytes still counts as a chapter on disk, while -1 does not: results of 5000, -1 and 0
    // give onDisk 2 and size 5000.
    int onDisk = 0;
    qint64 size = 0;
    for (qint64 bytes : results) {
        if (bytes >= 0) {
            ++onDisk;
        }
        if (bytes > 0) {
            size += bytes;
        }
    }
    // The book's full chapter count is recorded, not onDisk, so an installed book may lack
    // chapters. With nothing on disk no entry is made, and an earlier one is left as it was.
    if (onDisk > 0) {
        BibleAudioStorageService::instance().installDownloadedBook(
            entry.translation, bookId, book->name, count, *folder, entry.version, size);
    }
    co_return onDisk;
}
