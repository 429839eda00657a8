/*
 * Answers a request for a translation's index from the kept ones, then from a build in flight, and
 * only then by a new build. A build loads the book index, starts the book reads, awaits them in
 * book order and hands copies to a background worker. When it ends, its in-flight entry goes and a
 * result with verses joins the kept list, provided the cache still exists. Both containers use the
 * lower-cased id as their key.
 */
#include "features/bible/application/bible_search/bible_search_index_cache.h"

#include "constants/bible_translations.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/remote_bible_service.h"
#include "utils/background.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <algorithm>

namespace {

// The ids are taken by value so that they live in the coroutine frame and stay valid while the
// fetch is suspended. Any exception ends here, so one failed fetch costs one book and not the
// whole index.
Task<BibleSearchRawBook> readSearchPackBook(RemoteBibleService *packs, QString translationId, QString bookId)
{
    try {
        auto fetch = packs->fetchBookJson(translationId, bookId);
        QString text = co_await fetch;
        co_return BibleSearchRawBook(std::in_place_type<QString>, std::move(text));
    } catch (...) {
        // The builder leaves a book it was not given without verses.
        co_return BibleSearchRawBook();
    }
}

BibleSearchRawBook readSearchBuiltInBook(const AssetSource *assets, const QString &translationId, const QString &bookId)
{
    // Both ids become parts of the asset path, so they are checked before the path is put
    // together. A refused id looks the same to the builder as a file that could not be read.
    if (!AssetSource::isSafeSegment(translationId) || !AssetSource::isSafeSegment(bookId)) {
        return {};
    }
    try {
        const QString path = QStringLiteral("assets/bible/translations/%1/books/%2.json").arg(translationId, bookId);
        return BibleSearchRawBook(std::in_place_type<QByteArray>, AssetPacks::readBytes(path, assets));
    } catch (...) {
        return {};
    }
}

// Wraps a value already at hand, so that built-in books can stand in the same list as pack fetches
// and be awaited in the same way.
SharedFuture<BibleSearchRawBook> readyRawBook(BibleSearchRawBook value)
{
    Promise<BibleSearchRawBook> promise;
    promise.setValue(std::move(value));
    return promise.future();
}

} // namespace

Task<BibleSearchIndexPtr> buildTranslationSearchIndex(QString translationId, BibleSearchIndexSources sources)
{
    const QString id = translationId.toLower();
    BibleJsonService &texts = sources.texts ? *sources.texts : BibleJsonService::instance();
    RemoteBibleService *packs = sources.packs ? sources.packs : &RemoteBibleService::instance();
    const AssetSource *assets = sources.assets ? sources.assets : &AssetSource::instance();
    const BibleTranslation *entry = translationById(id);
    try {
        auto loading = texts.loadBibleData(id);
        co_await loading;
        const QList<BibleBookMeta> index = texts.getBibleIndex(id).books;

        BibleSearchIndexInput input;
        input.translationId = id;
        QList<SharedFuture<BibleSearchRawBook>> reads;
        // Each pass adds one book and one read, even when the read will yield nothing, which keeps
        // the two lists the same length. An id outside the translation table has no entry and is
        // read from the assets.
        for (const BibleBookMeta &book : index) {
            input.books.append(BibleSearchBook{book.id, book.name, book.testament});
            if (entry && entry->downloadable) {
                reads.append(share(readSearchPackBook(packs, id, book.id)));
            } else {
                reads.append(readyRawBook(readSearchBuiltInBook(assets, id, book.id)));
            }
        }
        // Awaiting in list order, whichever read finishes first, keeps rawBooks[i] the file of
        // books[i]; the builder relies on that pairing.
        for (const SharedFuture<BibleSearchRawBook> &read : reads) {
            input.rawBooks.append(co_await read);
        }

        // The lambda holds its own copy of the input, so the worker shares no local of this
        // coroutine and calls none of the services.
        std::function<BibleSearchIndexPtr()> work
            = [input]() { return std::make_shared<const BibleSearchIndex>(buildBibleSearchIndex(input)); };
        auto build = runInBackground(std::move(work));
        co_return co_await build;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BibleSearchIndexCache] index of %1 not built: %2").arg(id, errorMessage(error)));
    }
    // Reached only after a caught exception: the caller gets a null index instead of the error.
    co_return BibleSearchIndexPtr();
}

