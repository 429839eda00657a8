// The analysis of the day given its kind, and the topic analysis of the day ranked from a
// verse's topic attestations.

#include "features/analyze/data/analyze_day_resolvers.h"

#include "features/analyze/data/analyze_topic_of_day_source.h"
#include "features/analyze/data/analyze_verse_of_day_source.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/topic_orbit/application/verse_orbit_sources.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/cross_reference_service.h"
#include "services/bible_canon.h"
#include "services/connectivity/connectivity_service.h"
#include "services/daily/daily_rotation.h"
#include "services/daily/daily_verse_pools.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"

#include <QUrl>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// A verse with label, hook and shares all filled, so a test can tell which of them a function
// keeps and which it replaces.
FeaturedVerse dayResolverVerse()
{
    FeaturedVerse verse;
    verse.passage = PassageRef{QStringLiteral("romans"), QStringLiteral("Romans"), 3, 28, std::nullopt};
    verse.kindLabel = QStringLiteral("Topic Analysis");
    verse.hook = QStringLiteral("Therefore we conclude that a man is justified by faith");
    verse.distribution = {ThemeShare{QStringLiteral("Faith"), AnalyzeHue::sky, 60}};
    return verse;
}

// Writes each topic as its id, with " c" added for a confessional one, in ranked order. No value
// and an empty topic list both give an empty result, so tests that care about the difference check
// the optional itself.
QStringList dayResolverTopics(const std::optional<FeaturedTopicVerse> &topics)
{
    QStringList lines;
    if (topics) {
        for (const FeaturedTopic &topic : topics->topics) {
            lines << topic.id + (topic.isConfessional ? QStringLiteral(" c") : QString());
        }
    }
    return lines;
}

// The user's one study topic.
AnalyzeStudyTopicLookup dayResolverStudyTopic(QString id, QString name, QString color)
{
    // The strings are captured by value because the lookup is called after this function has
    // returned.
    return [id, name, color](const QString &asked) -> std::optional<Topic> {
        if (asked != id) {
            return std::nullopt;
        }
        Topic topic;
        topic.id = id;
        topic.name = name;
        topic.color = color;
        return topic;
    };
}

} // namespace

TEST(AnalyzeDayResolvers, TheDaysKindRelabelsTheVerse)
{
    const PassageRef galatians{QStringLiteral("galatians"), QStringLiteral("Galatians"), 2, 16, std::nullopt};
    // For a one-verse day just the label changes; shares and hook come through as they were.
    const FeaturedVerse single = analyzeAsKind(dayResolverVerse(), FeaturedAnalysisKind::verse, {});
    EXPECT_EQ(single.kindLabel, QStringLiteral("Interpretive Analysis"));
    EXPECT_EQ(single.distribution, dayResolverVerse().distribution);
    EXPECT_EQ(single.hook, dayResolverVerse().hook);
    // A reference day drops the theme shares. The two passages counted are the verse itself and
    // its one companion.
    const FeaturedVerse pair = analyzeAsKind(dayResolverVerse(), FeaturedAnalysisKind::reference, {galatians});
    EXPECT_EQ(pair.kindLabel, QStringLiteral("Reference Weight"));
    EXPECT_TRUE(pair.distribution.isEmpty());
    EXPECT_EQ(pair.allPassages().size(), 2);
    EXPECT_EQ(analyzeAsKind(dayResolverVerse(), FeaturedAnalysisKind::multiReference, {galatians, galatians, galatians}).kindLabel,
        QStringLiteral("Multi-Reference Analysis"));
}

