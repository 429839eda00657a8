#pragma once

#include "models/bible_models.h"
#include "services/bible_audio/bible_audio_catalog_entry.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BibleAudioStorageService;
class BibleJsonService;
class LicensedBibleAudioService;

// The books of a translation that can be downloaded as audio: the loaded index's books in
// canonical `order`, narrowed to those a licensed recording's loaded summary lists. Empty
// when the index is not loaded or anything else fails.
QList<BibleBookMeta> bibleAudioBooksFor(
    const QString &translationId, const BibleJsonService &bibles, const LicensedBibleAudioService &licensed);
// The same of an index in hand: a sorted copy of its books, narrowed by the recording.
QList<BibleBookMeta> bibleAudioBooksOf(const BibleIndex &index, const QString &translationId, const LicensedBibleAudioService &licensed);

// Downloads the missing books of whole editions, one book after another, with each
// edition's progress, and stops a run between books when asked. Several translations may
// run at once, each with its own fraction and stop request. A run goes on when the owner
// is gone: it shares its state with the runs it started.
class BibleAudioBulkDownload
{
public:
    // One book: answers the chapters installed; `progress` gets the book's share done.
    using BookDownloader
        = std::function<Task<int>(BibleAudioCatalogEntry entry, QString bookId, std::function<void(double)> progress)>;

    struct Result
    {
        int books = 0; // attempted, failed ones included
        bool cancelled = false;
        int chapters = 0;
        std::optional<QString> error; // the first book's failure
        // The books written and found on the device afterwards: what a run may say it
        // downloaded (a book answering no chapters installs nothing).
        int installed = 0;

        bool operator==(const Result &) const = default;
    };

    // Default downloader: the catalogue service's downloadAndInstallBook; default storage:
    // the process's Bible audio storage.
    explicit BibleAudioBulkDownload(BookDownloader downloader = {}, BibleAudioStorageService *storage = nullptr);

    bool isRunning(const QString &translationId) const;
    // 0..1 of each translation running now.
    const QHash<QString, double> &running() const { return m_state->running; }
    // Asks a running translation to stop after the book in progress; nothing otherwise.
    void cancel(const QString &translationId);

    // The given books, in their order, that are not on the device.
    static QList<BibleBookMeta> missing(
        const QString &translationId, const QList<BibleBookMeta> &books, const BibleAudioStorageService &storage);

    // Downloads the missing ones of `books` for the entry's translation. With none missing
    // it answers zeros at once without calling back. A failing book is counted, its error
    // kept when it is the first, and the run goes on. A second run of a running translation
    // is not refused: the caller turns its control into a stop.
    Task<Result> run(QList<BibleBookMeta> books, BibleAudioCatalogEntry entry,
        std::function<void(QString bookId, double fraction)> onBookProgress, std::function<void()> onChanged);

private:
    struct State
    {
        QHash<QString, double> running;
        QSet<QString> stopRequests;
    };

    std::shared_ptr<State> m_state;
    BookDownloader m_downloader;
    BibleAudioStorageService *m_storage;

    static Task<Result> runEdition(std::shared_ptr<State> state, BookDownloader downloader, BibleAudioStorageService *storage,
        QList<BibleBookMeta> missing, BibleAudioCatalogEntry entry, std::function<void(QString, double)> onBookProgress,
        std::function<void()> onChanged);
};