BibleSearchIndexCache &BibleSearchIndexCache::instance()
{
    static BibleSearchIndexCache cache;
    return cache;
}

BibleSearchIndexCache::BibleSearchIndexCache()
    : BibleSearchIndexCache(Deps{})
{ }

BibleSearchIndexCache::BibleSearchIndexCache(Deps deps)
    : m_deps(std::move(deps))
{
    // buildAndRemember calls the builder without checking it, so it must be set from here on.
    if (!m_deps.build) {
        m_deps.build = [](QString translationId) { return buildTranslationSearchIndex(std::move(translationId)); };
    }
}

BibleSearchIndexCache::~BibleSearchIndexCache()
{
    *m_alive = false;
}

BibleSearchIndexPtr BibleSearchIndexCache::peek(const QString &translationId)
{
    const QString id = translationId.toLower();
    const auto found = std::find_if(m_built.begin(), m_built.end(), [&](const auto &entry) { return entry.first == id; });
    if (found == m_built.end()) {
        return nullptr;
    }
    // Moves the found entry to the back and keeps the order of the rest: a, b, c, d with b found
    // becomes a, c, d, b. Afterwards the entry is at back(), no longer at `found`.
    std::rotate(found, found + 1, m_built.end());
    return m_built.back().second;
}

SharedFuture<BibleSearchIndexPtr> BibleSearchIndexCache::load(const QString &translationId)
{
    const QString id = translationId.toLower();
    if (BibleSearchIndexPtr built = peek(id)) {
        Promise<BibleSearchIndexPtr> promise;
        promise.setValue(std::move(built));
        return promise.future();
    }
    if (const auto inFlight = m_inFlight.constFind(id); inFlight != m_inFlight.constEnd()) {
        return *inFlight;
    }
    const SharedFuture<BibleSearchIndexPtr> build = share(buildAndRemember(id));
    // A build that finished at once has already removed what it never added.
    if (!build.isReady()) {
        // Inserted late, a finished build would leave an entry that nothing removes, and a failed
        // one would answer none to every later load of its id.
        m_inFlight.insert(id, build);
    }
    return build;
}

Task<BibleSearchIndexPtr> BibleSearchIndexCache::buildAndRemember(QString translationId)
{
    // The cache may be destroyed while the build is awaited. This copy keeps the flag readable
    // then, and no member may be touched after the await until it has been checked.
    const std::shared_ptr<bool> alive = m_alive;
    BibleSearchIndexPtr index;
    try {
        auto build = m_deps.build(translationId);
        index = co_await build;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BibleSearchIndexCache] index of %1 not built: %2").arg(translationId, errorMessage(error)));
    }
    if (*alive) {
        // Done for a failed build too, so that the next load starts a new one.
        m_inFlight.remove(translationId);
        if (index) {
            remember(translationId, index);
        }
    }
    co_return index;
}

void BibleSearchIndexCache::remember(const QString &translationId, BibleSearchIndexPtr index)
{
    // An index without verses (a translation whose text is not on this device) is handed
    // out but not kept: it is made again in a moment, while keeping it would push out an
    // index that took half a second to build. Two of the editions whose counts every
    // search shows are such translations; kept, they and the three on the device would
    // evict one another on every search.
    if (index->verseCount() == 0) {
        return;
    }
    // Removing an entry of the same id first avoids a duplicate and means that replacing an index
    // evicts no other. With a, b, c, d kept, adding e then drops a, the least recently used;
    // whoever still holds a's pointer keeps that index alive.
    std::erase_if(m_built, [&](const auto &entry) { return entry.first == translationId; });
    while (m_built.size() >= size_t(kCapacity)) {
        m_built.erase(m_built.begin());
    }
    m_built.emplace_back(translationId, std::move(index));
}
