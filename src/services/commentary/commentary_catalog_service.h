#pragma once

#include "models/commentary_entry.h"
#include "services/backend/bounded_select.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class Clock;
class CommentaryStorageService;
class ConnectivityService;
class Scheduler;

// One row of the backend table "commentary_catalog".
struct CatalogEntry
{
    QString id; // also the commentary's folder name
    QString author;
    QString category; // a category label
    std::optional<QString> period;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    std::optional<QString> description;
    std::optional<QString> portraitUrl;
    // A compact index (plain or ".gz") or a chunk manifest ending in ".chunks.json".
    QString dataUrl;
    std::optional<qint64> fileSizeBytes;
    int version = 1;

    // Throws JsonDecodeError for a missing required column or a mistyped one.
    static CatalogEntry fromJson(const Json &row);

    bool operator==(const CatalogEntry &) const = default;
};

// What one online lookup of a verse found; `failed` when it broke off with an error or
// its time limit.
struct OnlineVerseCommentary
{
    QList<CommentaryEntry> entries;
    bool failed = false;

    static const OnlineVerseCommentary &empty();
    static const OnlineVerseCommentary &emptyFailed();

    static constexpr std::chrono::seconds kLimit{20};
    // Runs `action` for at most kLimit on `scheduler`: its entries, or emptyFailed on any
    // error or past the limit.
    static Task<OnlineVerseCommentary> guard(Scheduler &scheduler, std::function<Task<QList<CommentaryEntry>>()> action);
};

struct CommentaryCatalogDeps
{
    BackendReader backend;
    ConnectivityService *connectivity = nullptr;
    CommentaryStorageService *storage = nullptr;
    const Clock *clock = nullptr;
};

// The hosted commentaries: the catalogue, the install of one of them below the documents
// folder ("commentaries/<category>/<id>/"), and the passages of a verse from the hosted
// verse index for the commentaries that are not installed.
class CommentaryCatalogService
{
public:
    static constexpr std::chrono::seconds kForcedRefreshInterval{300};

    static CommentaryCatalogService &instance();
    CommentaryCatalogService();
    explicit CommentaryCatalogService(CommentaryCatalogDeps deps);

    // Every row, by author descending with rows without one last. Throws StateError
    // "Supabase is not configured. ..." without a backend, and the read's or a row's error.
    Task<QList<CatalogEntry>> fetchCatalog();

    // Downloads the entry's data (a single file, decoded when ".gz", or a chunk manifest's
    // chunks merged on the device) and its portrait as "portrait.png", then installs it
    // in CommentaryStorageService. Progress runs from 0 to 1. An id or category that is
    // not one plain folder name fails before anything is written; any other error
    // propagates as it came, and nothing is recorded.
    Task<> downloadAndInstall(CatalogEntry entry, std::function<void(double)> onProgress = {});

    // The online lookup's entries; empty when it failed or did not run.
    Task<QList<CommentaryEntry>> catalogCommentariesForVerse(QString bookName, QString bookId, int chapter, int verse);
    // The passages of hosted commentaries that are not installed and loaded, from
    // "commentary_verse_index". `bookId` filters the table, `bookName` goes into the
    // entries and their ids. Empty without failure at once when unconfigured or offline.
    Task<OnlineVerseCommentary> onlineCommentariesForVerse(QString bookName, QString bookId, int chapter, int verse);

private:
    CommentaryStorageService &storage() const;
    const Clock &clock() const;
    Task<QList<CatalogEntry>> cachedCatalog();
    Task<QHash<QString, CatalogEntry>> catalogKnowing(QStringList ids, QList<CatalogEntry> known);
    Task<QList<CommentaryEntry>> verseIndexEntries(QString bookName, QString bookId, int chapter, int verse);
    Task<> storeCommentaryData(
        QString url, QString dataPath, std::optional<qint64> expectedBytes, std::function<void(double)> onProgress);
    Task<> storeChunkedCommentary(QString manifestUrl, QString dataPath, std::function<void(double)> onProgress);

    CommentaryCatalogDeps m_deps;
    std::optional<QList<CatalogEntry>> m_catalog;
    std::optional<qint64> m_lastForcedRefreshMs;
};

// Helpers of the install, public for their tests.
namespace CommentaryCatalogDetail {

// A catalogue text that may name one folder: not empty, not absolute, no "." or ".."
// segment and no path separator.
bool isPlainFolderName(const QString &name);
// Merges a chunk's "entries" into `merged`: passage lists are appended in chunk order.
// Throws StateError for a book, chapter or verse value of the wrong kind.
void mergeEntries(Json &merged, const Json &chunkEntries);

} // namespace CommentaryCatalogDetail
