/*
 * Follows a daily verse from the pool assets to its text. DailyVersePools reads and keeps the
 * lists of references, selectDailyVerseRef picks one by plan chapter, by ordinal or by salted
 * shuffle, and resolveDailyVerse turns the reference into text. Small in-memory assets make each
 * pick easy to work out by hand. Failures are compared by their full message, so a change of
 * wording breaks these tests.
 */
#include "services/daily/daily_verse.h"

#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_text_fixture.h"
#include "services/daily/daily_rotation.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::failureOf;
using TestSupport::runTask;

namespace {

const QString kCurated = QString::fromLatin1(DailyVersePools::kCuratedAsset);
const QString kWholeCanon = QString::fromLatin1(DailyVersePools::kWholeCanonAsset);

Json poolRef(const char *book, int chapter, int start, int end, const char *citation)
{
    return Json{{"bookId", book}, {"chapter", chapter}, {"verseStart", start}, {"verseEnd", end}, {"citation", citation}};
}

// Starts from an explicit array so that an empty list is written as [] and not as null, which the
// empty pool test relies on.
QByteArray entries(const std::vector<Json> &list)
{
    Json array = Json::array();
    for (const Json &entry : list) {
        array.push_back(entry);
    }
    return toJsonBytes(Json{{"entries", array}});
}

// These match the curated entries of PoolFixture in the same order, so they stand for the indexes
// 0, 1 and 2 that an ordinal modulo 3 gives.
const DailyVerseRef kDailyJohn316{"john", 3, 16, 16, "John 3:16"};
const DailyVerseRef kPsalm23{"psalms", 23, 1, 2, "Psalm 23:1-2"};
const DailyVerseRef kJude{"jude", 1, 24, 25, "Jude 1:24-25"};

// The pools point at assets, which therefore has to be declared first.
struct PoolFixture
{
    FakeAssetSource assets;
    DailyVersePools pools{DailyVersePools::Deps{&assets}};

    PoolFixture()
    {
        assets.add(kCurated,
            entries({poolRef("john", 3, 16, 16, "John 3:16"), poolRef("psalms", 23, 1, 2, "Psalm 23:1-2"),
                poolRef("jude", 1, 24, 25, "Jude 1:24-25")}));
        // John 3 appears twice, and Psalm 23 has one verse here but two in the curated list. The
        // difference shows which asset a reference came from.
        assets.add(kWholeCanon,
            entries({poolRef("john", 1, 1, 1, "John 1:1"), poolRef("john", 3, 14, 14, "John 3:14"), poolRef("john", 3, 16, 16, "John 3:16"),
                poolRef("psalms", 23, 1, 1, "Psalm 23:1")}));
    }

    // The defaults give ordinal 7, which is index 1 of the three curated entries. Mind the order:
    // here the filter comes before the ordinal and the date, while selectDailyVerseRef takes it
    // after the salt.
    DailyVerseRef select(std::optional<PlanReading> plan, DailyVersePool pool, std::optional<qint64> salt, DailyVersePrefer prefer = {},
        qint64 ordinal = 7, QDate date = QDate(2026, 5, 4))
    {
        return runTask(selectDailyVerseRef(pools, plan, date, ordinal, pool, salt, prefer));
    }
};

} // namespace

TEST(DailyVersePools, LoadsOnceAndReadsAgainAfterAFailure)
{
    PoolFixture f;
    EXPECT_EQ(runTask(f.pools.load(DailyVersePool::curated)), (QList<DailyVerseRef>{kDailyJohn316, kPsalm23, kJude}));
    EXPECT_EQ(runTask(f.pools.load(DailyVersePool::curated)).size(), 3);
    // Two loads but one read: the second list comes from what the first one kept.
    EXPECT_EQ(f.assets.readCount(kCurated), 1);

    FakeAssetSource empty;
    // An object without the entries key is an empty list, not an error. Entries of the wrong type
    // do fail, as the next test shows.
    empty.add(kCurated, "{}");
    DailyVersePools noEntries{DailyVersePools::Deps{&empty}};
    EXPECT_TRUE(runTask(noEntries.load(DailyVersePool::curated)).isEmpty());

    FakeAssetSource broken;
    DailyVersePools retrying{DailyVersePools::Deps{&broken}};
    EXPECT_EQ(failureOf(retrying.load(DailyVersePool::wholeCanon)), "Unable to load asset: " + kWholeCanon);
    // The asset arrives after a failed load on the same pools object. The load succeeds only
    // because the failure was not kept.
    broken.add(kWholeCanon, entries({poolRef("john", 1, 1, 1, "John 1:1")}));
    EXPECT_EQ(runTask(retrying.load(DailyVersePool::wholeCanon)).size(), 1);
}