TEST(AnalyzeDayResolvers, TopicsRankConfessionalFirstThenByCountsAndUnknownOnesAreLeftOut)
{
    // The numbers are confessions, authors and letters. Faith comes twice with different sources,
    // "nobody-knows" is in neither the catalog nor the lookup, prayer has nothing but an "llm"
    // row, and "mine" is known through the lookup alone.
    const QList<AnalyzeAttestationRow> rows{
        {"faith", "corpus-citation", 0, 9, 9},
        {"grace", "confessional", 2, 1, 0},
        {"faith", "confessional", 1, 0, 0},
        {"nobody-knows", "confessional", 9, 9, 9},
        {"atonement", "confessional", 2, 3, 0},
        {"prayer", "llm", 9, 9, 9},
        {"love", "corpus-citation", 0, 0, 0},
        {"mine", "corpus-citation", 0, 0, 1},
    };
    // The colour has spaces around it on purpose; they must be gone in the result below.
    const AnalyzeStudyTopicLookup lookup
        = dayResolverStudyTopic(QStringLiteral("mine"), QStringLiteral("My topic"), QStringLiteral("  #3a7bd5 "));
    const std::optional<FeaturedTopicVerse> topics = buildFeaturedTopicVerse(dayResolverVerse(), rows, lookup);
    // Stops the test before the optional is dereferenced.
    ASSERT_TRUE(topics);
    // Two confessional topics with equal confessions go by authors; "faith" is confessional
    // through its later row; "mine" and "love" by letters.
    EXPECT_EQ(dayResolverTopics(topics), (QStringList{"atonement c", "grace c", "faith c", "mine", "love"}));
    // Counts the different topics that passed the filter: eight rows, less the unknown one, the
    // "llm" one and the second faith row.
    EXPECT_EQ(topics->total, 5);
    EXPECT_EQ(topics->passage, dayResolverVerse().passage);
    EXPECT_EQ(topics->topics.at(3).name, QStringLiteral("My topic"));
    // The study topic's colour, trimmed and given full opacity by the leading FF.
    EXPECT_EQ(topics->topics.at(3).color, 0xFF3A7BD5u);
    // The lookup knows only "mine", so atonement takes its colour from the catalog.
    EXPECT_EQ(topics->topics.at(0).color, 0xFFE74C3Cu);

    // Eight catalog topics with equal counts. Six are listed while the total still says eight, and
    // trinity stays first although atonement precedes it in the alphabet: topics that tie keep the
    // order of their rows.
    QList<AnalyzeAttestationRow> eight;
    for (const char *id : {"trinity", "atonement", "justification", "messiah", "love", "resurrection", "prayer", "grace"}) {
        eight.append({QString::fromLatin1(id), QStringLiteral("corpus-citation"), 0, 0, 0});
    }
    const std::optional<FeaturedTopicVerse> many = buildFeaturedTopicVerse(dayResolverVerse(), eight);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->topics.size(), 6);
    EXPECT_EQ(many->total, 8);
    EXPECT_EQ(many->topics.first().id, QStringLiteral("trinity"));

    // When no row names a known topic the result has no value, just as for no rows at all.
    EXPECT_FALSE(buildFeaturedTopicVerse(dayResolverVerse(), {{"nobody-knows", "confessional", 1, 1, 1}}));
    EXPECT_FALSE(buildFeaturedTopicVerse(dayResolverVerse(), {}));

    // The # is optional and surrounding spaces are ignored. A value that isn't six hex digits,
    // such as "#abc", "#zzzzzz" or an empty one, gives the fallback colour.
    for (const auto &[color, value] : {std::pair{"#3a7bd5", 0xFF3A7BD5u}, std::pair{" 3A7BD5 ", 0xFF3A7BD5u},
             std::pair{"#abc", 0xFF7D9BF0u}, std::pair{"#zzzzzz", 0xFF7D9BF0u}, std::pair{"", 0xFF7D9BF0u}}) {
        EXPECT_EQ(analyzeTopicColor(QString::fromLatin1(color)), value) << color;
    }
    ASSERT_TRUE(catalogTopicOf(QStringLiteral("justification")));
    EXPECT_EQ(catalogTopicOf(QStringLiteral("justification"))->name, QStringLiteral("Justification"));
    EXPECT_FALSE(catalogTopicOf(QStringLiteral("nobody-knows")));
}

