/*
 * Binds the app's stores and services into the functions a search controller calls. The functions
 * hold plain pointers, so the sources must outlive the environment and its copies; the delays and
 * the scheduler keep their defaults.
 */
#include "features/bible/application/bible_search/bible_search_environment.h"

#include "features/bible/application/bible_search/bible_search_index_cache.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "services/bible/bible_json_service.h"
#include "services/connectivity/connectivity_store.h"

BibleSearchEnvironment bibleSearchEnvironmentProvider(const BibleSearchEnvironmentSources &sources)
{
    // Copied into locals so that the functions capture the pointers themselves and not `sources`,
    // which may be gone by the time they run.
    ConnectivityStore *connectivity = sources.connectivity;
    BibleDownloadStore *downloads = sources.downloads;
    BibleSearchIndexCache *indexes = sources.indexes ? sources.indexes : &BibleSearchIndexCache::instance();
    ApiBibleSearchService *online = sources.online ? sources.online : &ApiBibleSearchService::instance();
    BibleJsonService *texts = sources.texts ? sources.texts : &BibleJsonService::instance();

    BibleSearchEnvironment environment;
    environment.isOnline = [connectivity] { return connectivity->online(); };
    environment.isDownloaded = [downloads](const QString &translationId) { return downloads->isDownloaded(translationId.toLower()); };
    environment.loadIndex = [indexes](const QString &translationId) { return indexes->load(translationId); };
    environment.peekIndex = [indexes](const QString &translationId) { return indexes->peek(translationId); };
    environment.searchOnline = [online](const QString &bibleId, const QString &query, int offset, const std::optional<QString> &range) {
        // The service takes the offset before the query, the reverse of this function's own order.
        return share(online->search(bibleId, offset, query, range));
    };
    environment.countOnline = [online](const QString &bibleId, const QString &query) { return share(online->count(bibleId, query)); };
    environment.parseReference
        = [texts](const QString &text, const QString &translationId) { return parseBibleSearchReference(text, translationId, *texts); };
    environment.bookName = [texts](const QString &bookId, const QString &translationId) {
        const QString id = translationId.toLower();
        // Metadata is asked for only when the translation is loaded; otherwise, or when the name
        // is empty, the caller gets the book id back.
        const std::optional<BibleBookMeta> meta = texts->isBibleLoaded(id) ? texts->getBookMeta(bookId, id) : std::nullopt;
        return meta && !meta->name.isEmpty() ? meta->name : bookId;
    };
    return environment;
}
