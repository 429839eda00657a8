#pragma once

#include "utils/task.h"

#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class Scheduler;

// Downloadable translation packs: folders of JSON files ("index.json",
// "books/<book id>.json", optional "paragraphs.json" and "tagged/<book id>.json") in the
// backend's public bucket "bibles", copied to "<app support>/bibles/<pack id>/" on
// request. Any file can be read before the pack is downloaded: the device copy wins,
// else the bucket is asked. A pack counts as downloaded exactly when its "index.json" is
// on the device, which is why the download writes it last.
//
// Pack ids must name a translation-table entry and book ids must be plain lower-case ids
// (BibleIds); anything else is refused before a path or URL is built.
class RemoteBibleService
{
public:
    using Progress = std::function<void(double fraction)>;

    struct Deps
    {
        QNetworkAccessManager *network = nullptr; // default: one owned client
        Scheduler *scheduler = nullptr; // default: Scheduler::system()
        std::optional<QString> baseUrl; // default: BuildConfig::supabaseUrl()
    };

    inline static constexpr std::chrono::milliseconds kFetchTimeout{20000};
    inline static constexpr int kPoolSize = 6;

    static RemoteBibleService &instance();
    RemoteBibleService();
    explicit RemoteBibleService(Deps deps);
    ~RemoteBibleService();
    RemoteBibleService(const RemoteBibleService &) = delete;
    RemoteBibleService &operator=(const RemoteBibleService &) = delete;

    // A file missing from the device is read from the bucket; without a configured
    // backend that fails with StateError "Supabase is not configured. Set SUPABASE_URL
    // and SUPABASE_PUBLISHABLE_KEY." before any request. A status other than 200
    // fails with BackendHttpError "bible pack fetch failed (<status>) <pack>/<file>", no
    // answer within kFetchTimeout with TimeoutError, no HTTP answer at all with NetworkError.
    Task<QString> fetchIndexJson(QString packId);
    Task<QString> fetchBookJson(QString packId, QString bookId);
    Task<QString> fetchParagraphsJson(QString packId);
    Task<QString> fetchTaggedJson(QString packId, QString bookId);

    Task<bool> isDownloaded(QString packId);
    // Whether the backend's bucket holds the pack (its "index.json" answers a HEAD with
    // 200). False without a backend, for an id outside the table and on any failure.
    Task<bool> isInBucket(QString packId);
    // Copies every book (skipping those already on the device), then the tagged files
    // the bucket has, then "index.json". Progress reports finished books ÷ (books + 1),
    // then 1. Fails with the first failing book's error, in index order.
    Task<> download(QString packId, Progress onProgress = {});
    // Deletes the pack's folder when it exists; ids outside the table are ignored.
    Task<> removeDownload(QString packId);

    // "<app support>/bibles/<pack id>"; throws ArgumentError for an id outside the table.
    static QString packDir(const QString &packId);
    static Task<QString> taggedDir(QString packId);

    // "<base>/storage/v1/object/public/bibles/translations/<pack id>/<file>".
    QString bucketUrl(const QString &packId, const QString &file) const;

private:
    Task<QString> fetch(QString packId, QString file);
    Task<QString> fetchFromBucket(QString packId, QString file);
    // A book task's own error, handed back instead of thrown so the pool runs every book.
    struct BookOutcome
    {
        std::exception_ptr error;
    };

    Task<BookOutcome> downloadBook(QString packId, QString bookId, std::shared_ptr<int> finished, int total, Progress onProgress);
    Task<bool> downloadTagged(QString packId, QString bookId);

    QNetworkAccessManager *network();

    Deps m_deps;
    std::unique_ptr<QNetworkAccessManager> m_ownNetwork;
};
