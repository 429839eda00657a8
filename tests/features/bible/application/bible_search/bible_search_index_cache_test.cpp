/*
 * Drives the index cache through builders the tests control, so that joining a running build,
 * eviction and retries show up in the list of builder calls. A load passes a translation id to the
 * builder, which returns a task; the futures handed out settle when that task ends, while a peek
 * asks for a kept index without building one. Later tests swap in the real build over fake assets,
 * then call it directly over a pack written to disk. The last one checks the rule that picks a
 * translation's search mode.
 */
#include "constants/bible_translations.h"
#include "features/bible/application/bible_search/bible_search_index_cache.h"
#include "features/bible/application/bible_search/bible_search_mode.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/remote_bible_service.h"
#include "utils/file_writes.h"

#include "backend_emulator.h"

#include "bible_search_fixture.h"
#include "test_support.h"

#include <QDir>

#include <gtest/gtest.h>

using TestSupport::resultOf;

namespace {

// Turns a shared future into a task, the form a builder must return and runTask() takes. The
// future is taken by value so that the coroutine frame holds its own copy while it is suspended.
Task<BibleSearchIndexPtr> awaitIndex(SharedFuture<BibleSearchIndexPtr> future)
{
    co_return co_await future;
}

// One verse is enough to make the cache keep the index; an index without verses would be dropped
// and spoil the eviction counts.
BibleSearchIndexPtr cacheOneVerseIndex(const QString &translationId)
{
    return std::make_shared<const BibleSearchIndex>(BibleSearchFixture::buildIndex(
        {{BibleSearchBook{"john", "John", "NT"}, {{3, 16, QStringLiteral("For God so loved the world")}}}}, translationId));
}

BibleSearchIndexPtr cacheEmptyIndex(const QString &translationId)
{
    return std::make_shared<const BibleSearchIndex>(translationId, QList<BibleSearchBook>());
}

// A builder whose builds finish when the test says so.
struct HeldIndexBuilds
{
    QStringList calls;
    // One promise for each id: a second build of an id replaces the entry, so the first has to be
    // finished before the next one starts.
    QHash<QString, Promise<BibleSearchIndexPtr>> pending;

    BibleSearchIndexCache::Builder builder()
    {
        // The lambda holds a pointer to this struct, so the struct has to outlive the cache that
        // calls it.
        return [this](QString translationId) {
            calls.append(translationId);
            pending[translationId] = Promise<BibleSearchIndexPtr>();
            return awaitIndex(pending[translationId].future());
        };
    }

    // take() removes the promise before it is fulfilled, so code that runs on the result can start
    // another build of the same id without its new entry being lost.
    void finish(const QString &translationId, BibleSearchIndexPtr index) { pending.take(translationId).setValue(std::move(index)); }
};

} // namespace

TEST(BibleSearchIndexCacheTest, SharesABuildInFlightAndForgetsOneThatGaveNone)
{
    HeldIndexBuilds builds;
    BibleSearchIndexCache cache(BibleSearchIndexCache::Deps{builds.builder()});
    // The ids differ in case alone. The builder sees kjv once, so the cache lowers the id before
    // it looks for a running build.
    const auto first = cache.load(QStringLiteral("KJV"));
    const auto second = cache.load(QStringLiteral("kjv"));
    EXPECT_EQ(first.state(), second.state()) << "one pending result";
    EXPECT_EQ(builds.calls, QStringList{"kjv"});
    EXPECT_FALSE(cache.peek(QStringLiteral("kjv"))) << "nothing built yet";

    const BibleSearchIndexPtr kjv = cacheOneVerseIndex(QStringLiteral("kjv"));
    builds.finish(QStringLiteral("kjv"), kjv);
    EXPECT_EQ(resultOf(first), kjv);
    EXPECT_EQ(resultOf(second), kjv);
    EXPECT_EQ(cache.peek(QStringLiteral("Kjv")), kjv);
    const auto third = cache.load(QStringLiteral("kjv"));
    ASSERT_TRUE(third.isReady()) << "a built index answers at once";
    EXPECT_EQ(resultOf(third), kjv);
    EXPECT_EQ(builds.calls.size(), 1);

    // A build that gave none is tried again.
    const auto failed = cache.load(QStringLiteral("web"));
    builds.finish(QStringLiteral("web"), nullptr);
    EXPECT_EQ(resultOf(failed), nullptr);
    EXPECT_FALSE(cache.peek(QStringLiteral("web")));
    cache.load(QStringLiteral("web"));
    EXPECT_EQ(builds.calls, QStringList({"kjv", "web", "web"}));
}

