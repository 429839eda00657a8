#pragma once

#include "features/bible/application/bible_search/bible_search_index.h"
#include "features/bible/application/bible_search/bible_search_reference.h"
#include "services/bible/api_bible_search_service.h"
#include "utils/async.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class BibleDownloadStore;
class BibleJsonService;
class BibleSearchIndexCache;
class ConnectivityStore;
class Scheduler;

// Everything a search controller reaches outside itself, as one replaceable value of
// functions and delays, so that a controller can be made and tested without any of them.
// The functions read their sources at each call and keep nothing.
struct BibleSearchEnvironment
{
    std::function<bool()> isOnline;
    // By translation id.
    std::function<bool(const QString &)> isDownloaded;
    // The index of a translation, built if need be; none when it cannot be built.
    std::function<SharedFuture<BibleSearchIndexPtr>(const QString &)> loadIndex;
    // The index if it is built already; nothing is built.
    std::function<BibleSearchIndexPtr(const QString &)> peekIndex;
    // Online text id, query text, offset and optional range to a page, or none.
    std::function<SharedFuture<std::optional<ApiBibleSearchPage>>(const QString &, const QString &, int, const std::optional<QString> &)>
        searchOnline;
    // Online text id and query text to a total, or none.
    std::function<SharedFuture<std::optional<int>>(const QString &, const QString &)> countOnline;
    // The typed text and the translation id to the reference it names, or none.
    std::function<std::optional<BibleSearchReference>(const QString &, const QString &)> parseReference;
    // A book id and a translation id to the book's display name (the id when unknown).
    std::function<QString(const QString &, const QString &)> bookName;

    std::chrono::milliseconds localDebounce{150};
    std::chrono::milliseconds onlineDebounce{450};
    std::chrono::milliseconds countDelay{800};
    // The timers' scheduler; null is Scheduler::system().
    Scheduler *scheduler = nullptr;
};

// Where the app's environment reads: stores and services it is given, each left null
// being the process's own.
struct BibleSearchEnvironmentSources
{
    ConnectivityStore *connectivity = nullptr; // required
    BibleDownloadStore *downloads = nullptr; // required
    BibleSearchIndexCache *indexes = nullptr; // default: BibleSearchIndexCache::instance()
    ApiBibleSearchService *online = nullptr; // default: ApiBibleSearchService::instance()
    BibleJsonService *texts = nullptr; // default: BibleJsonService::instance()
};

// The environment of the app's search controllers: connectivity and downloads read
// from the stores at each call, the index cache, the online search service, the typed
// reference of the search box and book names from the loaded book index.
BibleSearchEnvironment bibleSearchEnvironmentProvider(const BibleSearchEnvironmentSources &sources);
