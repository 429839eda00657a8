/*
 * Downloads the audio books of a translation that are not installed yet, one after another, and
 * works out which books can be offered at all. run() picks the missing books and hands them to the
 * static coroutine runEdition(), which keeps the shared State current: a fraction for each running
 * translation and a set of stop requests. cancel() only leaves a request in that set; the loop
 * looks for it before each book, so a book in progress is finished first. The storage service is
 * carried along as a plain pointer and must outlive the run.
 */
#include "features/library/application/bible_audio_bulk_download.h"

#include "services/bible/bible_json_service.h"
#include "services/bible_audio/bible_audio_catalog.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <algorithm>

namespace {

struct EditionBookOutcome
{
    // Stays 0 when the download throws, so a failed book adds nothing to the run's chapter total.
    int chapters = 0;
    std::optional<QString> error;
};

// One book with its failure caught here, so that the edition's loop awaits outside any try.
Task<EditionBookOutcome> downloadEditionBook(
    BibleAudioBulkDownload::BookDownloader downloader, BibleAudioCatalogEntry entry, QString bookId, std::function<void(double)> progress)
{
    EditionBookOutcome outcome;
    try {
        // The call itself is inside the try too, since a downloader may throw before it has
        // returned a task.
        auto downloading = downloader(std::move(entry), std::move(bookId), std::move(progress));
        outcome.chapters = co_await downloading;
    } catch (const std::exception &error) {
        outcome.error = errorMessage(error);
    }
    co_return outcome;
}

} // namespace

QList<BibleBookMeta> bibleAudioBooksFor(
    const QString &translationId, const BibleJsonService &bibles, const LicensedBibleAudioService &licensed)
{
    try {
        return bibleAudioBooksOf(bibles.getBibleIndex(translationId), translationId, licensed);
    } catch (const std::exception &) {
        // Not loaded (or not loadable): the translation lists no books.
        return {};
    }
}

QList<BibleBookMeta> bibleAudioBooksOf(const BibleIndex &index, const QString &translationId, const LicensedBibleAudioService &licensed)
{
    // A copy, because the sort must not reorder the caller's index.
    QList<BibleBookMeta> books = index.books;
    // Stable, so books with an equal `order` keep the sequence they have in the index.
    std::stable_sort(books.begin(), books.end(), [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
    return licensed.recordedAudioBooks(translationId, books);
}

BibleAudioBulkDownload::BibleAudioBulkDownload(BookDownloader downloader, BibleAudioStorageService *storage)
    : m_state(std::make_shared<State>())
    , m_downloader(std::move(downloader))
    , m_storage(storage)
{
    // Calling an empty std::function throws, so the default is put in here and runEdition() needs
    // no test of its own.
    if (!m_downloader) {
        m_downloader = [](BibleAudioCatalogEntry entry, QString bookId, std::function<void(double)> progress) {
            return BibleAudioCatalogService::instance().downloadAndInstallBook(std::move(entry), std::move(bookId), std::move(progress));
        };
    }
}

bool BibleAudioBulkDownload::isRunning(const QString &translationId) const
{
    return m_state->running.contains(translationId);
}

void BibleAudioBulkDownload::cancel(const QString &translationId)
{
    if (isRunning(translationId)) {
        m_state->stopRequests.insert(translationId);
    }
}

QList<BibleBookMeta> BibleAudioBulkDownload::missing(
    const QString &translationId, const QList<BibleBookMeta> &books, const BibleAudioStorageService &storage)
{
    QList<BibleBookMeta> out;
    for (const BibleBookMeta &book : books) {
        if (!storage.isBookInstalled(translationId, book.id)) {
            out.append(book);
        }
    }
    return out;
}

Task<BibleAudioBulkDownload::Result> BibleAudioBulkDownload::run(QList<BibleBookMeta> books, BibleAudioCatalogEntry entry,
    std::function<void(QString, double)> onBookProgress, std::function<void()> onChanged)
{
    BibleAudioStorageService &storage = m_storage ? *m_storage : BibleAudioStorageService::instance();
    // Worked out before `entry` is moved from below, as it reads the translation id. run() is not
    // a coroutine itself, so the missing books are settled during the call.
    QList<BibleBookMeta> toDownload = missing(entry.translation, books, storage);
    return runEdition(
        m_state, m_downloader, &storage, std::move(toDownload), std::move(entry), std::move(onBookProgress), std::move(onChanged));
}

Task<BibleAudioBulkDownload::Result> BibleAudioBulkDownload::runEdition(std::shared_ptr<State> state, BookDownloader downloader,
    BibleAudioStorageService *storage, QList<BibleBookMeta> missing, BibleAudioCatalogEntry entry,
    std::function<void(QString, double)> onBookProgress, std::function<void()> onChanged)
{
    Result result;
    if (missing.isEmpty()) {
        co_return result;
    }
    const QString t = entry.translation;
    // A double, so that the divisions below keep their fractions.
    const double total = double(missing.size());
    const auto changed = [&onChanged] {
        if (onChanged) {
            onChanged();
        }
    };
    // Entered before the first notification, so a listener already sees the run in isRunning() and
    // cancel() accepts a request for it.
    state->running.insert(t, 0.0);
    // A request left from an earlier run must not end this one.
    state->stopRequests.remove(t);
    changed();
    for (const BibleBookMeta &book : missing) {
        if (state->stopRequests.contains(t)) {
            break;
        }
        const int attempted = result.books;
        std::function<void(double)> progress = [state, t, attempted, total, bookId = book.id, onBookProgress, onChanged](double p) {
            if (onBookProgress) {
                onBookProgress(bookId, p);
            }
            // Books already attempted plus the share of this one: with 4 books, 1 attempted and p
            // = 0.5 this is (1 + 0.5) / 4 = 0.375.
            state->running.insert(t, (attempted + p) / total);
            if (onChanged) {
                onChanged();
            }
        };
        auto downloading = downloadEditionBook(downloader, entry, book.id, std::move(progress));
        const EditionBookOutcome outcome = co_await downloading;
        result.chapters += outcome.chapters;
        if (outcome.error) {
            debugPrint(QStringLiteral("[BibleAudioBulkDownload] %1/%2 failed: %3").arg(t, book.id, *outcome.error));
            if (!result.error) {
                result.error = outcome.error;
            }
        } else if (outcome.chapters > 0 && storage->isBookInstalled(t, book.id)) {
            ++result.installed;
        }
        ++result.books;
        // Sets the fraction to whole books whatever the downloader last reported, so a failed book
        // moves it on as well: 2 of 4 gives 0.5.
        state->running.insert(t, result.books / total);
        changed();
    }
    // remove() answers whether the id was in the set, so one call both clears the request and
    // reports it. A request made during the last book also counts as cancelled.
    result.cancelled = state->stopRequests.remove(t);
    // Taken out before the last notification, so listeners find the translation no longer running.
    state->running.remove(t);
    changed();
    co_return result;
}
