/*
 * Downloads a translation's audio book by book and keeps the state that views show. Three
 * containers keyed by translation id carry it: an entry in m_progress means a download is running,
 * m_stops holds requests to stop it, and m_errors keeps the last failure until it is cleared or a
 * new download starts. downloadTranslation drives them all, while cancel only leaves a request
 * that its loop picks up between books. Changes are announced through one signal, changed, which
 * also passes on the storage's own changes.
 */
#include "features/bible/application/audio/bible_audio_download_store.h"

#include "services/bible/bible_json_service.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>

#include <algorithm>

BibleAudioDownloadStore::BibleAudioDownloadStore(Deps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    if (!m_deps.downloadBook) {
        m_deps.downloadBook = [](BibleAudioCatalogEntry entry, QString bookId, std::function<void(double)> progress) {
            return BibleAudioCatalogService::instance().downloadAndInstallBook(std::move(entry), std::move(bookId), std::move(progress));
        };
    }
    if (!m_deps.storage) {
        m_deps.storage = &BibleAudioStorageService::instance();
    }
    if (!m_deps.text) {
        m_deps.text = &BibleJsonService::instance();
    }
    if (!m_deps.licensed) {
        m_deps.licensed = &LicensedBibleAudioService::instance();
    }
    m_storageConnection = connect(m_deps.storage, &BibleAudioStorageService::changed, this, &BibleAudioDownloadStore::changed);
}

BibleAudioDownloadStore::~BibleAudioDownloadStore() = default;

// Ends only the forwarding of storage changes; a running download goes on and still emits changed.
void BibleAudioDownloadStore::dispose()
{
    disconnect(m_storageConnection);
}

std::optional<BibleAudioDownloadProgress> BibleAudioDownloadStore::progressFor(const QString &translationId) const
{
    const auto it = m_progress.constFind(translationId);
    return it == m_progress.constEnd() ? std::nullopt : std::optional<BibleAudioDownloadProgress>(*it);
}

bool BibleAudioDownloadStore::isCancelling(const QString &translationId) const
{
    return m_stops.contains(translationId) && m_progress.contains(translationId);
}

