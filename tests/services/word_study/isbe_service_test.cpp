// Encyclopedia articles over a fixture headword index and the backend emulator.

#include "services/assets/asset_source.h"
#include "services/word_study/isbe_service.h"

#include "backend_test_fixture.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

const QString kArticles = QStringLiteral("/rest/v1/isbe_entries");

// Index and articles are faked apart from each other: the index is an asset, the articles are rows
// in the emulator. A test can thus tell an answer taken from the index from one that cost a
// request.
class IsbeServiceTest : public BackendTest
{
protected:
    IsbeServiceTest()
    {
        // Besides plain entries the index holds a number among the ids (angels), an empty list
        // (lamb), a string where a list belongs (tyre) and an id without a row (gone).
        assets.add(IsbeService::kIndexPath,
            toJsonBytes(Json{{"words",
                {{"jerusalem", Json::array({"jerusalem", "zion"})}, {"angels", Json::array({7, "angel"})}, {"lamb", Json::array()},
                    {"lambs", Json::array({"lamb-of-god"})}, {"selah", Json::array({"selah"})}, {"zion", Json::array({"zion"})},
                    {"gone", Json::array({"missing"})}, {"tyre", "tyre"}}}}));
        // The redirects cover a plain one (zion to jerusalem), one to itself (selah), one to a row
        // that does not exist (sion) and a chain (hermon to zion to jerusalem).
        emulator.seed(QStringLiteral("isbe_entries"),
            Json::array({
                Json{{"id", "jerusalem"}, {"headword", "JERUSALEM"}, {"body", "The holy city."}, {"see_also", Json::array({"zion"})}},
                Json{{"id", "angel"}, {"headword", "ANGEL"}, {"body", "A messenger."}},
                Json{{"id", "zion"}, {"headword", "ZION"}, {"redirect_to", "jerusalem"}, {"body", "See JERUSALEM."}},
                Json{{"id", "selah"}, {"headword", "SELAH"}, {"redirect_to", "selah"}, {"body", "A musical term."}},
                Json{{"id", "sion"}, {"headword", "SION"}, {"redirect_to", "nowhere"}, {"body", "Another spelling."}},
                Json{{"id", "hermon"}, {"headword", "HERMON"}, {"redirect_to", "zion"}, {"body", "A mountain."}},
            }));
    }

    // Replaces the previous service, so a reference returned earlier dangles after the next call.
    // The new one starts with nothing remembered, which the tests use to begin afresh.
    IsbeService &service(SupabaseClient *backend)
    {
        isbe = std::make_unique<IsbeService>(IsbeServiceDeps{&assets, backend, &scheduler});
        return *isbe;
    }

    int reads() const { return emulator.requestCount(QStringLiteral("GET"), kArticles); }

    FakeAssetSource assets;
    // Declared before the service that points to it, so the service is destroyed first.
    std::unique_ptr<SupabaseClient> backend = makeClient(secrets);
    std::unique_ptr<IsbeService> isbe;
};

} // namespace

TEST_F(IsbeServiceTest, WordsAreNormalisedAndFoundThroughTheirNounForms)
{
    // Both ends are cut back to plain letters and digits, and an accented letter counts as
    // neither: "Éden" loses its first letter and "café" its last. The curly apostrophe turns into
    // a straight one, and a space between words stays.
    const struct
    {
        const char16_t *word;
        const char *normalized;
    } cases[] = {
        {u"Jerusalem,", "jerusalem"},
        {u"  jerusalem ", "jerusalem"},
        {u"Lord\u2019s", "lord's"},
        {u"\u201cÉden\u201d", "den"},
        {u"café", "caf"},
        {u"(12)", "12"},
        {u"two words", "two words"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsbeService::normalizeWord(QString::fromUtf16(c.word)), QString::fromUtf8(c.normalized))
            << ss(QString::fromUtf16(c.word));
    }

    IsbeService &articles = service(backend.get());
    const struct
    {
        const char *word;
        QStringList ids;
    } lookups[] = {
        {"Jerusalem,", {"jerusalem", "zion"}},
        // Only in its plural; the id that is not text is dropped.
        {"angel", {"angel"}},
        // An empty list does not count; the plural's does.
        {"Lamb", {"lamb-of-god"}},
        {"holy city", {}},
        {"tyre", {}},
        {"", {}},
    };
    for (const auto &c : lookups) {
        EXPECT_EQ(runTask(articles.entryIdsFor(QString::fromUtf8(c.word))), c.ids) << c.word;
        // An article is reported as soon as the index gives an id, without asking for the row:
        // "Lamb" has one although no lamb-of-god row is seeded.
        EXPECT_EQ(runTask(articles.hasArticle(QString::fromUtf8(c.word))), !c.ids.isEmpty()) << c.word;
    }
    EXPECT_EQ(reads(), 0);
}

