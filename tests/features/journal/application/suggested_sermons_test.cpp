// The suggested-sermons pool: rows read and dropped, a fresh cache used without a request,
// a stale one refreshed from the table (newest sort order first) and kept when the table
// fails, then the built-in copy, then nothing.

#include "features/journal/application/suggested_sermons.h"

#include "backend_test_fixture.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/seeded_random.h"

#include <QSet>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Covers the way suggested sermons reach the journal and how they are picked from there. A load
// prefers a cache in the preferences that is no more than about six hours old, then the backend
// table, whose answer replaces the cache, then the old cache, then a bundled asset, then an empty
// list. The fixture makes a new loader for each load, so the preferences, the table, the asset
// source and the clock are what link one load to the next. The remaining tests call the parsing
// and picking functions directly.
QStringList sermonTitlesOf(const QList<SuggestedSermon> &sermons)
{
    QStringList titles;
    for (const SuggestedSermon &sermon : sermons) {
        titles.append(sermon.title);
    }
    return titles;
}

// The number is padded to three digits so that "pool", the digits and "aaaa" make the 11
// characters of a video id. Titles carry the number, which makes them unique within a pool.
SuggestedSermon sermonPoolEntry(int n, const QString &source)
{
    return SuggestedSermon{QStringLiteral("https://youtu.be/pool%1aaaa").arg(n, 3, 10, QLatin1Char('0')),
        QStringLiteral("Sermon %1").arg(n), QString(), source, QString(), QStringLiteral("sermon")};
}

// The callback chooses the source for each index, so a case can set how many sources share the
// pool.
QList<SuggestedSermon> sermonPoolOf(int count, const std::function<QString(int)> &sourceOf)
{
    QList<SuggestedSermon> sermons;
    for (int i = 0; i < count; ++i) {
        sermons.append(sermonPoolEntry(i, sourceOf(i)));
    }
    return sermons;
}

class SuggestedSermonsTest : public BackendTest
{
protected:
    SuggestedSermonsTest()
        : backend(makeClient(secrets))
    { }

    // Nothing is kept inside a loader between calls; a second load sees only what the first one
    // wrote to the preferences.
    SuggestedSermonsLoader loader()
    {
        SuggestedSermonsDeps deps;
        deps.prefs = &prefs;
        deps.clock = &clock;
        deps.backend = BackendReader{backend.get(), &scheduler};
        deps.assets = &assets;
        return SuggestedSermonsLoader(SuggestedSermonsLoader::kAssetPath, deps);
    }

    // Writes a cache of any age in the form the loader reads: a local ISO time with milliseconds
    // beside the rows. The row index must stay a single digit for the ids to keep their 11
    // characters, so at most ten titles fit.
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

    // Failed requests count too, so this tells whether the loader asked the table, not whether it
    // got an answer.
    qsizetype tableReads() const
    {
        return emulator.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/journal_suggested_sermons")).size();
    }

