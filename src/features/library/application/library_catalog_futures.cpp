/*
 * Starts five catalogue loads at construction and hands out their shared futures. The public
 * constructor lets Started::from() fill in the loaders left out and start the loads, then
 * delegates to the private one, which moves the futures into the const members. Four loads go
 * through libraryRemoteCatalog(), which skips them without a backend and turns their failures into
 * empty lists; the confessions load bypasses it. all() only gathers results and starts no load.
 */
#include "features/library/application/library_catalog_futures.h"

#include "services/backend/backend_config.h"
#include "services/bible_audio/bible_audio_catalog.h"
#include "services/confessions/confession_library_service.h"
#include "services/hymns/hymn_collection_catalog_service.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "utils/errors.h"
#include "utils/log.h"

namespace {

// Answers a future that is settled from the start, so a waiter gets the empty list without any
// load being called.
template<typename T>
SharedFuture<QList<T>> libraryCatalogDoneEmpty()
{
    Promise<QList<T>> promise;
    promise.setValue(QList<T>());
    return promise.future();
}

// Takes `load` by value so that the callable lives in the coroutine's frame until the work is
// done: a lambda that is itself a coroutine reads its captures from the callable.
template<typename T>
Task<QList<T>> libraryCatalogOrEmpty(std::function<Task<QList<T>>()> load, QString what)
{
    try {
        auto loading = load();
        QList<T> loaded = co_await loading;
        co_return loaded;
    } catch (...) {
        // std::current_exception() has to be called inside the handler, where it still refers to
        // the caught exception, whatever its type.
        debugPrint(
            QStringLiteral("[LibraryCatalogFutures] ") + what + QStringLiteral(" failed: ") + errorMessage(std::current_exception()));
    }
    co_return QList<T>();
}

template<typename T>
SharedFuture<QList<T>> libraryRemoteCatalog(bool configured, std::function<Task<QList<T>>()> load, const char *what)
{
    if (!configured) {
        return libraryCatalogDoneEmpty<T>();
    }
    return share(libraryCatalogOrEmpty<T>(std::move(load), QString::fromLatin1(what)));
}

} // namespace

// Carries the futures from one constructor to the other: const members can only be set in an
// initializer list, while starting the loads takes several statements.
struct LibraryCatalogFutures::Started
{
    SharedFuture<QList<CatalogEntry>> commentaries;
    SharedFuture<QList<ConfessionDocument>> confessions;
    SharedFuture<QList<LetterCollectionCatalogEntry>> letterCollections;
    SharedFuture<QList<HymnalCatalogEntry>> hymnals;
    SharedFuture<QList<BibleAudioCatalogEntry>> bibleAudio;

    static Started from(LibraryCatalogLoads loads)
    {
        if (!loads.commentaries) {
            loads.commentaries = [] { return CommentaryCatalogService::instance().fetchCatalog(); };
        }
        if (!loads.confessions) {
            loads.confessions = [] { return ConfessionLibraryService::instance().loadCatalog(); };
        }
        if (!loads.letterCollections) {
            loads.letterCollections = [] { return LetterCollectionCatalogService::instance().fetchCatalog(); };
        }
        if (!loads.hymnals) {
            loads.hymnals = [] { return HymnCollectionCatalogService::instance().fetchCatalog(); };
        }
        if (!loads.bibleAudio) {
            loads.bibleAudio = [] { return BibleAudioCatalogService::instance().fetchCatalog(); };
        }
        // Asked once, so the four remote catalogues all follow the same answer.
        const bool configured = loads.backendConfigured ? loads.backendConfigured() : isBackendConfigured();
        // In the table's order, none awaited before the next starts.
        Started started;
        started.commentaries = libraryRemoteCatalog(configured, std::move(loads.commentaries), "commentaries");
        // Shared without the wrapper, so it runs without a backend too and its error stays in the
        // future.
        started.confessions = share(loads.confessions());
        started.letterCollections = libraryRemoteCatalog(configured, std::move(loads.letterCollections), "letter collections");
        started.hymnals = libraryRemoteCatalog(configured, std::move(loads.hymnals), "hymnals");
        started.bibleAudio = libraryRemoteCatalog(configured, std::move(loads.bibleAudio), "Bible audio");
        return started;
    }
};

LibraryCatalogFutures::LibraryCatalogFutures(LibraryCatalogLoads loads)
    : LibraryCatalogFutures(Started::from(std::move(loads)))
{ }

LibraryCatalogFutures::LibraryCatalogFutures(Started started)
    : commentaries(std::move(started.commentaries))
    , confessions(std::move(started.confessions))
    , letterCollections(std::move(started.letterCollections))
    , hymnals(std::move(started.hymnals))
    , bibleAudio(std::move(started.bibleAudio))
{ }

Task<LibraryCatalogs> LibraryCatalogFutures::all() const
{
    // Copies: the coroutine may outlive this object.
    const auto commentaryFuture = commentaries;
    const auto confessionFuture = confessions;
    const auto letterFuture = letterCollections;
    const auto hymnalFuture = hymnals;
    const auto audioFuture = bibleAudio;
    LibraryCatalogs catalogs;
    // The loads are under way already, so awaiting them in turn takes about as long as the
    // slowest, not the sum. Only the confessions future can carry a load's own error, which then
    // leaves through this task.
    catalogs.commentaries = co_await commentaryFuture;
    catalogs.confessions = co_await confessionFuture;
    catalogs.letterCollections = co_await letterFuture;
    catalogs.hymnals = co_await hymnalFuture;
    catalogs.bibleAudio = co_await audioFuture;
    co_return catalogs;
}
