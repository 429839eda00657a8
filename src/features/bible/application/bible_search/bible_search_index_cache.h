#pragma once

#include "features/bible/application/bible_search/bible_search_index.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AssetSource;
class BibleJsonService;
class RemoteBibleService;

// Where the default build reads a translation: its book index from the text service, its
// books from the built-in assets or, for a downloadable pack, from the pack.
struct BibleSearchIndexSources
{
    BibleJsonService *texts = nullptr; // default: BibleJsonService::instance()
    const AssetSource *assets = nullptr; // default: AssetSource::instance()
    RemoteBibleService *packs = nullptr; // default: RemoteBibleService::instance()
};

// Builds one translation's search index: loads its book index, reads every book's JSON
// at once (the reads run side by side on the UI loop), then builds the index on one
// background worker from copies of what was read. A book that cannot be read has no
// verses; none when the book index cannot be loaded or a book does not parse.
Task<BibleSearchIndexPtr> buildTranslationSearchIndex(QString translationId, BibleSearchIndexSources sources = {});

// The search indexes of the process: each built once in the background, a build in flight
// shared by everyone who asks meanwhile, and the four most recently used kept (each holds
// a whole Bible twice). An index without verses is handed out but never kept. Translation
// ids are lower-cased. UI thread only.
class BibleSearchIndexCache
{
public:
    static constexpr int kCapacity = 4;

    // The steps of building one translation's index; none when it cannot be built.
    using Builder = std::function<Task<BibleSearchIndexPtr>(QString translationId)>;

    struct Deps
    {
        Builder build; // default: buildTranslationSearchIndex over the app's sources
    };

    static BibleSearchIndexCache &instance();
    BibleSearchIndexCache();
    explicit BibleSearchIndexCache(Deps deps);
    ~BibleSearchIndexCache();
    BibleSearchIndexCache(const BibleSearchIndexCache &) = delete;
    BibleSearchIndexCache &operator=(const BibleSearchIndexCache &) = delete;

    // The index, at once when it is built; else the build in flight, or a new one. Never
    // fails: a failed build answers none and is forgotten, so the next load tries again.
    SharedFuture<BibleSearchIndexPtr> load(const QString &translationId);
    // The built index, now marked most recently used; none without building anything.
    BibleSearchIndexPtr peek(const QString &translationId);

private:
    Task<BibleSearchIndexPtr> buildAndRemember(QString translationId);
    void remember(const QString &translationId, BibleSearchIndexPtr index);

    Deps m_deps;
    // Most recently used last.
    std::vector<std::pair<QString, BibleSearchIndexPtr>> m_built;
    QHash<QString, SharedFuture<BibleSearchIndexPtr>> m_inFlight;
    // False once the cache is gone; a build that finishes later then stores nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