    // The fault has no limit on its uses and holds for later reads of the table until the faults
    // are cleared.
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
    // Only the first row survives. The others fail on a foreign host, on an id of ten characters
    // instead of eleven, and on a title that is empty once trimmed.
    const QList<SuggestedSermon> sermons = parseSuggestedSermonRows({
        Json{{"url", " https://youtu.be/abcdefghijk "}, {"title", " Grace "}, {"speaker", nullptr}, {"source", "  Ligonier"}},
        Json{{"url", "https://example.org/watch?v=abcdefghijk"}, {"title", "Other site"}},
        Json{{"url", "https://www.youtube.com/watch?v=abcdefghij"}, {"title", "Ten characters"}},
        Json{{"url", "https://youtu.be/abcdefghijk"}, {"title", "   "}},
    });
    ASSERT_EQ(sermons.size(), 1);
    // A null speaker and the absent passage and kind all become empty strings.
    EXPECT_EQ(sermons[0], (SuggestedSermon{"https://youtu.be/abcdefghijk", "Grace", "", "Ligonier", "", ""}));
    EXPECT_EQ(sermons[0].byline(), QStringLiteral("Ligonier"));
    // A title of the wrong type fails the whole list, unlike a missing one, which drops just its
    // row.
    EXPECT_THROW(parseSuggestedSermonRows({Json{{"url", "https://youtu.be/abcdefghijk"}, {"title", 3}}}), JsonDecodeError);
    // An element that is not an object is skipped here and the rest is kept.
    EXPECT_EQ(sermonTitlesOf(parseSuggestedSermons(R"({"sermons":[1,{"url":"https://youtu.be/abcdefghijk","title":"T"}]})")),
        QStringList{QStringLiteral("T")});
    EXPECT_TRUE(parseSuggestedSermons(R"({"other":[]})").isEmpty());
    // An object without the sermons key gives an empty list, but a top level that is no object is
    // an error.
    EXPECT_THROW(parseSuggestedSermons("[]"), FormatError);
}

TEST_F(SuggestedSermonsTest, AFreshCacheIsUsedWithoutARequest)
{
    // The table's row has a different title from the cached one, so the result shows which source
    // was used.
    emulator.seed(
        "journal_suggested_sermons", Json{{"url", "https://youtu.be/tableaaaaaa"}, {"title", "From the table"}, {"sort_order", 1}});
    writeCache(clock.now().addSecs(-5 * 3600), {"Cached"});
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), QStringList{QStringLiteral("Cached")});
    EXPECT_EQ(tableReads(), 0);
}

TEST_F(SuggestedSermonsTest, AStaleCacheAsksTheTableAndIsReplacedByItsRows)
{
    emulator.seed("journal_suggested_sermons", Json{{"url", "https://youtu.be/lowaaaaaaaa"}, {"title", "Low"}, {"sort_order", 1}});
    // PostgreSQL puts nulls first in a descending order by default; here the row without an order
    // has to come last.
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
    // The cache holds the six text fields and no sort order, with absent values stored as empty
    // strings. The order of the rows therefore carries the ranking.
    EXPECT_EQ(cached["rows"][0],
        (Json{{"url", "https://youtu.be/highaaaaaaa"}, {"title", "High"}, {"speaker", "R. C. Sproul"}, {"source", ""}, {"passage", ""},
            {"kind", "sermon"}}));

    // A cache stamped in the future counts as stale.
    writeCache(clock.now().addSecs(3600), {"Future"});
    // The age here is minus one hour, which a mere comparison with the six-hour limit would take
    // for fresh.
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), (QStringList{"High", "Low", "No order"}));
    EXPECT_EQ(tableReads(), 2);
}

TEST_F(SuggestedSermonsTest, AFailingTableFallsBackToTheStaleCacheThenTheBuiltInCopyThenNothing)
{
    // The table fails for the whole test, so each load below shows the next fallback.
    failTable();
    writeCache(clock.now().addSecs(-7 * 3600), {"Stale"});
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), QStringList{QStringLiteral("Stale")});

    prefs.remove(SuggestedSermonsLoader::kCacheKey);
    // With the cache removed and no asset added yet, an empty list comes back and not an error.
    EXPECT_TRUE(runTask(loader().load()).isEmpty());

    assets.add(SuggestedSermonsLoader::kAssetPath, R"({"sermons":[{"url":"https://youtu.be/builtinaaaa","title":"Built in"}]})");
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), QStringList{QStringLiteral("Built in")});

    // A damaged cache is no cache.
    prefs.setString(SuggestedSermonsLoader::kCacheKey, QStringLiteral("{\"fetched_at\":\"yesterday\",\"rows\":[]}"));
    // "yesterday" cannot be read as a time, so the stored value is passed over and the load ends
    // at the asset again.
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), QStringList{QStringLiteral("Built in")});
    EXPECT_GE(tableReads(), 3);
}

