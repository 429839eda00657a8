// The suggested-sermons pool: rows read and dropped, a fresh cache used without a request,
// a stale one refreshed from the table (newest sort order first) and kept when the table
// fails, then the built-in copy, then nothing.

#include "features/journal/application/suggested_sermons.h"

#include "backend_test_fixture.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

QStringList sermonTitlesOf(const QList<SuggestedSermon> &sermons)
{
    QStringList titles;
    for (const SuggestedSermon &sermon : sermons) {
        titles.append(sermon.title);
    }
    return titles;
}

class SuggestedSermonsTest : public BackendTest
{
protected:
    SuggestedSermonsTest()
        : backend(makeClient(secrets))
    { }

    SuggestedSermonsLoader loader()
    {
        SuggestedSermonsDeps deps;
        deps.prefs = &prefs;
        deps.clock = &clock;
        deps.backend = BackendReader{backend.get(), &scheduler};
        deps.assets = &assets;
        return SuggestedSermonsLoader(SuggestedSermonsLoader::kAssetPath, deps);
    }

    void writeCache(const QDateTime &fetchedAt, const QStringList &titles)
    {
        Json rows = Json::array();
        for (qsizetype i = 0; i < titles.size(); ++i) {
            rows.push_back(Json{{"url", ss(QStringLiteral("https://youtu.be/cached%1abcd").arg(i))}, {"title", ss(titles[i])},
                {"speaker", ""}, {"source", ""}, {"passage", ""}, {"kind", ""}});
        }
        prefs.setString(SuggestedSermonsLoader::kCacheKey,
            qs(Json{{"fetched_at", ss(fetchedAt.toLocalTime().toString(Qt::ISODateWithMs))}, {"rows", rows}}.dump()));
    }

    qsizetype tableReads() const
    {
        return emulator.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/journal_suggested_sermons")).size();
    }

    void failTable()
    {
        emulator.injectFault(
            Json{{"match", {{"path_re", "^/rest/v1/journal_suggested_sermons"}}}, {"action", {{"type", "status"}, {"status", 500}}}});
    }

    std::unique_ptr<SupabaseClient> backend;
    MemoryPreferenceStore prefs;
    FakeAssetSource assets;
};

} // namespace

TEST(SuggestedSermonRows, RowsAreTrimmedAndThoseWithoutATitleOrAVideoAreDropped)
{
    const QList<SuggestedSermon> sermons = parseSuggestedSermonRows({
        Json{{"url", " https://youtu.be/abcdefghijk "}, {"title", " Grace "}, {"speaker", nullptr}, {"source", "  Ligonier"}},
        Json{{"url", "https://example.org/watch?v=abcdefghijk"}, {"title", "Other site"}},
        Json{{"url", "https://www.youtube.com/watch?v=abcdefghij"}, {"title", "Ten characters"}},
        Json{{"url", "https://youtu.be/abcdefghijk"}, {"title", "   "}},
    });
    ASSERT_EQ(sermons.size(), 1);
    EXPECT_EQ(sermons[0], (SuggestedSermon{"https://youtu.be/abcdefghijk", "Grace", "", "Ligonier", "", ""}));
    EXPECT_EQ(sermons[0].byline(), QStringLiteral("Ligonier"));
    EXPECT_THROW(parseSuggestedSermonRows({Json{{"url", "https://youtu.be/abcdefghijk"}, {"title", 3}}}), JsonDecodeError);
    EXPECT_EQ(sermonTitlesOf(parseSuggestedSermons(R"({"sermons":[1,{"url":"https://youtu.be/abcdefghijk","title":"T"}]})")),
        QStringList{QStringLiteral("T")});
    EXPECT_TRUE(parseSuggestedSermons(R"({"other":[]})").isEmpty());
    EXPECT_THROW(parseSuggestedSermons("[]"), FormatError);
}

TEST_F(SuggestedSermonsTest, AFreshCacheIsUsedWithoutARequest)
{
    emulator.seed(
        "journal_suggested_sermons", Json{{"url", "https://youtu.be/tableaaaaaa"}, {"title", "From the table"}, {"sort_order", 1}});
    writeCache(clock.now().addSecs(-5 * 3600), {"Cached"});
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), QStringList{QStringLiteral("Cached")});
    EXPECT_EQ(tableReads(), 0);
}

TEST_F(SuggestedSermonsTest, AStaleCacheAsksTheTableAndIsReplacedByItsRows)
{
    emulator.seed("journal_suggested_sermons", Json{{"url", "https://youtu.be/lowaaaaaaaa"}, {"title", "Low"}, {"sort_order", 1}});
    emulator.seed(
        "journal_suggested_sermons", Json{{"url", "https://youtu.be/noneaaaaaaa"}, {"title", "No order"}, {"sort_order", nullptr}});
    emulator.seed("journal_suggested_sermons",
        Json{{"url", "https://youtu.be/highaaaaaaa"}, {"title", "High"}, {"sort_order", 9}, {"speaker", "R. C. Sproul"},
            {"kind", "sermon"}});
    writeCache(clock.now().addSecs(-7 * 3600), {"Cached"});
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), (QStringList{"High", "Low", "No order"}));
    EXPECT_EQ(tableReads(), 1);

    // The cache now holds the table's rows, stamped now: the next load reads no table.
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), (QStringList{"High", "Low", "No order"}));
    EXPECT_EQ(tableReads(), 1);
    const Json cached = parseJson(*prefs.getString(SuggestedSermonsLoader::kCacheKey));
    EXPECT_EQ(cached["rows"][0],
        (Json{{"url", "https://youtu.be/highaaaaaaa"}, {"title", "High"}, {"speaker", "R. C. Sproul"}, {"source", ""}, {"passage", ""},
            {"kind", "sermon"}}));

    // A cache stamped in the future counts as stale.
    writeCache(clock.now().addSecs(3600), {"Future"});
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), (QStringList{"High", "Low", "No order"}));
    EXPECT_EQ(tableReads(), 2);
}

TEST_F(SuggestedSermonsTest, AFailingTableFallsBackToTheStaleCacheThenTheBuiltInCopyThenNothing)
{
    failTable();
    writeCache(clock.now().addSecs(-7 * 3600), {"Stale"});
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), QStringList{QStringLiteral("Stale")});

    prefs.remove(SuggestedSermonsLoader::kCacheKey);
    EXPECT_TRUE(runTask(loader().load()).isEmpty());

    assets.add(SuggestedSermonsLoader::kAssetPath, R"({"sermons":[{"url":"https://youtu.be/builtinaaaa","title":"Built in"}]})");
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), QStringList{QStringLiteral("Built in")});

    // A damaged cache is no cache.
    prefs.setString(SuggestedSermonsLoader::kCacheKey, QStringLiteral("{\"fetched_at\":\"yesterday\",\"rows\":[]}"));
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), QStringList{QStringLiteral("Built in")});
    EXPECT_GE(tableReads(), 3);
}
