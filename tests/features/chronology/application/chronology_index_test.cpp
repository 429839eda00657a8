/*
 * Drives a chronology index from in-memory assets: an eras text and a passages text go into the
 * fake asset source, ensureLoaded reads and decodes both, and the lookups are then checked against
 * the input. The parameterised suite covers what makes a load succeed, fail or skip a passage. The
 * single tests cover ordering, repeated and overlapping loads, and lookups by verse, book and
 * chapter. Before a successful load the index must answer as if empty, so each test finishes the
 * load before it expects data.
 */
#include "features/chronology/application/chronology_fixture.h"

#include <gtest/gtest.h>

namespace {

QByteArray objectOf(const char *key, const Json &list)
{
    return QByteArray::fromStdString(Json{{key, list}}.dump());
}

struct LoadCase
{
    // Becomes the last part of the test's name through the lambda given to
    // INSTANTIATE_TEST_SUITE_P, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    // Either asset's text; empty for a missing asset.
    QByteArray eras;
    QByteArray pericopes;
    bool loaded;
    int eraCount;
    int passageCount;
};

class ChronologyLoadTest : public ::testing::TestWithParam<LoadCase>
{ };

// Sums over books() and forBook(), so a passage stored under a book that books() does not list
// would go uncounted.
int passageCount(const ChronologyIndex &index)
{
    int count = 0;
    for (const QString &book : index.books()) {
        count += int(index.forBook(book).size());
    }
    return count;
}

// Both lists are out of order on purpose. Era 2 stands before era 1, so sorting by id shows, and 1
// Kings stands between two Genesis passages, so grouping by book and order of first mention show
// too.
const Json kEras = Json::array({fixtureEra(2, "Kings", 1000, 600), fixtureEra(1, "Patriarchs", 2100, 1500)});
const Json kPassages = Json::array({fixturePericope("genesis", 12, 1, 12, 9, 2091), fixturePericope("1-kings", 1, 1, 1, 53, 970),
    fixturePericope("genesis", 22, 1, 22, 19, 2060)});

} // namespace

// A failed load must leave nothing behind from either asset, even when one of them decoded well:
// the case with good eras and no passages still expects 0 eras.
TEST_P(ChronologyLoadTest, LoadsWholeOrNotAtAll)
{
    const LoadCase &c = GetParam();
    FakeAssetSource assets;
    // Tests for null rather than empty: a default QByteArray() means the asset is not served at
    // all, while a text such as "{}" is served and has to be rejected by the decoder.
    if (!c.eras.isNull()) {
        assets.add(ChronologyIndex::kErasAsset, c.eras);
    }
    if (!c.pericopes.isNull()) {
        assets.add(ChronologyIndex::kPericopesAsset, c.pericopes);
    }
    ChronologyIndex index(&assets);
    TestSupport::runTask(index.ensureLoaded());
    EXPECT_EQ(index.isLoaded(), c.loaded);
    EXPECT_FALSE(index.isLoading());
    EXPECT_EQ(index.eras().size(), c.eraCount);
    EXPECT_EQ(passageCount(index), c.passageCount);
    // Calls that return a list give an empty one and calls that return one value give nullopt, so
    // callers need not ask isLoaded first.
    if (!c.loaded) {
        EXPECT_TRUE(index.books().isEmpty());
        EXPECT_EQ(index.forVerse("genesis", 12, 1), std::nullopt);
        EXPECT_TRUE(index.sequence().isEmpty());
        EXPECT_EQ(index.pericopeAtRailFraction(0.5), std::nullopt);
    }
}