TEST(BibleSearchIndexCacheTest, KeepsTheFourMostRecentlyUsedIndexes)
{
    QStringList calls;
    BibleSearchIndexCache cache(BibleSearchIndexCache::Deps{[&calls](QString translationId) {
        calls.append(translationId);
        Promise<BibleSearchIndexPtr> done;
        done.setValue(cacheOneVerseIndex(translationId));
        return awaitIndex(done.future());
    }});
    const auto loadAll = [&](const QStringList &ids) {
        for (const QString &id : ids) {
            ASSERT_TRUE(resultOf(cache.load(id)));
        }
    };
    loadAll({"kjv", "web", "bsb", "asv", "geneva"});
    EXPECT_FALSE(cache.peek(QStringLiteral("kjv"))) << "the fifth pushed out the first";
    // Bringing kjv back pushes out web, which leaves bsb, asv, geneva and kjv, oldest use first.
    loadAll({"kjv"});
    EXPECT_EQ(calls, QStringList({"kjv", "web", "bsb", "asv", "geneva", "kjv"})) << "rebuilt";

    // Now bsb is the least recently used; a peek keeps it, and asv goes instead.
    calls.clear();
    EXPECT_TRUE(cache.peek(QStringLiteral("bsb")));
    // After the peek the order is asv, geneva, kjv, bsb, so rv takes the place of asv.
    loadAll({"rv"});
    EXPECT_TRUE(cache.peek(QStringLiteral("bsb")));
    EXPECT_FALSE(cache.peek(QStringLiteral("asv")));
    loadAll({"geneva", "kjv", "rv"});
    EXPECT_EQ(calls, QStringList{"rv"});
}

TEST(BibleSearchIndexCacheTest, AnIndexWithoutVersesIsHandedOutButNotKept)
{
    HeldIndexBuilds builds;
    BibleSearchIndexCache cache(BibleSearchIndexCache::Deps{builds.builder()});
    const auto first = cache.load(QStringLiteral("esv"));
    // The second caller joins the running build and gets the same empty index object; not keeping
    // it in the cache does not take it from those already waiting.
    const auto joined = cache.load(QStringLiteral("esv"));
    builds.finish(QStringLiteral("esv"), cacheEmptyIndex(QStringLiteral("esv")));
    ASSERT_TRUE(resultOf(first));
    EXPECT_EQ(resultOf(joined), resultOf(first));
    EXPECT_FALSE(cache.peek(QStringLiteral("esv")));
    cache.load(QStringLiteral("esv"));
    EXPECT_EQ(builds.calls, QStringList({"esv", "esv"}));
}

TEST(BibleSearchIndexCacheTest, TheDefaultBuildReadsTheTranslationAndRetriesAFailedIndex)
{
    TestSupport::ScopedAppPaths paths;
    LogCapture log;
    FakeAssetSource assets;
    BibleJsonService texts(BibleJsonService::Deps{&assets});
    // The lambda refers to texts and assets on the stack; both are declared before the cache and
    // so are destroyed after it.
    BibleSearchIndexCache cache(BibleSearchIndexCache::Deps{[&](QString translationId) {
        return buildTranslationSearchIndex(std::move(translationId), BibleSearchIndexSources{&texts, &assets});
    }});
    // The fake source has no files yet. The failure comes back as a null index and a log line, not
    // as an exception, and the same cache can build web once the files are there.
    EXPECT_EQ(TestSupport::runTask(awaitIndex(cache.load(QStringLiteral("web")))), nullptr) << "no book index";
    EXPECT_TRUE(log.lines().join('\n').contains(QStringLiteral("[BibleSearchIndexCache] index of web not built")));

    BibleSearchFixture::addTranslation(assets, QStringLiteral("web"), BibleSearchFixture::canonSample(),
        {{QStringLiteral("john"), {{3, 16, QStringLiteral("For God so loved the world")}}},
            {QStringLiteral("jude"), {{1, 2, QStringLiteral("Mercy to you and peace and love be multiplied.")}}}});
    const BibleSearchIndexPtr index = TestSupport::runTask(awaitIndex(cache.load(QStringLiteral("web"))));
    ASSERT_TRUE(index);
    EXPECT_EQ(index->books().size(), 6);
    EXPECT_EQ(index->books().at(2), (BibleSearchBook{"john", "John", "NT"}));
    EXPECT_EQ(index->verseCount(), 2) << "books without a file have no verses";
    // Positions count verses across the books: John 3:16 is 0 and Jude 1:2 is 1. Both match, the
    // first because loved begins with love.
    EXPECT_EQ(index->search(BibleSearchQuery::parse(QStringLiteral("love")))->hits, (std::vector<int>{0, 1}));
    EXPECT_EQ(index->hitAt(1)->bookId, QStringLiteral("jude"));

    // A book that does not parse fails the whole build.
    BibleSearchFixture::addTranslation(assets, QStringLiteral("kjv"), BibleSearchFixture::canonSample(), {});
    // The file is valid JSON, but chapters is a number where a list is needed.
    assets.add(QStringLiteral("assets/bible/translations/kjv/books/john.json"), "{\"chapters\": 3}");
    EXPECT_EQ(TestSupport::runTask(awaitIndex(cache.load(QStringLiteral("kjv")))), nullptr);
}