TEST_F(SuggestedSermonsTest, TheCacheTurnsStaleJustPastSixHoursAndAnEmptyAnswerReplacesIt)
{
    emulator.seed("journal_suggested_sermons", Json{{"url", "https://youtu.be/tableaaaaaa"}, {"title", "From the table"}});
    // The two ages, 5 h 59 min and 6 h 1 min, close in on the limit from both sides.
    writeCache(clock.now().addSecs(-(5 * 3600 + 59 * 60)), {"Cached"});
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), QStringList{QStringLiteral("Cached")});
    EXPECT_EQ(tableReads(), 0);

    writeCache(clock.now().addSecs(-(6 * 3600 + 60)), {"Cached"});
    failTable();
    // The failed read leaves the stale cache and its stamp as they were, so the next load asks the
    // table again.
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), QStringList{QStringLiteral("Cached")});
    EXPECT_EQ(tableReads(), 1);

    // A table that answers with no rows empties the pool until the cache is stale again.
    emulator.clearFaults();
    emulator.clearTable("journal_suggested_sermons");
    EXPECT_TRUE(runTask(loader().load()).isEmpty());
    // An empty answer is still an answer: it is stored with a new stamp, and neither the old rows
    // nor the asset stand in for it.
    EXPECT_EQ(parseJson(*prefs.getString(SuggestedSermonsLoader::kCacheKey))["rows"], Json::array());
    emulator.seed("journal_suggested_sermons", Json{{"url", "https://youtu.be/tableaaaaaa"}, {"title", "From the table"}});
    // The new row stays unseen because the empty cache is fresh. The two reads counted are the
    // failed one and the empty one.
    EXPECT_TRUE(runTask(loader().load()).isEmpty());
    EXPECT_EQ(tableReads(), 2);

    // A cache whose rows are not all objects is no cache.
    prefs.setString(SuggestedSermonsLoader::kCacheKey,
        qs(Json{{"fetched_at", ss(clock.now().toLocalTime().toString(Qt::ISODateWithMs))}, {"rows", Json::array({1})}}.dump()));
    // The stamp is fresh, so it is the row that is no object which makes the loader turn to the
    // table.
    EXPECT_EQ(sermonTitlesOf(runTask(loader().load())), QStringList{QStringLiteral("From the table")});
}

TEST(SuggestedSermonPicks, LeadSermonsAreAVariedHandful)
{
    struct Case
    {
        const char *name;
        QList<SuggestedSermon> sermons;
        qsizetype expected;
        qsizetype distinctSources;
    };
    // The handful holds at most ten. A smaller pool is dealt whole, and a single source may fill
    // all ten places when there is no other.
    const QList<Case> cases{
        {"eleven of one source", sermonPoolOf(11, [](int) { return QStringLiteral("One"); }), 10, 1},
        {"eleven of eleven sources", sermonPoolOf(11, [](int i) { return QStringLiteral("S%1").arg(i); }), 10, 10},
        {"three", sermonPoolOf(3, [](int i) { return QStringLiteral("S%1").arg(i); }), 3, 3},
        {"twenty five of three sources", sermonPoolOf(25, [](int i) { return QStringLiteral("S%1").arg(i % 3); }), 10, 3},
    };
    for (const Case &c : cases) {
        // Each case starts its own generator from a fixed seed, so its result does not depend on
        // the cases before it.
        SeededRandom random(42);
        const QList<SuggestedSermon> lead = diverseLeadSermons(c.sermons, random);
        EXPECT_EQ(lead.size(), c.expected) << c.name;
        QSet<QString> titles;
        QSet<QString> sources;
        for (const SuggestedSermon &sermon : lead) {
            titles.insert(sermon.title);
            sources.insert(sermon.source);
        }
        // Titles are unique in the pool, so as many titles as sermons means that none was dealt
        // twice.
        EXPECT_EQ(titles.size(), lead.size()) << c.name;
        EXPECT_EQ(sources.size(), c.distinctSources) << c.name;
    }
    // Dealt one per source per pass: of 25 in three sources, the first three differ.
    SeededRandom random(7);
    const QList<SuggestedSermon> lead
        = diverseLeadSermons(sermonPoolOf(25, [](int i) { return QStringLiteral("S%1").arg(i % 3); }), random);
    // The pool splits into 9, 8 and 8 sermons, and the first pass takes one from each source.
    EXPECT_EQ((QSet<QString>{lead[0].source, lead[1].source, lead[2].source}).size(), 3);
    // The same seed deals the same handful.
    SeededRandom again(7);
    // A new generator is needed because the first call has already drawn from the other one.
    EXPECT_EQ(diverseLeadSermons(sermonPoolOf(25, [](int i) { return QStringLiteral("S%1").arg(i % 3); }), again), lead);
}

