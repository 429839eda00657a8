// The readings, versification and scroll-coverage assets as the editions panel reads
// them: what each parser keeps and skips, which loads are remembered for the run and which
// are read again after a failure, and where the verse resolutions send a verse.

#include "features/insights/data/book_readings.h"
#include "features/insights/data/dss_coverage.h"
#include "features/insights/data/rotherham_notes.h"
#include "features/insights/data/versification_maps.h"
#include "features/insights/domain/edition_verse_places.h"
#include "features/insights/domain/scroll_siglum.h"

#include "services/assets/asset_source.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Serves the test's files as the process's assets and forgets every stored load around
// each test.
class ReadingsAssetsTest : public ::testing::Test
{
protected:
    // The outgoing source is read in the initialiser list, before setInstance replaces it. Stored
    // loads are forgotten too, since one left by an earlier test would answer without touching
    // these files and upset the read counts.
    ReadingsAssetsTest()
        : m_previous(&AssetSource::instance())
    {
        AssetSource::setInstance(&files);
        forgetAll();
    }
    // This body runs before the members are destroyed, so the fake source is still alive until the
    // previous one is back in place.
    ~ReadingsAssetsTest() override
    {
        forgetAll();
        AssetSource::setInstance(m_previous);
    }

    // These loads are static and outlive a fixture, so they are cleared by hand both before and
    // after each test.
    static void forgetAll()
    {
        BookReadings::forgetLoadsForTesting();
        OtVersification::forgetLoadForTesting();
        LxxVersification::forgetLoadForTesting();
        DssCoverage::forgetLoadForTesting();
    }

    FakeAssetSource files;

private:
    // Not owned; held only to be put back by the destructor.
    AssetSource *m_previous;
};

TEST_F(ReadingsAssetsTest, ReadingsKeepWhatParsesAndSkipEachMalformedPiece)
{
    // Good and bad pieces are mixed at each level: chapter, verse, unit and alternate. A bad piece
    // takes away itself and what it contains, never its neighbours.
    const BookReadings readings = BookReadings::parse(QStringLiteral(R"({"source":"sblgntapp","units":{
        "3":{"16":[{"base":"θεος","with":["SBL",7],"alt":[{"text":"–","with":["WH"]},"bad",{"text":null,"with":"x","gloss":5}]},
                   "not a unit"],
             "17":[], "x":[{"base":"skipped"}], "18":{"base":"not a list"}},
        "c":{"1":[{"base":"skipped with its chapter"}]},
        "4":"not an object"}})"));
    EXPECT_TRUE(readings.isNewTestament());
    ASSERT_EQ(readings.units().keys(), QList<int>{3});
    // Verse 17 keeps its key because an empty list is well formed, while "x" is no number and 18
    // holds no list.
    EXPECT_EQ(readings.units()[3].keys(), (QList<int>{16, 17}));
    const QList<VariationUnit> &units = readings.unitsFor(3, 16);
    ASSERT_EQ(units.size(), 1);
    // A number among the witnesses is kept as its text.
    EXPECT_EQ(units[0].witnesses, (QStringList{"SBL", "7"}));
    // Of the three alternates only the bare string "bad" is dropped.
    ASSERT_EQ(units[0].alts.size(), 2);
    EXPECT_TRUE(units[0].alts[0].isOmission());
    // A null text becomes an empty string, a "with" that is no list gives no witnesses, and the
    // gloss 5 is kept as "5".
    EXPECT_EQ(units[0].alts[1], (AltReading{QString(), {}, QStringLiteral("5")}));
    EXPECT_TRUE(readings.unitsFor(3, 17).isEmpty());
    EXPECT_TRUE(readings.unitsFor(9, 9).isEmpty());

    // The source name is matched with its case, and input that is no object, or no JSON, yields a
    // plain value instead of an exception.
    for (const char *other : {R"({"source":"SBLGNTAPP","units":{}})", R"({"units":{}})", "[1]", "not json"}) {
        EXPECT_FALSE(BookReadings::parse(QString::fromLatin1(other)).isNewTestament()) << other;
    }
    EXPECT_TRUE(BookReadings::parse(QStringLiteral("[1]")).isEmpty());

    // Only the exact dashes omit; the em dash is left to the classification.
    for (const auto &[text, omission] : {std::pair{"–", true}, {"-", true}, {"—", false}, {" –", false}}) {
        // The text is compared untrimmed, so a leading space is enough to stop a dash from
        // counting as an omission.
        EXPECT_EQ((AltReading{QString::fromUtf8(text), {}, {}}).isOmission(), omission) << text;
    }
    // The base has no witnesses here; the alternate's "Dead Sea ms" alone makes the unit differ.
    EXPECT_TRUE((VariationUnit{QStringLiteral("x"), {}, {AltReading{QStringLiteral("y"), {"Dead Sea ms"}, {}}}}).differsFor());
}