namespace {

// A canon of three books, enough for the verse and its companions. "1-john" and "1 John" differ by
// more than case, so a name made from the id would be noticed.
const QByteArray kDayResolverCanon = QByteArrayLiteral(R"({"books":[{"id":"john","name":"John","chapterCount":21},)"
                                                       R"({"id":"romans","name":"Romans","chapterCount":16},)"
                                                       R"({"id":"1-john","name":"1 John","chapterCount":5}]})");

// Builds a pool asset with a single entry, which makes the day's choice the same on every date.
QByteArray dayResolverPool(const char *book, int chapter, int first, int last, const char *citation)
{
    return toJsonBytes(Json{{"entries",
        Json::array({Json{{"bookId", book}, {"chapter", chapter}, {"verseStart", first}, {"verseEnd", last}, {"citation", citation}}})}});
}

// The verse's topic sources as the device would hold them.
class DayResolverOrbitSources final : public VerseOrbitSources
{
public:
    // Ignores the verse asked for and returns a copy of the current sources, so a test can change
    // them between two calls.
    Task<VerseTopicSources> verseTopicSources(QString, int, int) override { co_return VerseTopicSources(sources); }
    VerseTopicSources sources;
};

// John 3:16 is every day's devotional verse (a pool of one), named by a small canon, with no
// translation on the device (so its hook is its citation), its cross references and topic rows on the test's emulator.
class AnalyzeDayTest : public BackendTest
{
protected:
    // Both pools get the same entry, so the verse is John 3:16 whichever of them the profile leads
    // to. The client has to exist before the cross reference service is made from it.
    AnalyzeDayTest()
    {
        assets.add(QString::fromLatin1(BibleCanon::kAssetPath), kDayResolverCanon);
        assets.add(QString::fromLatin1(DailyVersePools::kCuratedAsset), dayResolverPool("john", 3, 16, 16, "John 3:16"));
        assets.add(QString::fromLatin1(DailyVersePools::kWholeCanonAsset), dayResolverPool("john", 3, 16, 16, "John 3:16"));
        BibleJsonService::Deps textDeps;
        textDeps.assets = &assets;
        texts = std::make_unique<BibleJsonService>(textDeps);
        client = makeClient(secrets);
        askCrossReferencesAfresh();
    }

    // The service keeps its answers; one made after seeding reads the seeded rows.
    void askCrossReferencesAfresh()
    {
        // This destroys the previous service. An AnalyzeDayDeps made earlier still holds a pointer
        // to that one, so deps() has to be called again afterwards.
        crossReferences = std::make_unique<CrossReferenceService>(CrossReferenceService::Deps{client.get()});
    }

    // Gathers raw pointers to the fixture's members, valid as long as the fixture lives. The tests
    // call it anew for each resolve and so pick up the current cross reference service.
    AnalyzeDayDeps deps()
    {
        AnalyzeDayDeps d;
        d.clock = &clock;
        d.profiles = &profiles;
        d.pools = &pools;
        d.texts = texts.get();
        d.canon = &canon;
        d.crossReferences = crossReferences.get();
        d.backend = BackendReader{client.get(), &scheduler};
        d.connectivity = &connectivity;
        d.orbitSources = &orbit;
        return d;
    }

    // A cross reference row that starts from John 3:16. The counter gives each row its own id; the
    // target book is passed as written, so tests can vary its case.
    Json crossRow(const char *target, int chapter, int first, int last, int votes)
    {
        return Json{{"id", ++rowId}, {"source_book", "john"}, {"source_chapter", 3}, {"source_verse", 16}, {"target_book", target},
            {"target_chapter", chapter}, {"target_verse_start", first}, {"target_verse_end", last}, {"votes", votes}};
    }

    // The first noon from 1 June 2026 on whose rotation day intends `kind` (salt 0).
    static QDateTime dayIntending(FeaturedAnalysisKind kind)
    {
        QDate date(2026, 6, 1);
        // The shuffled index lies between 0 and 2 and is compared with the number of the kind. The
        // search ends within a few days because each aligned run of three days holds every kind
        // once.
        while (shuffledIndexForStep(dailyRotationDayIndex(date), 0, 3) != qint64(kind)) {
            date = date.addDays(1);
        }
        // Noon keeps the moment well away from the change of date.
        return QDateTime(date, QTime(12, 0));
    }

    // The book is called "Jn" here but "John" in the canon, so a comparison shows whether the
    // classic verse itself came back or a new one was made.
    static FeaturedVerse classicJohn316()
    {
        FeaturedVerse verse;
        verse.passage = PassageRef{QStringLiteral("john"), QStringLiteral("Jn"), 3, 16, std::nullopt};
        verse.kindLabel = QStringLiteral("Topic Analysis");
        verse.hook = QStringLiteral("Love that gives");
        verse.distribution = {ThemeShare{QStringLiteral("Love"), AnalyzeHue::amber, 70}};
        return verse;
    }