TEST(SuggestedSermonPicks, TraditionsKindsBylinesAndTheJournalsOwnVideos)
{
    const QHash<QString, QString> table{{QStringLiteral("Ligonier Ministries"), QStringLiteral("Reformed")}};
    // The channel name is trimmed before the lookup; unknown and empty names fall back to
    // Evangelical.
    EXPECT_EQ(traditionForSermonChannel(QStringLiteral("Ligonier Ministries  "), table), QStringLiteral("Reformed"));
    EXPECT_EQ(traditionForSermonChannel(QStringLiteral("Some Chapel"), table), QStringLiteral("Evangelical"));
    EXPECT_EQ(traditionForSermonChannel(QString(), table), QStringLiteral("Evangelical"));
    // Without the table argument this channel is not found, so it gets the fallback.
    EXPECT_EQ(traditionForSermonChannel(QStringLiteral("Ligonier Ministries")), QStringLiteral("Evangelical"));

    // Keys match by exact case: "Sermon" with a capital is unknown and gets the same "Video" as an
    // empty kind.
    const std::pair<const char *, const char *> kinds[] = {{"sermon", "Sermon"}, {"lecture", "Lecture"}, {"debate", "Debate"},
        {"qa", "Q&A"}, {"interview", "Interview"}, {"music", "Music"}, {"documentary", "Doc"}, {"", "Video"}, {"Sermon", "Video"}};
    for (const auto &[key, label] : kinds) {
        EXPECT_EQ(sermonKindLabel(QString::fromUtf8(key)), QString::fromUtf8(label)) << key;
    }
    // A row without a kind stays, labelled "Video".
    const QList<SuggestedSermon> parsed = parseSuggestedSermonRows({Json{{"url", "https://youtu.be/abcdefghijk"}, {"title", "T"}}});
    ASSERT_EQ(parsed.size(), 1);
    EXPECT_EQ(sermonKindLabel(parsed[0].kind), QStringLiteral("Video"));

    // The separator appears only between two names; with one or none there is no stray dot.
    EXPECT_EQ((SuggestedSermon{"u", "t", "R. C. Sproul", "Ligonier", "", ""}).byline(), QStringLiteral("R. C. Sproul · Ligonier"));
    EXPECT_EQ((SuggestedSermon{"u", "t", "", "", "", ""}).byline(), QString());

    JournalEntry video;
    video.kind = JournalEntryKind::youtube;
    video.sourceUrl = QStringLiteral("https://youtu.be/abcdefghijk");
    JournalEntry otherSite = video;
    otherSite.sourceUrl = QStringLiteral("https://example.org/abcdefghijk");
    JournalEntry upload = video;
    upload.kind = JournalEntryKind::uploadAudio;
    upload.sourceUrl = QStringLiteral("https://youtu.be/zzzzzzzzzzz");
    JournalEntry noLink;
    noLink.kind = JournalEntryKind::youtube;
    // The upload's link holds a valid id, so its kind alone keeps it out. The other two are video
    // entries from which no id can be read.
    EXPECT_EQ(ingestedVideoIds({video, otherSite, upload, noLink}), QSet<QString>{QStringLiteral("abcdefghijk")});
}