// Bad input falls into two classes. A wrong top level, an era without a name or a text where a
// number belongs fails the whole load, even with a good passage beside it. A passage with no book,
// a start of one number, or an entry that is no object is only skipped: the last case has four
// entries, drops three and loads with 1.
INSTANTIATE_TEST_SUITE_P(Assets, ChronologyLoadTest,
    ::testing::Values(LoadCase{"good", objectOf("eras", kEras), objectOf("pericopes", kPassages), true, 2, 3},
        LoadCase{"no_eras_key", "{}", objectOf("pericopes", kPassages), false, 0, 0},
        LoadCase{"no_passages_asset", objectOf("eras", kEras), QByteArray(), false, 0, 0},
        LoadCase{"not_json", "{eras", objectOf("pericopes", kPassages), false, 0, 0},
        LoadCase{"top_level_list", "[]", objectOf("pericopes", kPassages), false, 0, 0},
        LoadCase{"eras_not_a_list", R"({"eras":{}})", objectOf("pericopes", kPassages), false, 0, 0},
        LoadCase{"era_without_name", R"({"eras":[{"id":1,"from":10,"to":1,"short":"x"}]})", objectOf("pericopes", kPassages), false, 0, 0},
        LoadCase{"a_start_of_text", objectOf("eras", kEras),
            R"({"pericopes":[{"book":"genesis","start":["12",1],"end":[12,9]},{"book":"genesis","start":[13,1],"end":[13,9]}]})", false, 0,
            0},
        LoadCase{"passages_without_book_or_short_start_skipped", objectOf("eras", kEras),
            R"({"pericopes":[{"start":[1,1],"end":[1,9]},{"book":"exodus","start":[1],"end":[1,9]},7,{"book":"exodus","start":[1,1],"end":[1,9]}]})",
            true, 2, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ChronologyIndexTest, ErasSortByIdAndBooksKeepTheirFirstOccurrence)
{
    ChronologyFixture chronology;
    chronology.eras = kEras;
    chronology.pericopes = kPassages;
    const ChronologyIndex &index = chronology.loaded();
    ASSERT_EQ(index.eras().size(), 2);
    EXPECT_EQ(index.eras()[0].name, "Patriarchs");
    EXPECT_EQ(index.books(), (QStringList{"genesis", "1-kings"}));
    EXPECT_EQ(index.forBook("genesis").size(), 2);
    EXPECT_EQ(index.forBook("genesis")[1].startChapter, 22);
    EXPECT_EQ(index.eraById(2)->name, "Kings");
    EXPECT_EQ(index.eraById(3), std::nullopt);
}

TEST(ChronologyIndexTest, ALoadThatFindsNothingIsTriedAgainAndALoadedIndexIsNeverReadAgain)
{
    ChronologyFixture chronology;
    chronology.serve();
    // Must come after serve(), which puts the good eras in place; this replaces them with a text
    // that has no eras key.
    chronology.assets.add(ChronologyIndex::kErasAsset, "{}");
    ChronologyIndex &index = chronology.index;
    TestSupport::runTask(index.ensureLoaded());
    EXPECT_FALSE(index.isLoaded());
    EXPECT_EQ(chronology.assets.readCount(ChronologyIndex::kErasAsset), 1);
    // The passages are read even though the eras turn out to be unusable.
    EXPECT_EQ(chronology.assets.readCount(ChronologyIndex::kPericopesAsset), 1);

    // The fixed asset is read again into an empty index: nothing is held twice.
    chronology.serve();
    TestSupport::runTask(index.ensureLoaded());
    EXPECT_TRUE(index.isLoaded());
    EXPECT_EQ(index.eras().size(), 2);
    EXPECT_EQ(passageCount(index), 5);
    EXPECT_EQ(chronology.assets.readCount(ChronologyIndex::kPericopesAsset), 2);

    // A third call on a loaded index reads nothing, so the count stays at the 2 reads of the
    // failed and the repeated load.
    TestSupport::runTask(index.ensureLoaded());
    EXPECT_EQ(chronology.assets.readCount(ChronologyIndex::kErasAsset), 2);
}

TEST(ChronologyIndexTest, CallersDuringALoadShareIt)
{
    // Long enough that the passages decode on a worker, so the load is still running when
    // the second caller comes.
    ChronologyFixture chronology;
    // Gives 150 chapters of 20 one-verse passages, each with its own start: i = 0 is 1:1, i = 20
    // is 2:1 and i = 2999 is 150:20.
    for (int i = 0; i < 3000; ++i) {
        chronology.pericopes.push_back(fixturePericope("judges", 1 + i / 20, 1 + i % 20, 1 + i / 20, 1 + i % 20, 1200 - i % 100));
    }
    chronology.serve();
    ChronologyIndex &index = chronology.index;
    // Starts the load without waiting for its end, unlike runTask, so isLoading can be seen and a
    // second caller can arrive in between.
    SharedFuture<void> first = share(index.ensureLoaded());
    EXPECT_TRUE(index.isLoading());
    SharedFuture<void> second = share(index.ensureLoaded());
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(10)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(10)));
    EXPECT_TRUE(index.isLoaded());
    // One read of each asset for two callers shows that the second one waited for the running load
    // instead of starting its own.
    EXPECT_EQ(chronology.assets.readCount(ChronologyIndex::kErasAsset), 1);
    EXPECT_EQ(chronology.assets.readCount(ChronologyIndex::kPericopesAsset), 1);
}

TEST(ChronologyIndexTest, LookupsFindThePassageOfAVerseAndThoseStartingInAChapter)
{
    ChronologyFixture chronology;
    // Two passages start at John 3:22; the later one in the file wins its heading.
    chronology.pericopes.push_back(fixturePericope("john", 3, 22, 3, 30, -28, 2));
    const ChronologyIndex &index = chronology.loaded();

    EXPECT_EQ(index.forVerse("exodus", 1, 1), chronology.pericope(0));
    EXPECT_EQ(index.forVerse("exodus", 2, 10), chronology.pericope(0));
    EXPECT_EQ(index.forVerse("exodus", 2, 11), chronology.pericope(1));
    EXPECT_EQ(index.forVerse("exodus", 3, 40), chronology.pericope(1)); // across chapters
    EXPECT_EQ(index.forVerse("exodus", 5, 1), std::nullopt); // past the last
    EXPECT_EQ(index.forVerse("john", 2, 25), std::nullopt); // before the first
    EXPECT_EQ(index.forVerse("leviticus", 1, 1), std::nullopt);

    EXPECT_TRUE(index.forBook("leviticus").isEmpty());
    // The list is taken by value, so clearing it must not reach the passages held in the index.
    QList<Pericope> copy = index.forBook("exodus");
    copy.clear();
    EXPECT_EQ(index.forBook("exodus").size(), 2);

    EXPECT_TRUE(index.pericopeStartsIn("exodus", 3).isEmpty()); // 2:11–4:31 runs through it
    // The map's keys are start verses. Exodus 1:1–2:10 also touches chapter 2 but starts in
    // chapter 1, so only verse 11 appears.
    EXPECT_EQ(index.pericopeStartsIn("exodus", 2).keys(), QList<int>{11});
    const QMap<int, Pericope> john = index.pericopeStartsIn("john", 3);
    EXPECT_EQ(john.keys(), (QList<int>{1, 22}));
    EXPECT_EQ(john[22].endVerse, 30);
}
