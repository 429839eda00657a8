// The insights pages' shared values: one computation per key, the verse text that never
// fails, and a verse's commentary voices from the installed and the hosted commentaries.

#include "features/insights/application/insights_providers.h"

#include "services/assets/asset_source.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"
#include "memory_study_repository.h"
#include "scripted_bible_text.h"

#include <QSaveFile>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// The value of a provider entry once it settles (its error rethrown).
template<typename T>
T insightsValueOf(const SharedFuture<T> &future)
{
    // The limit turns a value that never settles into a failed test, where waiting without end
    // would hang the run.
    if (!TestSupport::waitUntilReady(future, std::chrono::seconds(10))) {
        throw TestSupport::TaskTimedOut();
    }
    return TestSupport::resultOf(future);
}

// Takes the counter by pointer, which the coroutine keeps in its own frame; the int must outlive
// the providers that may still start a load.
Task<BookInsightsIndex::Ptr> countedInsightsIndex(int *loads)
{
    ++*loads;
    co_return std::make_shared<const BookInsightsIndex>();
}

// Members are built in declaration order and destroyed in reverse. The client, assets and storage
// therefore stand before the services that hold pointers to them, and the catalog goes first at
// the end.
class InsightsProvidersTest : public BackendTest
{
protected:
    InsightsProvidersTest()
    {
        // Two books only, so that "tobit" can serve as an id that the canon does not know.
        assets.add(QStringLiteral("assets/bible/bible-index.json"),
            R"({"books":[{"id":"psalms","name":"Psalms","chapterCount":150},{"id":"john","name":"John","chapterCount":21}]})");
        text.chapters.insert(QStringLiteral("kjv:john:3"), {BibleVerseData{16, QStringLiteral("For God so loved the world")}});
        CommentaryStorageDeps storageDeps;
        storageDeps.prefs = &prefs;
        storageDeps.librarySync = &sync;
        storageDeps.backend = BackendReader{client.get(), &scheduler};
        // Storage comes before the study store and the catalog because both are handed its raw
        // pointer.
        storage = std::make_unique<CommentaryStorageService>(storageDeps);
        study = std::make_unique<BibleStudyStore>(BibleStudyStoreDeps{&repository, nullptr, nullptr, storage.get()});
        study->attachCommentaryStorageListener();
        CommentaryCatalogDeps catalogDeps;
        catalogDeps.backend = BackendReader{client.get(), &scheduler};
        catalogDeps.connectivity = &connectivity;
        catalogDeps.storage = storage.get();
        catalogDeps.clock = &clock;
        catalog = std::make_unique<CommentaryCatalogService>(catalogDeps);
    }

    // Each call makes a new set with nothing computed yet. A test that checks sharing must keep
    // one set in a variable and ask it twice.
    InsightsProviders providers(std::function<Task<BookInsightsIndex::Ptr>(QString)> loadIndex = {})
    {
        InsightsProvidersDeps deps;
        deps.study = study.get();
        deps.canon = &canon;
        deps.text = &text;
        deps.catalog = catalog.get();
        deps.loadIndex = std::move(loadIndex);
        return InsightsProviders(std::move(deps));
    }

