// The Bible audio catalogue's downloads: one book, and a whole edition with its stop.
#include "features/library/domain/bible_audio_texts.h"
#include "features/library/presentation/screens/bible_audio_catalog_screen.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "utils/errors.h"

// The public call only wraps `this` in a QPointer; the static coroutine then holds no bare page
// pointer across its waits.
Task<> BibleAudioCatalogScreen::download(BibleAudioCatalogEntry entry, QString bookId)
{
    return downloadBook(QPointer<BibleAudioCatalogScreen>(this), std::move(entry), std::move(bookId));
}

Task<> BibleAudioCatalogScreen::downloadAll(BibleAudioCatalogEntry entry)
{
    return downloadEdition(QPointer<BibleAudioCatalogScreen>(this), std::move(entry));
}

// Runs gate, progress entry, download and clean-up in that order. The page may be closed during
// either wait, so `self` is tested again after each one before it is used.
Task<> BibleAudioCatalogScreen::downloadBook(QPointer<BibleAudioCatalogScreen> self, BibleAudioCatalogEntry entry, QString bookId)
{
    auto asking = self->m_deps.gate(self, entry);
    const bool proceed = co_await asking;
    if (!proceed || !self) {
        co_return;
    }
    const QString id = BibleAudioStorageService::idFor(entry.translation, bookId);
    // The entry exists at 0 before the first progress call, so the book counts as in progress from
    // the moment the gate agrees.
    self->m_bookProgress.insert(id, 0.0);
    self->scheduleRebuild();
    // The download may go on reporting after the page is gone; the guarded pointer turns those
    // calls into nothing.
    std::function<void(double)> progress = [self, id](double fraction) {
        if (self) {
            self->m_bookProgress.insert(id, fraction);
            self->scheduleRebuild();
        }
    };
    std::optional<int> chapters;
    std::optional<QString> failure;
    try {
        auto downloading = self->m_deps.downloader(entry, bookId, std::move(progress));
        chapters = co_await downloading;
    } catch (const std::exception &error) {
        // The error is only kept here, so that success and failure share the clean-up below and
        // the progress entry goes in both cases.
        failure = errorMessage(error);
    }
    if (!self) {
        co_return;
    }
    self->m_bookProgress.remove(id);
    self->scheduleRebuild();
    // A failed download leaves `chapters` empty, and an empty optional never equals 0, so the two
    // messages can't be confused. A count such as 12 shows no snack.
    if (failure) {
        self->showSnack(QStringLiteral("Download failed: ") + *failure);
    } else if (chapters == 0) {
        self->showSnack(QStringLiteral("No audio found for that book yet."));
    }
}

Task<> BibleAudioCatalogScreen::downloadEdition(QPointer<BibleAudioCatalogScreen> self, BibleAudioCatalogEntry entry)
{
    const QString t = entry.translation;
    // The same control starts and stops.
    if (self->m_bulk.isRunning(t)) {
        self->m_bulk.cancel(t);
        co_return;
    }
    // Counted before any question is put: an edition with nothing missing ends silently, and the
    // confirmation can give the number. The run itself receives the full book list, not this
    // count.
    const QList<BibleBookMeta> books = self->booksFor(t);
    const int missing = int(BibleAudioBulkDownload::missing(t, books, *self->m_deps.storage).size());
    if (missing == 0) {
        co_return;
    }
    auto asking = self->m_deps.gate(self, entry);
    const bool proceed = co_await asking;
    if (!proceed || !self) {
        co_return;
    }
    auto confirming = self->m_deps.confirmAll(self, entry, missing);
    const bool confirmed = co_await confirming;
    if (!confirmed || !self) {
        co_return;
    }
    // Opens the edition so that the progress of its books has rows to appear in.
    self->m_expanded.insert(t);
    self->scheduleRebuild();
    std::function<void(QString, double)> onBookProgress = [self, t](QString bookId, double fraction) {
        if (!self) {
            return;
        }
        const QString id = BibleAudioStorageService::idFor(t, bookId);
        // A finished book leaves the map instead of staying at 1: 0.4 is stored, 1.0 erases the
        // entry.
        if (fraction >= 1) {
            self->m_bookProgress.remove(id);
        } else {
            self->m_bookProgress.insert(id, fraction);
        }
        self->scheduleRebuild();
    };
    std::function<void()> onChanged = [self] {
        if (self) {
            self->scheduleRebuild();
        }
    };
    // The runner is shared with the run, so it may outlive the page.
    auto running = self->m_bulk.run(books, entry, std::move(onBookProgress), std::move(onChanged));
    const BibleAudioBulkDownload::Result result = co_await running;
    if (!self) {
        co_return;
    }
    // A stopped or failed run can leave a book's last fraction behind. The colon keeps the match
    // to this edition: "abc:" doesn't match a key that begins with "abc2:".
    const QString prefix = t + QLatin1Char(':');
    for (auto it = self->m_bookProgress.begin(); it != self->m_bookProgress.end();) {
        // erase() already returns the next element, which is why the loop header has no increment
        // of its own.
        it = it.key().startsWith(prefix) ? self->m_bookProgress.erase(it) : std::next(it);
    }
    self->scheduleRebuild();
    self->showSnack(BibleAudioTexts::runResultMessage(result.installed, result.cancelled, result.error));
}