TEST_F(ReadingsAssetsTest, ABooksReadingsLoadOnceEvenWhenTheyFail)
{
    files.add(QStringLiteral("assets/readings/ruth.json"), R"({"source":"oshb","units":{"1":{"8":[{"base":"a","with":["Qere"]}]}}})");
    const BookReadings ruth = runTask(BookReadings::load(QStringLiteral("ruth")));
    EXPECT_EQ(ruth.unitsFor(1, 8).size(), 1);
    EXPECT_FALSE(ruth.isNewTestament());
    runTask(BookReadings::load(QStringLiteral("ruth")));
    // The second load was answered from the stored value.
    EXPECT_EQ(files.readCount(QStringLiteral("assets/readings/ruth.json")), 1);

    // A missing file stays the empty value for the run, even once the file appears.
    EXPECT_TRUE(runTask(BookReadings::load(QStringLiteral("esther"))).isEmpty());
    files.add(QStringLiteral("assets/readings/esther.json"), R"({"source":"oshb","units":{"1":{"1":[]}}})");
    EXPECT_TRUE(runTask(BookReadings::load(QStringLiteral("esther"))).isEmpty());
    // The failed read is the one counted, so the fake source counts attempts and not just
    // successes.
    EXPECT_EQ(files.readCount(QStringLiteral("assets/readings/esther.json")), 1);

    // An id that is no plain path segment reads nothing at all.
    EXPECT_TRUE(runTask(BookReadings::load(QStringLiteral("../ruth"))).isEmpty());
    // One read for ruth and one for esther: the id with "../" was refused before the source was
    // asked.
    EXPECT_EQ(files.totalReads(), 2);
}

TEST_F(ReadingsAssetsTest, TheHebrewMapFailsOnANonIntegerAndIsReadAgain)
{
    const QString path = OtVersification::kAssetPath;
    // The 1.5 spoils the whole map, even the sound entry for 2:28, and the failed result is not
    // stored.
    files.add(path, R"({"joel":{"2:28":[3,1],"2:29":[3,1.5]}})");
    EXPECT_TRUE(runTask(OtVersification::load()).isEmpty());
    // A list of the wrong length or a book that is no object costs only itself, unlike a number
    // that is no integer.
    files.add(path, R"({"joel":{"2:28":[3,1],"2:29":[3,2,1]},"ruth":"not an object"})");
    const OtVersification map = runTask(OtVersification::load());
    EXPECT_EQ(files.readCount(path), 2);
    EXPECT_EQ(map.books().value(QStringLiteral("joel")).size(), 1);
    EXPECT_EQ(hebrewEditionPlace(map, QStringLiteral("joel"), 2, 28), std::pair(3, 1));
    // A verse without a usable entry keeps its own chapter and verse.
    EXPECT_EQ(hebrewEditionPlace(map, QStringLiteral("joel"), 2, 29), std::pair(2, 29));
    EXPECT_EQ(hebrewEditionPlace(map, QStringLiteral("ruth"), 1, 1), std::pair(1, 1));
    // A good load is kept.
    runTask(OtVersification::load());
    EXPECT_EQ(files.readCount(path), 2);

    // Missing or broken files are read again too.
    files.remove(path);
    // The good load is still stored, so without this the removed file would go unnoticed.
    OtVersification::forgetLoadForTesting();
    EXPECT_TRUE(runTask(OtVersification::load()).isEmpty());
    files.add(path, "{");
    EXPECT_TRUE(runTask(OtVersification::load()).isEmpty());
    // Two reads from before, one for the missing file and one for the broken one.
    EXPECT_EQ(files.readCount(path), 4);
}

TEST_F(ReadingsAssetsTest, TheSeptuagintMapSendsAVerseToItsGreekPlace)
{
    const LxxVersification map = LxxVersification::parse(QStringLiteral(R"({"books":{"psalms":{
        "10:1":[9,22], "11:1":[10,1,"psalms-lxx"], "12:1":null, "12:2":["12",2], "12:3":[1,2,3], "12:4":[12,4]}},
        "unreliable":{"psalms":["12:4"],"job":"not a list"}})"));
    const QString psalms = QStringLiteral("psalms");
    using Status = SeptuagintPlace::Status;
    // A null entry, a chapter given as text, and three numbers all make the verse absent. A verse
    // with no entry, such as 13:1, keeps its own number. 12:4 has a usable place but is also
    // listed as unreliable, and that wins.
    const struct
    {
        int chapter;
        int verse;
        SeptuagintPlace expected;
    } cases[] = {
        {10, 1, {Status::at, {psalms, 9, 22}}},
        {11, 1, {Status::at, {QStringLiteral("psalms-lxx"), 10, 1}}},
        {12, 1, {Status::absent, {}}},
        {12, 2, {Status::absent, {}}},
        {12, 3, {Status::absent, {}}},
        {12, 4, {Status::unreliable, {}}},
        {13, 1, {Status::at, {psalms, 13, 1}}},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(septuagintPlace(map, psalms, testCase.chapter, testCase.verse), testCase.expected)
            << testCase.chapter << ":" << testCase.verse;
    }
    // A book the map does not mention keeps its own numbering throughout.
    EXPECT_EQ(septuagintPlace(map, QStringLiteral("genesis"), 1, 1), (SeptuagintPlace{Status::at, {QStringLiteral("genesis"), 1, 1}}));

    // Without "unreliable" every verse is reliable; a missing file is read again.
    const LxxVersification bare = LxxVersification::parse(QStringLiteral(R"({"books":{"psalms":{"12:4":[12,5]}}})"));
    EXPECT_TRUE(bare.unreliable().isEmpty());
    EXPECT_EQ(septuagintPlace(bare, psalms, 12, 4).status, Status::at);
    EXPECT_TRUE(runTask(LxxVersification::load()).isEmpty());
    files.add(LxxVersification::kAssetPath, R"({"books":{"psalms":{}}})");
    // A listed book with no entries already makes the map non-empty, which tells this load from
    // the failed one above.
    EXPECT_FALSE(runTask(LxxVersification::load()).isEmpty());
}