    // Complete on disk before the install: its load reads the file on a worker.
    void install(const QString &id, const QByteArray &index)
    {
        // The bytes reach the final name only at commit, so a reader cannot see a half-written
        // file. A failed assertion here leaves only this helper, not the calling test.
        QSaveFile file(paths.root() + QLatin1Char('/') + id + QStringLiteral(".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(index);
        ASSERT_TRUE(file.commit());
        CommentaryManifestEntry entry;
        entry.id = id;
        // The id stands in as the manifest's author. The author names that the tests expect come
        // from the meta block inside the installed file.
        entry.author = id;
        entry.category = QStringLiteral("Puritans");
        entry.dataPath = file.fileName();
        runTask(storage->install(entry));
    }

    // Counts the requests for hosted verse commentary, which shows whether a second ask was
    // answered without the network.
    int verseIndexReads() const { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/commentary_verse_index")); }

    std::unique_ptr<SupabaseClient> client = makeClient(secrets);
    FakeAssetSource assets;
    BibleCanon canon{BibleCanon::Deps{&assets}};
    ScriptedBibleText text;
    MemoryPreferenceStore prefs;
    LibrarySyncService sync{nullptr};
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
    std::unique_ptr<CommentaryStorageService> storage;
    MemoryStudyRepository repository;
    std::unique_ptr<BibleStudyStore> study;
    std::unique_ptr<CommentaryCatalogService> catalog;
};

} // namespace

TEST_F(InsightsProvidersTest, EqualKeysShareOneValueAndTheBookNameWaitsForTheCanon)
{
    int loads = 0;
    // This lambda is no coroutine itself: it only returns the task of countedInsightsIndex, so the
    // task does not depend on the closure staying alive.
    InsightsProviders shared = providers([&loads](QString) { return countedInsightsIndex(&loads); });
    // Shows that nothing has loaded the canon yet, so the name below can be right only if bookName
    // waits for the load. An unknown id comes back unchanged as its own name.
    EXPECT_FALSE(canon.isLoaded());
    EXPECT_EQ(insightsValueOf(shared.bookName(QStringLiteral("psalms"))), "Psalms");
    EXPECT_EQ(insightsValueOf(shared.bookName(QStringLiteral("tobit"))), "tobit");
    EXPECT_EQ(insightsValueOf(shared.canonBooks()).size(), 2);

    // Three asks but two different books, hence two loads.
    insightsValueOf(shared.bookIndex(QStringLiteral("john")));
    insightsValueOf(shared.bookIndex(QStringLiteral("john")));
    insightsValueOf(shared.bookIndex(QStringLiteral("jude")));
    EXPECT_EQ(loads, 2);
}

TEST_F(InsightsProvidersTest, AVerseSnippetIsItsTextOrEmpty)
{
    InsightsProviders shared = providers();
    EXPECT_EQ(InsightsProviders::verseSnippetKey(QStringLiteral("john"), 3, 16, QStringLiteral("kjv")), "john|3|16|kjv");
    // Whatever goes wrong, from a malformed key to an unreadable chapter or a missing verse, the
    // result is an empty text and not an error, so insightsValueOf must not throw for any row.
    const struct
    {
        const char *key;
        const char *text;
    } cases[] = {
        {"john|3|16|kjv", "For God so loved the world"}, {"john|3|16", ""}, // three parts
        {"john|three|16|kjv", ""}, // no integer
        {"john|4|1|kjv", ""}, // a chapter that cannot be read
        {"john|3|99|kjv", ""}, // no such verse
    };
    for (const auto &c : cases) {
        EXPECT_EQ(insightsValueOf(shared.verseSnippet(QString::fromUtf8(c.key))), QString::fromUtf8(c.text)) << c.key;
    }
}

TEST_F(InsightsProvidersTest, AVersesVoicesPutTheInstalledCommentariesFirstAndAreWorkedOutOnce)
{
    // The installed file names the book "Psalms" while the key and the hosted rows use the id
    // "psalms"; both voices appear only if each source is asked in its own form.
    install(QStringLiteral("mhcc"), R"({"meta":{"category":"Puritans","author":"Matthew Henry"},
        "entries":{"Psalms":{"23":{"1":[{"t":"A shepherd.","w":"Concise"}]}}}})");
    // The study store takes in an installed commentary some time after the install returns.
    // Without this wait the voices could be computed, and then kept, before it is there.
    ASSERT_TRUE(waitFor([this] { return !study->getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1).isEmpty(); }));
    // The author's name is only in this catalog row. The verse row has just the commentary id, so
    // the two are joined on "tdavid".
    emulator.seed(QStringLiteral("commentary_catalog"),
        Json::parse(R"([{"id":"tdavid","author":"C. H. Spurgeon","category":"Western Theology","data_url":"http://h/t"}])"));
    emulator.seed(QStringLiteral("commentary_verse_index"), Json::parse(R"([
        {"commentary_id":"tdavid","work":"The Treasury of David","text":"Spurgeon on the verse.","segment_index":0,"book_id":"psalms","chapter":23,"verse":1}])"));

    InsightsProviders shared = providers();
    const QString key = InsightsProviders::verseCommentaryKey(QStringLiteral("psalms"), 23, 1);
    EXPECT_EQ(key, "psalms|23|1");
    const QList<CommentaryVoice> voices = insightsValueOf(shared.verseCommentary(key));
    ASSERT_EQ(voices.size(), 2);
    EXPECT_EQ(voices[0].author, "Matthew Henry");
    EXPECT_EQ(voices[1].author, "C. H. Spurgeon");
    EXPECT_EQ(voices[1].entries.front().text, "Spurgeon on the verse.");
    insightsValueOf(shared.verseCommentary(key));
    EXPECT_EQ(verseIndexReads(), 1);

    // Too few parts, too many parts, and a chapter that is no number. Unlike a snippet, a bad key
    // here is an error.
    for (const char *bad : {"psalms|23", "psalms|23|1|kjv", "psalms|x|1"}) {
        EXPECT_THROW(insightsValueOf(shared.verseCommentary(QString::fromUtf8(bad))), ArgumentError) << bad;
    }
}

TEST_F(InsightsProvidersTest, VersesToStudyCountTheInstalledAuthorsOfEachVerseOncePerTranslation)
{
    install(QStringLiteral("mhcc"), R"({"meta":{"category":"Puritans","author":"Matthew Henry"},
        "entries":{"Psalms":{"23":{"1":[{"t":"A shepherd.","w":"Concise"},{"t":"A shepherd again.","w":"Complete"}]}}}})");
    install(QStringLiteral("gill"), R"({"meta":{"category":"Puritans","author":"John Gill"},
        "entries":{"Psalms":{"23":{"1":[{"t":"The Lord.","w":"Exposition"}]}}}})");
    // Three entries by two authors: two from the first file and one from the second. Counting
    // entries instead of authors would give 3 in the landscape below.
    ASSERT_TRUE(waitFor([this] { return study->getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1).size() == 3; }));
    int loads = 0;
    // This lambda is a coroutine, so it reaches loads through its closure, which must stay alive
    // until the body has run; the providers hold it.
    InsightsProviders shared = providers([&loads](QString) -> Task<BookInsightsIndex::Ptr> {
        ++loads;
        BookInsightsIndex::Links links;
        links[23][1] = {VerseTopicLink{QStringLiteral("providence"), QStringLiteral("c")}};
        links[23][4] = {VerseTopicLink{QStringLiteral("assurance"), QStringLiteral("c")}};
        BookCommentary commentary;
        // The index gives 23:1 one commentator and 23:4 two, while the installed files cover 23:1
        // only. The expected 2 for 23:1 is the larger of the two counts; their sum would be 3.
        commentary.byVerse[23][1] = {{18, 1}};
        commentary.byVerse[23][4] = {{18, 1}, {19, 1}};
        commentary.total = 2;
        co_return std::make_shared<const BookInsightsIndex>(links, commentary);
    });
    const InsightsScope scope{QStringLiteral("psalms"), 23};
    const VerseLandscape landscape = insightsValueOf(shared.verseLandscapeProvider(scope, QStringLiteral("kjv")));
    ASSERT_EQ(landscape.highlights.size(), 2);
    // Two distinct installed authors on 23:1 against one in the index; 23:4 has the index's two.
    for (const VerseHighlight &h : landscape.highlights) {
        EXPECT_EQ(h.commentators, 2) << qPrintable(h.reference());
    }
    EXPECT_EQ(landscape.commentatorTotal, 2);
    // The same scope and translation again, then the same scope with another translation. Neither
    // may load the book's index a second time.
    insightsValueOf(shared.verseLandscapeProvider(scope, QStringLiteral("kjv")));
    insightsValueOf(shared.verseLandscapeProvider(scope, QStringLiteral("web")));
    EXPECT_EQ(loads, 1) << "the index loads once; each translation ranks once";
}