TEST_F(IsbeServiceTest, ArticlesFollowOneRedirectAndAreKeptOnceFound)
{
    IsbeService &articles = service(backend.get());
    // The index gives jerusalem and zion for this word, and the article shown is that of the first
    // id.
    const std::optional<IsbeArticle> city = runTask(articles.lookupWord(QStringLiteral("Jerusalem")));
    EXPECT_EQ(city, (IsbeArticle{"jerusalem", "JERUSALEM", "The holy city.", std::nullopt}));
    // The query is decoded first, because the commas of the column list may arrive
    // percent-encoded.
    const QString query = QUrl::fromPercentEncoding(emulator.requests(QStringLiteral("GET"), kArticles).front().query.toUtf8());
    EXPECT_TRUE(query.contains(QStringLiteral("select=id,headword,body,redirect_to,see_also"))) << ss(query);

    const struct
    {
        const char *id;
        std::optional<IsbeArticle> article;
    } cases[] = {
        {"zion", IsbeArticle{"jerusalem", "JERUSALEM", "The holy city.", QStringLiteral("ZION")}},
        // A redirect to itself, and one to a row that is missing: the first row.
        {"selah", IsbeArticle{"selah", "SELAH", "A musical term.", std::nullopt}},
        {"sion", IsbeArticle{"sion", "SION", "Another spelling.", std::nullopt}},
        // One step only: the target that redirects again is shown with its own body.
        {"hermon", IsbeArticle{"zion", "ZION", "See JERUSALEM.", QStringLiteral("HERMON")}},
        {"missing", std::nullopt},
    };
    // The order adds a check: zion has already been resolved to Jerusalem when hermon asks for it,
    // and hermon must still get ZION's own text.
    for (const auto &c : cases) {
        EXPECT_EQ(runTask(articles.articleForId(QString::fromUtf8(c.id))), c.article) << c.id;
    }
    // Found articles come from memory; a missing one is asked again.
    const int before = reads();
    // No request at all means that the redirect target is remembered along with the first row.
    EXPECT_EQ(runTask(articles.articleForId(QStringLiteral("zion"))), cases[0].article);
    EXPECT_EQ(reads(), before);
    EXPECT_FALSE(runTask(articles.articleForId(QStringLiteral("missing"))).has_value());
    EXPECT_EQ(reads(), before + 1);

    // A failed read is none and not remembered.
    emulator.injectFault(Json{{"match", {{"path_re", "isbe_entries"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 503}}}});
    EXPECT_FALSE(runTask(articles.articleForId(QStringLiteral("angel"))).has_value());
    EXPECT_EQ(runTask(articles.lookupWord(QStringLiteral("angel")))->headword, "ANGEL");

    // The work an index names is its articles' source, through a redirect too.
    assets.add(IsbeService::kIndexPath,
        toJsonBytes(Json{{"source", "Easton's Bible Dictionary (1897)"}, {"words", {{"zion", Json::array({"zion"})}}}}));
    // A new service is built after the index was replaced, so it starts from the index that names
    // a source.
    IsbeService &credited = service(backend.get());
    const std::optional<IsbeArticle> zion = runTask(credited.lookupWord(QStringLiteral("Zion")));
    ASSERT_TRUE(zion);
    EXPECT_EQ(zion->source, "Easton's Bible Dictionary (1897)");
    EXPECT_EQ(zion->viaHeadword, "ZION");
    EXPECT_EQ(IsbeService::decodeIndex(R"js({"source": 7, "words": {}})js").source, "") << "a source that is no text names none";
}

TEST_F(IsbeServiceTest, WithoutABackendOnlyTheIndexAnswersAndAStalledReadEnds)
{
    SupabaseClient::Deps deps;
    // The project address is still the placeholder, which makes this a client without a usable
    // backend. The index answers as before, but no article can be fetched.
    deps.config = BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")};
    deps.scheduler = &scheduler;
    deps.clock = &clock;
    deps.secrets = &secrets;
    const auto none = std::make_unique<SupabaseClient>(deps);
    IsbeService &offline = service(none.get());
    EXPECT_TRUE(runTask(offline.hasArticle(QStringLiteral("angel"))));
    EXPECT_FALSE(runTask(offline.lookupWord(QStringLiteral("angel"))).has_value());

    IsbeService &articles = service(backend.get());
    emulator.injectFault(Json{{"match", {{"path_re", "isbe_entries"}}}, {"times", 1}, {"action", {{"type", "hang"}}}});
    auto stalled = TestSupport::start(articles.articleForId(QStringLiteral("angel")));
    // The clock may be moved only once the request has arrived; otherwise the time limit might not
    // be running yet. The short pump after it shows that real time alone does not end the read.
    ASSERT_TRUE(TestSupport::waitFor([&] { return reads() == 1; }));
    TestSupport::pumpEventsFor(std::chrono::milliseconds(30));
    EXPECT_FALSE(stalled.isReady());
    scheduler.advance(IsbeService::kReadLimit);
    ASSERT_TRUE(TestSupport::waitUntilReady(stalled, std::chrono::seconds(5)));
    EXPECT_FALSE(TestSupport::resultOf(stalled).has_value());
    // The hang applied to one request and its empty outcome was not kept, so the same id is now
    // found.
    EXPECT_TRUE(runTask(articles.articleForId(QStringLiteral("angel"))).has_value());

    // A missing index finds nothing, and is read again once it exists.
    FakeAssetSource empty;
    IsbeService bare(IsbeServiceDeps{&empty, backend.get(), &scheduler});
    EXPECT_FALSE(runTask(bare.hasArticle(QStringLiteral("angel"))));
    empty.add(IsbeService::kIndexPath, toJsonBytes(Json{{"words", {{"angel", Json::array({"angel"})}}}}));
    EXPECT_TRUE(runTask(bare.hasArticle(QStringLiteral("angel"))));

    // Moves past the client's own request limit and lets the events run, so the hung request can
    // finish while the fixture still exists.
    scheduler.advance(SupabaseClient::kRequestTimeout);
    TestSupport::pumpEventsFor(std::chrono::milliseconds(50));
}