TEST_F(ReadingsAssetsTest, ScrollsAtAVerseComeManuscriptsFirstAndABadRangeFailsTheFile)
{
    const QString path = DssCoverage::kAssetPath;
    // The quotation is listed before the scroll on purpose, so that file order alone could not
    // give the order expected below.
    files.add(path, R"({"books":{"isaiah":[
        {"siglum":"A","id":"q1","kind":"quotation","ranges":[[22,14,18]]},
        {"siglum":"B","id":"m1","kind":"scroll","ranges":[[22,10,14],[1,1],"x"]},
        {"id":"4Q56","ranges":[[21,16,16]]},
        "not a scroll"],
        "ruth":[], "job":"not a list"}})");
    const DssCoverage coverage = runTask(DssCoverage::load());
    auto sigla = [&](int chapter, int verse) {
        QStringList found;
        for (const DssScroll &scroll : coverage.scrollsAt(QStringLiteral("isaiah"), chapter, verse)) {
            found << scroll.siglum;
        }
        return found;
    };
    // Ranges are chapter, first verse, last verse, with both ends included: 14 closes B's 10–14
    // and opens A's 14–18. The malformed ranges beside B's good one are skipped.
    EXPECT_EQ(sigla(22, 14), (QStringList{"B", "A"}));
    EXPECT_EQ(sigla(22, 18), (QStringList{"A"}));
    EXPECT_EQ(sigla(22, 19), QStringList());
    // Without a siglum the id is shown in its place.
    EXPECT_EQ(sigla(21, 16), (QStringList{"4Q56"}));
    // An empty list still counts as a covered book; a value that is no list does not.
    EXPECT_TRUE(coverage.covers(QStringLiteral("ruth")));
    EXPECT_TRUE(coverage.scrollsAt(QStringLiteral("ruth"), 1, 1).isEmpty());
    EXPECT_FALSE(coverage.covers(QStringLiteral("job")));

    // A text in a range fails the whole file, and the next call reads it again.
    files.add(path, R"({"books":{"isaiah":[{"siglum":"A","ranges":[[22,"14",18]]}]}})");
    DssCoverage::forgetLoadForTesting();
    EXPECT_TRUE(runTask(DssCoverage::load()).books().isEmpty());
    // Ranges that are no list at all fail the file as well. No forgetting is needed before this
    // load, because the failed one was not kept.
    files.add(path, R"({"books":{"isaiah":[{"siglum":"A","ranges":"22:14"}]}})");
    EXPECT_TRUE(runTask(DssCoverage::load()).books().isEmpty());
    files.add(path, R"({"books":{"isaiah":[]}})");
    EXPECT_TRUE(runTask(DssCoverage::load()).covers(QStringLiteral("isaiah")));
    // One good load, two failures and the final good load each read the file.
    EXPECT_EQ(files.readCount(path), 4);
}

TEST(DisplaySiglum, RaisesTheMarksAfterACaret)
{
    // Letters and digits after the caret are raised. The q stays plain but loses its caret,
    // whereas a capital after the caret leaves the siglum untouched, as does a caret with nothing
    // around it.
    const struct
    {
        const char *siglum;
        const char *shown;
    } cases[] = {
        {"4QPs^f", "4QPsᶠ"},
        {"4QJer^b", "4QJerᵇ"},
        {"1QIsa^a2", "1QIsaᵃ²"},
        {"4QDeut^q", "4QDeutq"},
        {"4QSam^B", "4QSam^B"},
        {"^", "^"},
        {"MasPs", "MasPs"},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(displaySiglum(QString::fromUtf8(testCase.siglum)), QString::fromUtf8(testCase.shown)) << testCase.siglum;
    }
    EXPECT_EQ((DssScroll{QStringLiteral("4QPs^f"), {}, true, {}}).display(), QStringLiteral("4QPsᶠ"));
}

} // namespace

namespace {

// Unlike the versification maps, a missing file is remembered here, and the read count shows that
// the second load never went back to the source.
TEST_F(ReadingsAssetsTest, RotherhamNotesKeepTheirEmptyValueForTheRun)
{
    EXPECT_TRUE(runTask(RotherhamNotes::load()).isEmpty());
    files.add(RotherhamNotes::kAssetPath, R"({"books":{}})");
    EXPECT_TRUE(runTask(RotherhamNotes::load()).isEmpty());
    EXPECT_EQ(files.readCount(RotherhamNotes::kAssetPath), 1);
}

} // namespace