std::optional<QString> BibleAudioDownloadStore::errorFor(const QString &translationId) const
{
    const auto it = m_errors.constFind(translationId);
    return it == m_errors.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

void BibleAudioDownloadStore::clearError(const QString &translationId)
{
    if (m_errors.remove(translationId) > 0) {
        Q_EMIT changed();
    }
}

// Asks for a stop without interrupting: the book being downloaded runs to its end, and books
// already installed stay. A second request, or one without a running download, does nothing.
void BibleAudioDownloadStore::cancel(const QString &translationId)
{
    if (!m_progress.contains(translationId) || m_stops.contains(translationId)) {
        return;
    }
    m_stops.insert(translationId);
    Q_EMIT changed();
}

void BibleAudioDownloadStore::setProgress(const QString &translationId, BibleAudioDownloadProgress progress)
{
    m_progress.insert(translationId, std::move(progress));
    Q_EMIT changed();
}

namespace {

// Books with an equal order keep the sequence they came in.
QList<BibleBookMeta> inCanonicalOrder(QList<BibleBookMeta> books)
{
    std::stable_sort(books.begin(), books.end(), [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
    return books;
}

} // namespace

Task<QList<BibleBookMeta>> BibleAudioDownloadStore::booksFor(QString translationId)
{
    try {
        auto loading = m_deps.text->loadBibleData(translationId);
        co_await loading;
    } catch (...) { }
    // The translation's own index comes first, then that of "kjv" if it is already loaded. The
    // recorded books are still selected for the requested translation, whichever index supplied
    // the list. An empty result means that neither gave any books.
    for (const QString &id : {translationId, QStringLiteral("kjv")}) {
        if (!m_deps.text->isBibleLoaded(id)) {
            continue;
        }
        const QList<BibleBookMeta> books = inCanonicalOrder(m_deps.text->getBibleIndex(id).books);
        if (!books.isEmpty()) {
            co_return m_deps.licensed->recordedAudioBooks(translationId, books);
        }
    }
    co_return QList<BibleBookMeta>();
}

namespace {

// Zero chapters without an error means that nothing was installed for the book, which the caller
// does not count as a success.
struct BookOutcome
{
    int chapters = 0;
    std::optional<QString> error;
};

// One book, its failure caught here so that the loop over books awaits outside any try.
Task<BookOutcome> downloadOneBook(
    BibleAudioDownloadStore::BookDownload download, BibleAudioCatalogEntry entry, QString bookId, std::function<void(double)> progress)
{
    BookOutcome outcome;
    try {
        auto downloading = download(std::move(entry), std::move(bookId), std::move(progress));
        outcome.chapters = co_await downloading;
    } catch (const std::exception &error) {
        outcome.error = errorMessage(error);
    } catch (...) {
        outcome.error = QStringLiteral("unknown error");
    }
    co_return outcome;
}

// Keeps two outcomes apart: null is a failed search, with its message in *failure, while an empty
// list is a search that found no books. The string belongs to the caller and must live until the
// task is done.
Task<std::optional<QList<BibleBookMeta>>> booksOrFailure(Task<QList<BibleBookMeta>> finding, QString *failure)
{
    try {
        co_return co_await finding;
    } catch (const std::exception &error) {
        *failure = errorMessage(error);
    }
    co_return std::nullopt;
}

} // namespace

Task<> BibleAudioDownloadStore::downloadTranslation(BibleAudioCatalogEntry entry)
{
    const QString id = entry.translation;
    // One download per translation. No await lies between this test and the first setProgress, so
    // a second call already finds the entry.
    if (m_progress.contains(id)) {
        co_return;
    }
    QPointer<BibleAudioDownloadStore> self(this);
    // Leftovers of an earlier run go first; an old stop request would end the loop before its
    // first book.
    m_errors.remove(id);
    m_stops.remove(id);
    setProgress(id, BibleAudioDownloadProgress{});

    QString failure;
    auto finding = booksOrFailure(booksFor(id), &failure);
    const std::optional<QList<BibleBookMeta>> books = co_await finding;
    if (!self) {
        co_return;
    }
    if (!books) {
        m_errors.insert(id, kDownloadFailed);
        debugPrint(QStringLiteral("Bible audio ") + id + QStringLiteral(" failed: ") + failure);
    } else if (books->isEmpty()) {
        m_errors.insert(id, kNoBooks);
    } else {
        const int total = int(books->size());
        int installed = 0;
        for (int i = 0; i < total; ++i) {
            // The stop request is looked at before each book, so a cancel during book 3 takes
            // effect before book 4.
            if (m_stops.contains(id)) {
                break;
            }
            const BibleBookMeta book = books->at(i);
            setProgress(id, BibleAudioDownloadProgress{double(i) / total, i, total, book.name});
            // Maps a book's own fraction onto the whole: with 4 books, index 1 at 0.5 gives (1 +
            // 0.5) / 4 = 0.375. The callback captures copies and a guarded pointer because it may
            // outlive this loop step.
            std::function<void(double)> onProgress = [self, id, i, total, name = book.name](double f) {
                // A late report after the end must not put the entry back, since it would make the
                // translation look busy and block the next download.
                if (self && self->m_progress.contains(id)) {
                    self->setProgress(id, BibleAudioDownloadProgress{(double(i) + f) / total, i, total, name});
                }
            };
            auto downloading = downloadOneBook(m_deps.downloadBook, entry, book.id, onProgress);
            const BookOutcome outcome = co_await downloading;
            if (!self) {
                co_return;
            }
            // A failed book is logged and the loop goes on, so one missing book does not cost the
            // others.
            if (outcome.error) {
                debugPrint(QStringLiteral("Bible audio ") + id + QLatin1Char('/') + book.id + QStringLiteral(" failed: ") + *outcome.error);
            } else if (outcome.chapters > 0) {
                ++installed;
            }
        }
        // An error is shown only if no book at all was installed and nobody cancelled. Of three
        // books, one failed, one with 0 chapters and one with 21 give installed = 1 and no error.
        if (installed == 0 && !m_stops.contains(id)) {
            m_errors.insert(id, kNothingAvailable);
        }
    }
    // Both marks go before the signal, so listeners see the download as finished; an error set
    // above remains.
    m_progress.remove(id);
    m_stops.remove(id);
    Q_EMIT changed();
}

// Null means the text is not loaded and the count is unknown, as opposed to a known count of 0.
// Nothing is loaded here.
std::optional<int> BibleAudioDownloadStore::knownBookCount(const QString &translationId) const
{
    if (!m_deps.text->isBibleLoaded(translationId)) {
        return std::nullopt;
    }
    return int(m_deps.licensed->recordedAudioBooks(translationId, m_deps.text->getBibleIndex(translationId).books).size());
}

int BibleAudioDownloadStore::installedBookCount(const QString &translationId) const
{
    return m_deps.storage->installedCount(translationId);
}

// Goes through the whole manifest and uninstalls the matching books one after another, each
// awaited before the next.
Task<> BibleAudioDownloadStore::removeTranslation(QString translationId)
{
    QPointer<BibleAudioDownloadStore> self(this);
    // A named copy: the loop awaits, and a range-for temporary does not live in the frame.
    const QList<BibleAudioManifestEntry> installed = m_deps.storage->manifest();
    for (const BibleAudioManifestEntry &entry : installed) {
        if (entry.translation != translationId) {
            continue;
        }
        auto removing = m_deps.storage->uninstall(entry.translation, entry.bookId);
        co_await removing;
    }
    if (self) {
        Q_EMIT changed();
    }
}
