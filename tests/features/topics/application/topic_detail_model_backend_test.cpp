// A topic page's model over the real topic services: against the backend emulator with
// "letter_topics", "hymn_topics" and "topic_verse_sources" rows its tabs fill; offline the
// built-in detail gives the proof texts and nothing tagged.

#include "features/topics/application/topic_detail_model.h"
#include "services/assets/asset_source.h"
#include "services/connectivity/connectivity_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/topics/topic_associations_service.h"
#include "services/topics/topic_scripture_queries.h"

#include "backend_test_fixture.h"
#include "memory_study_repository.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::idsOf;
using TestSupport::runTask;

namespace {

// Runs TopicDetailModel over the real association and scripture services, first against seeded
// emulator rows and then without a connection. The fixture seeds rows and a built-in asset that
// disagree on purpose, so the counts a model ends with tell which of the two answered. deps()
// makes the services and binds them to the model's callbacks; only the letter library and the hymn
// catalogue are stubs, answering at once with nothing in them.
template<typename T>
Task<T> detailBackendReady(T value)
{
    co_return value;
}

class TopicDetailModelBackendTest : public BackendTest
{
protected:
    // Everything is seeded before a test builds its model, since a model starts loading with
    // start().
    TopicDetailModelBackendTest()
        : study(BibleStudyStoreDeps{&repository, nullptr})
    {
        runTask(study.initialize());
        emulator.seed(QStringLiteral("hymn_catalog"),
            Json::array(
                {Json{{"id", "h1"}, {"title", "Rock of Ages"}, {"author", "Toplady"}}, Json{{"id", "h2"}, {"title", "Amazing Grace"}}}));
        emulator.seed(QStringLiteral("letters_catalog"),
            Json::array({Json{{"id", "l1"}, {"title", "To the Christian nobility"}, {"author", "Luther"}, {"year_written", 1520}},
                Json{{"id", "l2"}, {"title", "To Sadoleto"}, {"author", "Calvin"}, {"year_written", 1539}}}));
        emulator.seed(QStringLiteral("hymn_topics"),
            Json::array({Json{{"hymn_id", "h1"}, {"topic_id", "grace"}}, Json{{"hymn_id", "h2"}, {"topic_id", "grace"}}}));
        emulator.seed(QStringLiteral("letter_topics"),
            Json::array({Json{{"letter_id", "l2"}, {"topic_id", "grace"}}, Json{{"letter_id", "l1"}, {"topic_id", "grace"}}}));
        emulator.seed(QStringLiteral("topic_verse_sources"),
            Json::array({Json{{"topic_id", "grace"}, {"book_id", "EPH"}, {"chapter", 2}, {"verse", 8}, {"source", "corpus-citation"},
                {"letter_count", 3}, {"author_count", 2}}}));
        // The built-in detail has proof texts only: tags come from the backend alone.
        assets.add(QStringLiteral("assets/topics/detail/grace.json"),
            toJsonBytes(Json{{"scripture",
                Json::array({Json{{"book_id", "ROM"}, {"chapter", 3}, {"verse", 24}, {"source", "confessional"}},
                    Json{{"book_id", "EPH"}, {"chapter", 2}, {"verse", 8}, {"source", "confessional"}},
                    Json{{"book_id", "TIT"}, {"chapter", 3}, {"verse", 5}, {"source", "confessional"}}})}}));
    }

    // Each call replaces `ties` and `queries`, destroying the services of the call before. The
    // callbacks look both up through `this` when they run, so the fixture must outlive the model,
    // and an earlier model should be gone before deps() is called again.
    TopicDetailModelDeps deps()
    {
        TopicDataDeps data;
        data.client = client.get();
        data.scheduler = &scheduler;
        data.connectivity = &connectivity;
        data.assets = &assets;
        ties = std::make_unique<TopicAssociationsService>(data, &offline);
        queries = std::make_unique<TopicScriptureQueries>(data, &offline);
        TopicDetailModelDeps d;
        d.study = &study;
        d.letterStorage = &letterStorage;
        d.hymnStorage = &hymnStorage;
        d.letters = [this](QString id) { return ties->lettersForTopic(std::move(id)); };
        d.hymns = [this](QString id) { return ties->hymnsForTopic(std::move(id)); };
        d.scripture = [this](QString id) { return queries->scriptureSourcesForTopic(std::move(id)); };
        d.letterLibrary = [] { return detailBackendReady(LetterLibrary{}); };
        d.hymnCatalogue = [] { return detailBackendReady(HymnLibrary{}); };
        return d;
    }

    // Declared before the store, which is given its address.
    MemoryStudyRepository repository;
    BibleStudyStore study;
    LetterStorageService letterStorage;
    HymnStorageService hymnStorage;
    std::unique_ptr<SupabaseClient> client = makeClient(secrets);
    FakeAssetSource assets;
    TopicOfflineAssets offline{&assets};
    // Kept as a pointer so that a test can still change the connection after the service has been
    // given it.
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
    std::unique_ptr<TopicAssociationsService> ties;
    std::unique_ptr<TopicScriptureQueries> queries;
};

// The first model lives in its own block, so it is destroyed before the second deps() call swaps
// the services.
TEST_F(TopicDetailModelBackendTest, SeededTiesFillTheTabsAndOfflineTheBuiltInProofTextsShow)
{
    {
        TopicDetailModel model(QStringLiteral("grace"), deps());
        model.start();
        ASSERT_TRUE(TestSupport::waitFor(
            [&] { return model.allLetters().size() == 2 && model.allHymns().size() == 2 && model.scriptureCount() == 1; }));
        // The results do not follow the seeded rows: l1 of 1520 comes before l2 of 1539 though l2
        // was tied first, and Amazing Grace (h2) before Rock of Ages (h1).
        EXPECT_EQ(idsOf(model.allLetters()), QStringList({"l1", "l2"}));
        EXPECT_EQ(idsOf(model.allHymns()), QStringList({"h2", "h1"}));
        // The backend's one verse is a corpus citation, so it counts as Scripture but not as a
        // proof text. The built-in asset holds three confessional verses, and finding any of them
        // here would mean it had been read while online.
        EXPECT_EQ(model.proofTextCount(), 0);
    }

    // An empty list of connection kinds stands for being offline. It is set before deps(), so the
    // new services never see a connection.
    network->setKinds(QList<ConnectionKind>());
    TopicDetailModel model(QStringLiteral("grace"), deps());
    model.start();
    // All three built-in verses are confessional, so the proof texts and the whole Scripture count
    // both come to 3.
    ASSERT_TRUE(TestSupport::waitFor([&] { return model.proofTextCount() == 3; }));
    EXPECT_TRUE(model.allLetters().isEmpty());
    EXPECT_TRUE(model.allHymns().isEmpty());
    EXPECT_EQ(model.scriptureCount(), 3);
}

} // namespace