    // Pools and canon are given the address of the assets, so the assets stay declared before
    // them.
    FakeAssetSource assets;
    DailyVersePools pools{DailyVersePools::Deps{&assets}};
    BibleCanon canon{BibleCanon::Deps{&assets}};
    std::unique_ptr<BibleJsonService> texts;
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    std::unique_ptr<CrossReferenceService> crossReferences;
    MemoryPreferenceStore prefs;
    DevotionalProfileStore profiles{DevotionalStoreDeps{&prefs, &clock}};
    // Declared before the connectivity service, which is built from it. The pointer is kept so
    // that a test can take the device offline later.
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
    DayResolverOrbitSources orbit;
    int rowId = 0;
};

} // namespace

TEST(AnalyzeDayResolvers, BookNamesComeFromTheCanonElseFromTheCitation)
{
    FakeAssetSource assets;
    assets.add(QString::fromLatin1(BibleCanon::kAssetPath), kDayResolverCanon);
    BibleCanon canon{BibleCanon::Deps{&assets}};
    // analyzeBookName answers directly and not as a task, so the canon is loaded beforehand.
    runTask(canon.books());
    // "1-john" is in the canon, whose name wins over the citation's "1 Jn". The other ids are not,
    // so the name is the citation up to its last space: "Song of Songs 2:1" gives "Song of Songs".
    // Without a space, or with nothing before it as in " 3:1", the citation stays whole.
    for (const auto &[id, citation, name] : {std::tuple{"1-john", "1 Jn 4:9", "1 John"}, std::tuple{"jude", "Jude 1:24-25", "Jude"},
             std::tuple{"song", "Song of Songs 2:1", "Song of Songs"}, std::tuple{"obadiah", "Obadiah", "Obadiah"},
             std::tuple{"x", " 3:1", " 3:1"}}) {
        EXPECT_EQ(analyzeBookName(canon, QString::fromLatin1(id), QString::fromLatin1(citation)), QString::fromLatin1(name)) << id;
    }
}

TEST_F(AnalyzeDayTest, TheDevotionalVerseIsAClassicVerseOrANewOneVerseAnalysis)
{
    const QDateTime verseDay = dayIntending(FeaturedAnalysisKind::verse);

    // Not a classic verse: named by the canon, its text (here: no translation, the citation)
    // as its hook.
    const FeaturedVerse made = runTask(resolveAnalyzeVerseOfDay({}, verseDay, QStringLiteral("kjv"), deps()));
    // The pool entry runs from 16 to 16, which becomes a passage without an end.
    EXPECT_EQ(made.passage, (PassageRef{QStringLiteral("john"), QStringLiteral("John"), 3, 16, std::nullopt}));
    EXPECT_EQ(made.kindLabel, QStringLiteral("Interpretive Analysis"));
    EXPECT_EQ(made.hook, QStringLiteral("John 3:16"));
    EXPECT_TRUE(made.distribution.isEmpty());
    // The test never loads the profiles itself; resolving the verse did it.
    EXPECT_TRUE(profiles.isLoaded());

    // A classic verse of the same book, chapter and first verse comes back as it is ...
    const QList<FeaturedVerse> classics{dayResolverVerse(), classicJohn316()};
    // Romans 3:28 stands first in the list and has to be passed over. The whole verse is compared,
    // so the book name "Jn" and the label "Topic Analysis" must survive.
    EXPECT_EQ(runTask(resolveAnalyzeVerseOfDay(classics, verseDay, QStringLiteral("kjv"), deps())), classicJohn316());
    // ... and as the day's analysis takes the label of its kind, hook and shares kept.
    const FeaturedVerse ofDay = runTask(resolveAnalysisOfDay(classics, QStringLiteral("kjv"), verseDay, deps()));
    // The label was "Topic Analysis"; the kind of the day replaces it, while the steps below find
    // hook and shares untouched.
    EXPECT_EQ(ofDay.kindLabel, QStringLiteral("Interpretive Analysis"));
    EXPECT_EQ(ofDay.hook, classicJohn316().hook);
    EXPECT_EQ(ofDay.distribution, classicJohn316().distribution);
    EXPECT_EQ(ofDay.kind, FeaturedAnalysisKind::verse);
    // The shared source answers the same on the clock's day.
    clock.setNow(verseDay);
    // No date is passed here: the source reads it from the clock in its deps, which has just been
    // set to the same day.
    EXPECT_EQ(runTask(SharedAnalyzeVerseOfDaySource(deps()).resolve(classics, QStringLiteral("kjv"))), ofDay);

    // A pool that cannot be read fails the call (the repository then falls back).
    assets.remove(QString::fromLatin1(DailyVersePools::kCuratedAsset));
    // The fixture's own pools have already been read by now, so a new object is used whose first
    // read comes after the asset was removed.
    DailyVersePools unreadable{DailyVersePools::Deps{&assets}};
    // A separate copy of the deps in which just the pools are exchanged.
    AnalyzeDayDeps broken = deps();
    broken.pools = &unreadable;
    EXPECT_FALSE(TestSupport::failureOf(resolveAnalyzeVerseOfDay({}, verseDay, QStringLiteral("kjv"), broken)).isEmpty());
}