TEST(BibleSearchIndexCacheTest, ADownloadedPackIsReadFromTheDevice)
{
    TestSupport::ScopedAppPaths paths;
    BackendEmulator emulator;
    emulator.start();
    RemoteBibleService packs(RemoteBibleService::Deps{nullptr, nullptr, emulator.baseUrl()});
    FakeAssetSource assets;
    BibleJsonService texts(BibleJsonService::Deps{&assets, &packs});
    const QString dir = RemoteBibleService::packDir(QStringLiteral("asv"));
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/books")));
    const QList<BibleSearchFixture::Book> books = {{"john", "John", "NT", 21}, {"jude", "Jude", "NT", 1}};
    FileWrites::writeValidated(dir + QStringLiteral("/index.json"), toJsonBytes(BibleSearchFixture::indexJson("asv", books)));
    FileWrites::writeValidated(dir + QStringLiteral("/books/john.json"),
        toJsonBytes(BibleSearchFixture::bookJson("john", {{3, 16, QStringLiteral("For God so loved the world")}})));

    // Jude is not on the device and the bucket does not have it: the book has no verses.
    const BibleSearchIndexPtr index
        = TestSupport::runTask(buildTranslationSearchIndex(QStringLiteral("asv"), BibleSearchIndexSources{&texts, &assets, &packs}));
    ASSERT_TRUE(index);
    EXPECT_EQ(index->books().size(), 2);
    EXPECT_EQ(index->verseCount(), 1);
    EXPECT_EQ(index->hitAt(0)->text, QStringLiteral("For God so loved the world"));
}

TEST(BibleSearchIndexCacheTest, ModesFollowTheTranslationTableAndTheDownloads)
{
    QSet<QString> downloaded;
    // The set is captured by reference, so a later insert or clear changes what the same predicate
    // answers.
    const auto isDownloaded = [&downloaded](const QString &id) { return downloaded.contains(id); };
    EXPECT_EQ(bibleSearchModeFor(QStringLiteral("zzz"), isDownloaded), BibleSearchMode::local) << "unknown";
    EXPECT_EQ(bibleSearchModeFor(QStringLiteral("KJV"), isDownloaded), BibleSearchMode::local);
    EXPECT_EQ(bibleSearchModeFor(QStringLiteral("esv"), isDownloaded), BibleSearchMode::local);
    EXPECT_EQ(bibleSearchModeFor(QStringLiteral("nkjv"), isDownloaded), BibleSearchMode::online);
    EXPECT_EQ(bibleSearchModeFor(QStringLiteral("asv"), isDownloaded), BibleSearchMode::needsDownload);
    downloaded.insert(QStringLiteral("asv"));
    // The set holds the lower-case id alone, so the lookup has to ask for asv although ASV was
    // given.
    EXPECT_EQ(bibleSearchModeFor(QStringLiteral("ASV"), isDownloaded), BibleSearchMode::local);

    // No entry of the table is both, so the rule is shown on an entry of its own: the
    // online text wins over a pack, downloaded or not.
    BibleTranslation both = *translationById(QStringLiteral("asv"));
    // The entry was copied out of the table, so giving it an online id leaves the table untouched
    // for other tests.
    both.onlineBibleId = QStringLiteral("online-asv");
    EXPECT_EQ(bibleSearchModeFor(&both, isDownloaded), BibleSearchMode::online);
    downloaded.clear();
    EXPECT_EQ(bibleSearchModeFor(&both, isDownloaded), BibleSearchMode::online);
}