TEST(DailyVersePools, ABadEntryFailsTheLoadNamingFileAndKey)
{
    struct Case
    {
        QByteArray asset;
        QString message;
    };
    Json missing = poolRef("john", 3, 16, 16, "John 3:16");
    missing.erase("citation");
    // In the second row the first entry is good, yet the whole load fails: a bad entry is not
    // skipped. A chapter given as the string "3" is not converted to a number.
    const Case cases[] = {
        {entries({missing}), kCurated + ": key \"citation\": missing"},
        {entries({poolRef("john", 3, 16, 16, "x"),
             Json{{"bookId", "john"}, {"chapter", "3"}, {"verseStart", 1}, {"verseEnd", 1}, {"citation", "c"}}}),
            kCurated + ": key \"chapter\": expected integer, got string"},
        {R"({"entries": {"bookId": "john"}})", kCurated + ": key \"entries\": expected list, got object"},
    };
    for (const Case &c : cases) {
        // Each case gets its own source and pools, so no list kept from an earlier case can
        // answer.
        FakeAssetSource assets;
        assets.add(kCurated, c.asset);
        DailyVersePools pools{DailyVersePools::Deps{&assets}};
        EXPECT_EQ(failureOf(pools.load(DailyVersePool::curated)), c.message);
    }
}

TEST(DailyVersePools, KeyVerseForAChapter)
{
    PoolFixture f;
    f.assets.add(kWholeCanon, entries({poolRef("john", 3, 14, 14, "John 3:14"), poolRef("john", 3, 16, 16, "John 3:16")}));
    // The later entry of a chapter named twice wins.
    EXPECT_EQ(runTask(f.pools.keyVerseFor("john", 3)), kDailyJohn316);
    // A chapter the asset lacks is its first verse, cited by the raw book id.
    EXPECT_EQ(runTask(f.pools.keyVerseFor("1-john", 9)), (DailyVerseRef{"1-john", 9, 1, 1, "1-john 9:1"}));
}

// The plan reading for Psalm 23 gives verse 1 alone although the curated pool is asked for and
// lists verses 1-2. The key verse of a plan chapter thus comes from the whole-canon asset.
TEST(SelectDailyVerseRef, PlanChapterOrdinalAndShuffle)
{
    PoolFixture f;
    // A plan chapter answers its key verse whatever the pool and salt.
    EXPECT_EQ(f.select(PlanReading{"psalms", 23}, DailyVersePool::curated, 5), (DailyVerseRef{"psalms", 23, 1, 1, "Psalm 23:1"}));
    // Without a salt the ordinal indexes the list.
    EXPECT_EQ(f.select(std::nullopt, DailyVersePool::curated, std::nullopt, {}, 7), kPsalm23);
    // 9 mod 3 is 0, the first entry; the ordinal 7 before it gave 1, the second.
    EXPECT_EQ(f.select(std::nullopt, DailyVersePool::curated, std::nullopt, {}, 9), kDailyJohn316);
    // With one, the shuffled walk of the date.
    const QDate date(2026, 5, 4);
    const QList<DailyVerseRef> curated{kDailyJohn316, kPsalm23, kJude};
    for (qint64 salt : {1, 2, 3, 99}) {
        // The expected index comes from the shuffle function, so this checks that the date, the
        // salt and the list length reach it, not the order it makes. The ordinal 7 is passed as
        // well but must have no say once there is a salt.
        EXPECT_EQ(f.select(std::nullopt, DailyVersePool::curated, salt, {}, 7, date), curated.at(shuffledVerseIndex(date, salt, 3, 0)));
    }
    // The fixture's select has no offset parameter, so the offset of 1 needs a direct call.
    const DailyVerseRef shifted = runTask(selectDailyVerseRef(f.pools, std::nullopt, date, 7, DailyVersePool::curated, 4, {}, 1));
    EXPECT_EQ(shifted, curated.at(shuffledVerseIndex(date, 4, 3, 1)));
}