TEST_F(AnalyzeDayTest, TooFewCrossReferencesMakeAPairOrTheOneVerseAnalysis)
{
    // The day asks for three companions, which none of the steps below can supply.
    const QDateTime fourPassageDay = dayIntending(FeaturedAnalysisKind::multiReference);
    const QList<FeaturedVerse> classics{classicJohn316()};

    // No cross references: the one-verse analysis, its shares kept.
    askCrossReferencesAfresh();
    // The table holds no rows yet, so the day falls all the way back to the one-verse kind and
    // keeps the shares.
    const FeaturedVerse alone = runTask(resolveAnalysisOfDay(classics, QStringLiteral("kjv"), fourPassageDay, deps()));
    EXPECT_EQ(alone.kind, FeaturedAnalysisKind::verse);
    EXPECT_EQ(alone.kindLabel, QStringLiteral("Interpretive Analysis"));
    EXPECT_EQ(alone.distribution, classicJohn316().distribution);
    EXPECT_TRUE(alone.companions.isEmpty());

    // The verse itself and a second reference to one target verse are not companions, so
    // two distinct ones remain: a pair with the first (most votes).
    emulator.seed(QStringLiteral("cross_references"),
        Json::array({crossRow("JOHN", 3, 16, 16, 50), crossRow("romans", 5, 8, 8, 40), crossRow("Romans", 5, 8, 9, 30),
            crossRow("1-john", 4, 9, 10, 20)}));
    // Books are compared without regard to case, so "JOHN" 3:16 is the verse itself despite its 50
    // votes. Romans 5:8-9 starts at the same verse as the 40-vote row and is dropped too, its
    // different end not counting. Romans 5:8 and 1 John 4:9-10 remain: one too few for the day's
    // kind, enough for a pair.
    askCrossReferencesAfresh();
    const FeaturedVerse pair = runTask(resolveAnalysisOfDay(classics, QStringLiteral("kjv"), fourPassageDay, deps()));
    EXPECT_EQ(pair.kind, FeaturedAnalysisKind::reference);
    EXPECT_EQ(pair.kindLabel, QStringLiteral("Reference Weight"));
    EXPECT_TRUE(pair.distribution.isEmpty());
    // Only the companion with the most votes is used. Its end equals its start and is therefore
    // left out.
    EXPECT_EQ(pair.companions, (QList<PassageRef>{{QStringLiteral("romans"), QStringLiteral("Romans"), 5, 8, std::nullopt}}));

    // Asked for three, the function returns the two there are, by falling votes. The name comes
    // from the canon, and the range keeps its end 10.
    EXPECT_EQ(runTask(analyzeCompanionsFor(classicJohn316().passage, 3, deps())),
        (QList<PassageRef>{{QStringLiteral("romans"), QStringLiteral("Romans"), 5, 8, std::nullopt},
            {QStringLiteral("1-john"), QStringLiteral("1 John"), 4, 9, 10}}));
    // A limit of zero gives an empty list even though rows exist.
    EXPECT_TRUE(runTask(analyzeCompanionsFor(classicJohn316().passage, 0, deps())).isEmpty());
}

TEST_F(AnalyzeDayTest, EveryAlignedRunOfThreeDaysShowsEachKindOnce)
{
    // Three different targets, so that a day meant for several references really gets its three
    // companions. With fewer it would turn into a pair and the count of kinds per run would be
    // off.
    emulator.seed(QStringLiteral("cross_references"),
        Json::array({crossRow("romans", 5, 8, 8, 40), crossRow("1-john", 4, 9, 10, 20), crossRow("romans", 8, 32, 32, 10)}));
    askCrossReferencesAfresh();
    QDate start(2026, 3, 1);
    // Moves to a day whose index is a multiple of three. A run begun elsewhere would straddle two
    // shuffled groups and could show a kind twice.
    while (dailyRotationDayIndex(start) % 3 != 0) {
        start = start.addDays(1);
    }
    QList<QList<QList<FeaturedAnalysisKind>>> bySalt;
    // The first pass uses the profile as it is, without a salt; the second saves one.
    for (const std::optional<qint64> salt : {std::optional<qint64>(), std::optional<qint64>(7919)}) {
        if (salt) {
            runTask(profiles.save(
                DevotionalProfile::defaultProfile().copyWith({.readingMode = ScriptureReadingMode::shuffle, .shuffleSalt = salt})));
            // Confirms that the saved salt is in effect. Otherwise the second pass would repeat
            // the first.
            ASSERT_EQ(profiles.profile().votdShuffleSalt(), salt);
        }
        QList<QList<FeaturedAnalysisKind>> runs;
        // Thirty days make ten runs of three.
        for (int day = 0; day < 30; ++day) {
            const QDateTime noon(start.addDays(day), QTime(12, 0));
            const FeaturedVerse verse = runTask(resolveAnalysisOfDay({}, QStringLiteral("kjv"), noon, deps()));
            // Days 0, 3, 6 and so on open a new run, which must happen before the kind is appended
            // to the last one.
            if (day % 3 == 0) {
                runs.append(QList<FeaturedAnalysisKind>());
            }
            runs.last().append(verse.kind);
            // The companions have to match the kind: none for a verse, one for a reference, three
            // for several references.
            EXPECT_EQ(verse.companions.size(),
                verse.kind == FeaturedAnalysisKind::verse           ? 0
                    : verse.kind == FeaturedAnalysisKind::reference ? 1
                                                                    : 3);
        }
        // Each run is taken by value, because it is sorted for the comparison. The originals stay
        // in day order, which the last check between the two salts depends on.
        for (QList<FeaturedAnalysisKind> run : runs) {
            std::sort(run.begin(), run.end());
            EXPECT_EQ(run,
                (QList<FeaturedAnalysisKind>{
                    FeaturedAnalysisKind::verse, FeaturedAnalysisKind::reference, FeaturedAnalysisKind::multiReference}))
                << "salt " << salt.value_or(0);
        }
        bySalt.append(runs);
    }
    // The profile's shuffle value reorders the days.
    EXPECT_NE(bySalt.at(0), bySalt.at(1));
}