TEST(SelectDailyVerseRef, PreferNarrowsOnlyTheCuratedPool)
{
    PoolFixture f;
    const DailyVersePrefer onlyJude = [](const DailyVerseRef &r) { return r.bookId == "jude"; };
    const DailyVersePrefer nothing = [](const DailyVerseRef &) { return false; };
    // The ordinal is taken modulo the narrowed list. With one entry left, each ordinal gives index
    // 0, where the full list would give three different verses.
    for (qint64 ordinal = 0; ordinal < 3; ++ordinal) {
        EXPECT_EQ(f.select(std::nullopt, DailyVersePool::curated, std::nullopt, onlyJude, ordinal), kJude);
    }
    // Rejecting every entry keeps the whole list.
    EXPECT_EQ(f.select(std::nullopt, DailyVersePool::curated, std::nullopt, nothing, 7), kPsalm23);
    // The whole-canon pool ignores it.
    EXPECT_EQ(f.select(std::nullopt, DailyVersePool::wholeCanon, std::nullopt, nothing, 6).citation, "John 3:16");
}

// An empty entries list and a missing entries key both load without error, so the selection itself
// has to refuse them, with a salt or without. There is no valid index into an empty list, and a
// remainder by its length would divide by zero.
TEST(SelectDailyVerseRef, AnEmptyPoolIsAClearError)
{
    FakeAssetSource assets;
    assets.add(kCurated, entries({}));
    assets.add(kWholeCanon, "{}");
    DailyVersePools pools{DailyVersePools::Deps{&assets}};
    const QDate date(2026, 5, 4);
    EXPECT_EQ(failureOf(selectDailyVerseRef(pools, std::nullopt, date, 7, DailyVersePool::curated, std::nullopt)),
        "Daily verse pool is empty: curated");
    EXPECT_EQ(failureOf(selectDailyVerseRef(pools, std::nullopt, date, 7, DailyVersePool::wholeCanon, 3)),
        "Daily verse pool is empty: wholeCanon");
}

TEST(ResolveDailyVerse, TextFallsBackToTheKjvThenToTheCitation)
{
    FakeAssetSource assets;
    BibleTextFixture::addKjv(assets);
    BibleJsonService::Deps deps;
    deps.assets = &assets;
    BibleJsonService texts(deps);

    // A single verse is returned bare; a range puts its number before each verse, as in the next
    // check.
    EXPECT_EQ(runTask(resolveDailyVerse(texts, kDailyJohn316, "kjv")), BibleTextFixture::kJohn316);
    EXPECT_EQ(runTask(resolveDailyVerse(texts, DailyVerseRef{"john", 3, 16, 17, "John 3:16-17"}, "KJV")),
        "16 " + BibleTextFixture::kJohn316 + " 17 " + BibleTextFixture::kJohn317);
    // "web" is not on this device: the KJV text instead.
    EXPECT_EQ(runTask(resolveDailyVerse(texts, kDailyJohn316, "web")), BibleTextFixture::kJohn316);
    // A verse the chapter lacks is not an error, and no fallback is tried.
    EXPECT_EQ(runTask(resolveDailyVerse(texts, DailyVerseRef{"john", 3, 40, 40, "John 3:40"}, "kjv")), "");
    // A book the KJV lacks too: the citation.
    EXPECT_EQ(runTask(resolveDailyVerse(texts, DailyVerseRef{"romans", 8, 28, 28, "Romans 8:28"}, "web")), "Romans 8:28");
    // Asking for the KJV directly ends at the citation too, as there is no further translation to
    // fall back on.
    EXPECT_EQ(runTask(resolveDailyVerse(texts, DailyVerseRef{"romans", 8, 28, 28, "Romans 8:28"}, "kjv")), "Romans 8:28");
}