TEST_F(AnalyzeDayTest, TheTopicsOfTheDayComeFromTheBackendElseFromTheDevice)
{
    // Letters are passed as Json and not as a number, so that a row can also hold null there.
    const auto topicRow = [](const char *topic, int verse, const char *source, int confessions, int authors, Json letters) {
        return Json{{"topic_id", topic}, {"book_id", "john"}, {"chapter", 3}, {"verse", verse}, {"source", source},
            {"confession_count", confessions}, {"author_count", authors}, {"letter_count", std::move(letters)}};
    };
    // Love has an unwanted source and atonement belongs to verse 17, so both must be missing from
    // the answer. What remains is faith twice and grace once.
    emulator.seed(QStringLiteral("topic_verse_sources"),
        Json::array({topicRow("faith", 16, "corpus-citation", 0, 5, 9), topicRow("grace", 16, "confessional", 2, 1, nullptr),
            topicRow("faith", 16, "confessional", 1, 0, 0), topicRow("love", 16, "llm", 9, 9, 9),
            topicRow("atonement", 17, "confessional", 9, 9, 9)}));
    // The device's sources differ from the backend's on purpose, so each result below shows where
    // it came from. Prayer has the "llm" source and must not appear.
    orbit.sources.keepStrongest(QStringLiteral("prayer"), QStringLiteral("llm"));
    orbit.sources.keepStrongest(QStringLiteral("love"), QStringLiteral("corpus-citation"));
    orbit.sources.keepStrongest(QStringLiteral("atonement"), QStringLiteral("confessional"));
    orbit.sources.keepStrongest(QStringLiteral("faith"), QStringLiteral("corpus-citation"));
    const FeaturedVerse verse = classicJohn316();

    // Online: the two sources of the verse, the faith topic confessional by its second row.
    const std::optional<FeaturedTopicVerse> online = runTask(resolveTopicAnalysisOfDay(verse, {}, deps()));
    // Grace has two confessions and faith one, so grace leads although faith has more authors and
    // letters.
    EXPECT_EQ(dayResolverTopics(online), QStringList({"grace c", "faith c"}));
    EXPECT_EQ(online->passage, verse.passage);
    EXPECT_EQ(online->hook, verse.hook);
    // The query is percent-decoded first, so that the quotes and brackets of the source filter can
    // be compared as plain text.
    const QString query = QUrl::fromPercentEncoding(
        emulator.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/topic_verse_sources")).back().query.toUtf8());
    for (const char *part : {"select=topic_id,source,letter_count,author_count,confession_count", "book_id=eq.john", "chapter=eq.3",
             "verse=eq.16", "source=in.(\"confessional\",\"corpus-citation\")"}) {
        EXPECT_TRUE(query.contains(QString::fromLatin1(part))) << ss(query);
    }
    // The shared source names a topic by the user's study topic where there is one.
    const AnalyzeStudyTopicLookup mine
        = dayResolverStudyTopic(QStringLiteral("faith"), QStringLiteral("My faith"), QStringLiteral("#102030"));
    const std::optional<FeaturedTopicVerse> named = runTask(SharedAnalyzeTopicOfDaySource(mine, deps()).resolve(verse));
    ASSERT_TRUE(named);
    // Name and colour come from the study topic, while the confessional mark still comes from the
    // rows.
    EXPECT_EQ(named->topics.at(1), (FeaturedTopic{QStringLiteral("faith"), QStringLiteral("My faith"), 0xFF102030, true}));
    // These are the rows before ranking, in seeded order: faith's citation row is at 0 and grace
    // at 1. Grace's null letter count is read as 0.
    EXPECT_EQ(runTask(attestedTopicsForVerse(QStringLiteral("john"), 3, 16, deps())).at(1),
        (AnalyzeAttestationRow{QStringLiteral("grace"), QStringLiteral("confessional"), 2, 1, 0}));

    // A failing query: its log line, then the device's sources without "llm", no counts.
    emulator.injectFault(
        Json{{"match", {{"path_re", "^/rest/v1/topic_verse_sources"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    // The fault applies to one request, so the next resolve meets it. The capture has to exist
    // before that call to receive the log line.
    LogCapture log;
    // Atonement leads as the confessional topic. Love and faith tie without counts and keep the
    // device's order, and faith has lost its mark because the device knows it by citation alone.
    EXPECT_EQ(dayResolverTopics(runTask(resolveTopicAnalysisOfDay(verse, {}, deps()))), QStringList({"atonement c", "love", "faith"}));
    EXPECT_TRUE(log.contains(QStringLiteral("TopicAnalysisOfDay: attestation query failed: "))) << ss(log.lines().join('\n'));

    // Offline: the device's sources without asking.
    network->setKinds(QList<ConnectionKind>{});
    // The count is taken after going offline and compared again after the call, which proves that
    // no request was sent.
    const int asked = emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/topic_verse_sources"));
    // Without ranking, the rows keep the order in which the device holds them; their counts stay
    // at the defaults.
    EXPECT_EQ(runTask(attestedTopicsForVerse(QStringLiteral("john"), 3, 16, deps())),
        (QList<AnalyzeAttestationRow>{{QStringLiteral("love"), QStringLiteral("corpus-citation")},
            {QStringLiteral("atonement"), QStringLiteral("confessional")}, {QStringLiteral("faith"), QStringLiteral("corpus-citation")}}));
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/topic_verse_sources")), asked);
    // Still offline and now without sources on the device, there is no topic analysis at all.
    orbit.sources = VerseTopicSources();
    EXPECT_FALSE(runTask(resolveTopicAnalysisOfDay(verse, {}, deps())));
}
