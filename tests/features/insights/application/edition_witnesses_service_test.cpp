// The witness comparison over fake editions: the editions each testament compares, the base
// edition of a reader's translation, each verse's state (the base, agreement, lack, presence
// only, an unreadable chapter or verse, the versification), the Qere and scrolls rows, the
// translators' notes against the Masoretic text, offline reach, and the shared comparison.

#include "features/insights/application/edition_witnesses_service.h"
#include "features/insights/application/insights_providers.h"

#include "services/assets/asset_source.h"
#include "services/bible/bsb_text_basis.h"
#include "services/connectivity/connectivity_service.h"
#include "utils/errors.h"

#include "scripted_bible_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The scripted editions, counting each chapter read.
class CountingWitnessText final : public BibleTextSource
{
public:
    // Chapters keyed "edition:book:chapter", for example "wlc:genesis:1"; a key that was not set
    // is how a test makes an edition unreadable.
    ScriptedBibleText scripted;
    QHash<QString, int> reads;

    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &id) const override { return scripted.getBibleIndex(id); }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId) override
    {
        // Counted before the scripted read, so a chapter that cannot be read counts as well, and a
        // missing entry in reads proves that the chapter was not asked for here.
        ++reads[translationId + ':' + bookId + ':' + QString::number(chapter)];
        return scripted.getChapterVerses(bookId, chapter, translationId);
    }
    // With no text to give at once, callers are left with getChapterVerses, the one route that
    // counts.
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }

    // Replaces the whole chapter under the key. The verse numbers are taken as given and may leave
    // gaps, which the versification test relies on.
    void set(const QString &key, QList<std::pair<int, QString>> verses)
    {
        QList<BibleVerseData> data;
        for (const auto &[number, text] : verses) {
            data.append(BibleVerseData{number, text, std::nullopt});
        }
        scripted.chapters.insert(key, data);
    }
};

// The closures in deps hold this fixture's address, and deps.text points at its member, so a
// fixture must stay where it was built and outlive any service made from its deps. The tests
// declare it before the service for that reason.
struct WitnessFixture
{
    WitnessFixture()
    {
        deps.text = &text;
        // Each closure reads the member when it is called, so a test may set the network, the maps
        // or the notes after construction, as long as it does so before the comparison that needs
        // them.
        deps.networkType = [this] { return network; };
        deps.isDownloaded = [this](QString id) -> Task<bool> { co_return downloaded.contains(id); };
        deps.readings = [this](QString) -> Task<BookReadings> { co_return readings; };
        deps.hebrewMap = [this]() -> Task<OtVersification> { co_return hebrew; };
        deps.greekMap = [this]() -> Task<LxxVersification> { co_return greek; };
        deps.coverage = [this]() -> Task<DssCoverage> { co_return coverage; };
        deps.textBasisNotes = [this]() -> Task<QList<BsbTextBasis>> { co_return notes; };
    }

    CountingWitnessText text;
    NetworkType network = NetworkType::wifi;
    QSet<QString> downloaded;
    BookReadings readings;
    OtVersification hebrew;
    LxxVersification greek;
    DssCoverage coverage;
    QList<BsbTextBasis> notes;
    EditionWitnessesDeps deps;
};

// Keeps the order of the rows, so comparing the result checks the order as well as the membership.
QStringList witnessRowIds(const EditionWitnesses &witnesses)
{
    QStringList ids;
    for (const EditionWitness &row : witnesses.rows) {
        ids << row.id;
    }
    return ids;
}

// Returns a reference into the given comparison, so the comparison has to be a named value that is
// still alive; a reference kept from a temporary would dangle.
const EditionWitness &witnessRow(const EditionWitnesses &witnesses, const char *id)
{
    for (const EditionWitness &row : witnesses.rows) {
        if (row.id == QLatin1String(id)) {
            return row;
        }
    }
    // An id without a row yields an empty row, so a missing edition fails the expectation that
    // reads it and does not crash the test.
    static const EditionWitness none;
    return none;
}

using W = WitnessReading;

TEST(EditionWitnessesService, ComparesTheHebrewEditionsVerseByVerseWithTheQereAndScrollRows)
{
    WitnessFixture f;
    // KJV 1:3 is the codex's 1:4 in the Hebrew editions.
    f.hebrew = OtVersification::parse(QStringLiteral(R"({"genesis":{"1:3":[1,4]}})"));
    // The null takes 1:3 out of the Greek altogether, which makes the swete row absent there.
    // Listing 1:2 as unreliable makes that verse unavailable even though the swete text set below
    // does have a verse 2.
    f.greek = LxxVersification::parse(QStringLiteral(R"({"books":{"genesis":{"1:3":null}},"unreliable":{"genesis":["1:2"]}})"));
    // The only unit stands at 1:2 and has the Qere against the Ketiv, so the Qere row differs at
    // 1:2 and agrees at 1:1 and 1:3.
    f.readings = BookReadings::parse(
        QStringLiteral(R"({"source":"oshb","units":{"1":{"2":[{"base":"a","with":["Qere"],"alt":[{"text":"b","with":["Ketiv"]}]}]}}})"));
    // A range is the chapter, the first verse and the last: [1,1,1] covers 1:1 and [1,3,3] covers
    // 1:3. The entry of the quotation kind does not make 1:3 extant, but its siglum is still shown
    // as that verse's text.
    f.coverage = DssCoverage::parse(QStringLiteral(R"({"books":{"genesis":[
        {"siglum":"4QGen^b","ranges":[[1,1,1]]},{"siglum":"4QPhyl","kind":"quotation","ranges":[[1,3,3]]}]}})"));
    // The note at 1:1 follows the LXX, which turns the swete row to differs there; the note at 1:2
    // names the DSS and does the same for the scrolls row. Verse 3 has no note, hence the count of
    // 2 below.
    f.notes = {BsbTextBasis::parse(QStringLiteral(R"({"books":{"genesis":{"1":{
        "1":[{"kind":"departs","follows":"LXX","note":"LXX; MT lacks"}],
        "2":[{"kind":"variant","note":"DSS reads otherwise"}]}}}})"))};
    // There is no verse 3 here: the reader's 1:3 has to be looked up as 4 through the map, or the
    // base itself would have no text for it.
    f.text.set(QStringLiteral("wlc:genesis:1"),
        {{1, QStringLiteral("בְּרֵאשִׁית בָּרָא אֱלֹהִים")}, {2, QStringLiteral("וְהָאָרֶץ הָיְתָה תֹהוּ")}, {4, QStringLiteral("וַיַּרְא אֱלֹהִים")}});
    // Verse 3 is a decoy. The reader's 1:3 maps to 4, which this edition lacks, so the row must be
    // absent with an empty text; a lookup by the reader's own number would find these words
    // instead.
    f.text.set(QStringLiteral("miqra:genesis:1"),
        {{1, QStringLiteral("בראשית ברא אלהים")}, {2, QStringLiteral("וְהָאָרֶץ הָיְתָה בֹהוּ")}, {3, QStringLiteral("not the place")}});
    f.text.set(QStringLiteral("swete:genesis:1"), {{1, QStringLiteral("εν αρχη εποιησεν")}, {2, QStringLiteral("η δε γη")}});
    // Verse 2 is only blanks and must count as absent, while verse 4 answers for the reader's 1:3.
    f.text.set(
        QStringLiteral("onkelos:genesis:1"), {{1, QStringLiteral("בקדמין ברא")}, {2, QStringLiteral("  ")}, {4, QStringLiteral("וחזא")}});
    EditionWitnessesService service(f.deps);

    const EditionWitnesses witnesses = runTask(service.compare(QStringLiteral("genesis"), 1, QStringLiteral("esv"), {1, 2, 3}));
    EXPECT_EQ(witnesses.baseEdition, QStringLiteral("wlc"));
    EXPECT_EQ(witnessRowIds(witnesses), (QStringList{"wlc", "miqra", "aleppo", "swete", "onkelos", "targum-jonathan", "qere", "dss"}));
    // States are listed for the reader's verses 1, 2 and 3. An edition with no scripted chapter is
    // unavailable throughout, whereas absent means that the edition could be consulted and does
    // not have the verse.
    const struct
    {
        const char *id;
        QList<W> states;
    } expected[] = {
        {"wlc", {W::agrees, W::agrees, W::agrees}},
        // Unpointed but the same words; one word of three changed; the codex's 1:4 is missing.
        {"miqra", {W::agrees, W::differs, W::absent}},
        {"aleppo", {W::unavailable, W::unavailable, W::unavailable}},
        // Noted against the Masoretic text; unreliable; no Greek counterpart.
        {"swete", {W::differs, W::unavailable, W::absent}},
        {"onkelos", {W::present, W::absent, W::present}},
        {"targum-jonathan", {W::unavailable, W::unavailable, W::unavailable}},
        {"qere", {W::agrees, W::differs, W::agrees}},
        // A copy preserves 1:1; the notes put a scroll against the text at 1:2; only a
        // quotation has 1:3.
        {"dss", {W::present, W::differs, W::notExtant}},
    };
    for (const auto &row : expected) {
        const EditionWitness &witness = witnessRow(witnesses, row.id);
        EXPECT_EQ((QList<W>{witness.readingOf(1), witness.readingOf(2), witness.readingOf(3)}), row.states) << row.id;
    }
    // Texts are keyed by the reader's verse number, so 3 gives the words that the codex numbers
    // 1:4.
    EXPECT_EQ(witnessRow(witnesses, "wlc").texts.value(3), QStringLiteral("וַיַּרְא אֱלֹהִים"));
    EXPECT_EQ(witnessRow(witnesses, "miqra").texts.value(3), QString());
    EXPECT_EQ(witnessRow(witnesses, "dss").texts.value(3), QStringLiteral("4QPhyl"));
    EXPECT_EQ(witnessRow(witnesses, "dss").texts.value(1), QStringLiteral("4QGenᵇ"));
    EXPECT_TRUE(witnessRow(witnesses, "dss").isSynthetic);
    // A presence-only row is not compared word for word with the Hebrew; its differs at 1:1 comes
    // from the translators' note alone.
    EXPECT_TRUE(witnessRow(witnesses, "swete").presenceOnly);
    EXPECT_EQ(witnessRow(witnesses, "qere").name, QStringLiteral("Masoretic Qere (margin)"));
    EXPECT_EQ(witnessRow(witnesses, "wlc").abbreviation, QStringLiteral("WLC"));
    EXPECT_EQ(witnessRow(witnesses, "targum-jonathan").abbreviation, QStringLiteral("TGJ"));
    // No row differs at verse 3. It is contested because editions lack it, so absence counts as
    // well as a different reading.
    EXPECT_EQ(witnesses.contestedVerses(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(witnesses.textBasis.count(), 2);
    // Each chapter of an edition is read once, the codex's renumbered verse included.
    EXPECT_EQ(f.text.reads.value(QStringLiteral("wlc:genesis:1")), 1);

    // Without a Septuagint map there is no Greek row; without readings no Qere row, and a
    // book the scroll index does not list gets no scrolls row.
    WitnessFixture bare;
    EditionWitnessesService plain(bare.deps);
    EXPECT_EQ(witnessRowIds(runTask(plain.compare(QStringLiteral("ruth"), 1, QStringLiteral("esv"), {1}))),
        (QStringList{"wlc", "miqra", "aleppo", "onkelos", "targum-jonathan"}));
}

TEST(EditionWitnessesService, TheNewTestamentComparesWithTheReceivedTextForKingJamesReaders)
{
    WitnessFixture f;
    f.text.set(QStringLiteral("tr:john:1"), {{1, QStringLiteral("εν αρχη ην ο λογος")}});
    // Accents, breathings, the capital and the final comma are all that set this apart from the tr
    // line, and the row must still agree. The byz line changes one word and must differ.
    f.text.set(QStringLiteral("sblgnt:john:1"), {{1, QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος,")}});
    f.text.set(QStringLiteral("byz:john:1"), {{1, QStringLiteral("εν αρχη ην ο θεος")}});
    EditionWitnessesService service(f.deps);

    const EditionWitnesses kjv = runTask(service.compare(QStringLiteral("john"), 1, QStringLiteral("kjv"), {1}));
    EXPECT_EQ(kjv.baseEdition, QStringLiteral("tr"));
    // The rows keep a fixed order with the base in its place among them; here the base, tr, comes
    // last.
    EXPECT_EQ(witnessRowIds(kjv), (QStringList{"sblgnt", "srgnt", "gnt1904", "wh", "tisch", "byz", "tr"}));
    EXPECT_EQ(witnessRow(kjv, "sblgnt").readingOf(1), W::agrees);
    EXPECT_EQ(witnessRow(kjv, "byz").readingOf(1), W::differs);
    EXPECT_EQ(witnessRow(kjv, "wh").readingOf(1), W::unavailable);
    EXPECT_TRUE(kjv.textBasis.isEmpty());

    // Geneva readers share the King James comparison; ESV readers compare with the SBLGNT.
    const int reads = f.text.reads.value(QStringLiteral("tr:john:1"));
    // Asks again with another translation that has the same base. The unchanged read count shows
    // that the finished comparison is reused and not worked out again.
    runTask(service.compare(QStringLiteral("john"), 1, QStringLiteral("geneva"), {1}));
    EXPECT_EQ(f.text.reads.value(QStringLiteral("tr:john:1")), reads);
    EXPECT_EQ(runTask(service.compare(QStringLiteral("john"), 1, QStringLiteral("esv"), {1})).baseEdition, QStringLiteral("sblgnt"));
    // A book id that is not known is handled like a New Testament book, so this reader still gets
    // tr. For an Old Testament book the base is the codex even for a kjv reader.
    EXPECT_EQ(EditionWitnessesService::baseEditionFor(QStringLiteral("not-a-book"), QStringLiteral("nkjv")), QStringLiteral("tr"));
    EXPECT_EQ(EditionWitnessesService::baseEditionFor(QStringLiteral("psalms"), QStringLiteral("kjv")), QStringLiteral("wlc"));
}

TEST(EditionWitnessesService, OfflineOnlyDownloadedEditionsAreReadAndTheOthersStayListed)
{
    WitnessFixture f;
    f.network = NetworkType::offline;
    f.downloaded = {QStringLiteral("wlc")};
    f.text.set(QStringLiteral("wlc:ruth:3"), {{5, QStringLiteral("וַתֹּאמֶר אֵלֶיהָ")}});
    // The same words as wlc, so only the download state can explain why this row ends up
    // unavailable.
    f.text.set(QStringLiteral("miqra:ruth:3"), {{5, QStringLiteral("וַתֹּאמֶר אֵלֶיהָ")}});
    EditionWitnessesService service(f.deps);
    const EditionWitnesses witnesses = runTask(service.compare(QStringLiteral("ruth"), 3, QStringLiteral("kjv"), {5}));
    EXPECT_EQ(witnessRowIds(witnesses), (QStringList{"wlc", "miqra", "aleppo", "onkelos", "targum-jonathan"}));
    EXPECT_EQ(witnessRow(witnesses, "wlc").readingOf(5), W::agrees);
    EXPECT_EQ(witnessRow(witnesses, "miqra").readingOf(5), W::unavailable);
    // The edition is ruled out before its text is requested: offline, no read is even attempted.
    EXPECT_FALSE(f.text.reads.contains(QStringLiteral("miqra:ruth:3")));
    EXPECT_EQ(runTask(service.reachableEditions({QStringLiteral("miqra"), QStringLiteral("wlc")})), QSet<QString>{QStringLiteral("wlc")});

    // Four parts joined by bars, with the verses joined by commas inside the third. The provider
    // test below depends on this layout when it breaks keys.
    EXPECT_EQ(witnessesKey(QStringLiteral("genesis"), 1, {1, 2, 3}, QStringLiteral("kjv")), QStringLiteral("genesis|1|1,2,3|kjv"));
}

TEST(EditionWitnessesService, TheProviderReadsItsKeyAndRefusesOneThatDoesNotParse)
{
    WitnessFixture f;
    f.text.set(QStringLiteral("wlc:ruth:3"), {{5, QStringLiteral("וַתֹּאמֶר")}});
    EditionWitnessesService service(f.deps);
    FakeAssetSource assets;
    // The canon and the providers are given plain pointers, so the assets, canon and service are
    // declared ahead of the providers and are destroyed after them.
    BibleCanon canon{BibleCanon::Deps{&assets}};
    InsightsProvidersDeps deps;
    deps.canon = &canon;
    deps.text = &f.text;
    deps.witnesses = &service;
    InsightsProviders providers(std::move(deps));

    const QString key = witnessesKey(QStringLiteral("ruth"), 3, {5}, QStringLiteral("kjv"));
    const SharedFuture<EditionWitnesses> asked = providers.editionWitnessesProvider(key);
    // The value may settle later than the call, so it is awaited before being read; the assertion
    // stops the test if it does not arrive.
    ASSERT_TRUE(TestSupport::waitFor([&] { return asked.isReady(); }));
    const EditionWitnesses witnesses = TestSupport::resultOf(asked);
    EXPECT_EQ(witnesses.verses, QList<int>{5});
    EXPECT_EQ(witnessRow(witnesses, "wlc").readingOf(5), W::agrees);
    // In turn: an empty verse list, a chapter that is no number, one bad verse among good ones,
    // and three parts where four are needed.
    for (const char *bad : {"genesis|1||kjv", "genesis|x|1|kjv", "genesis|1|1,a|kjv", "genesis|1|1"}) {
        const SharedFuture<EditionWitnesses> failed = providers.editionWitnessesProvider(QString::fromLatin1(bad));
        ASSERT_TRUE(TestSupport::waitFor([&] { return failed.isReady(); })) << bad;
        EXPECT_TRUE(failed.hasError()) << bad;
        // That there is an error was checked just above; this step checks its type, since reading
        // the result rethrows the stored error.
        try {
            TestSupport::resultOf(failed);
        } catch (const FormatError &) {
        } catch (...) {
            ADD_FAILURE() << "not a format error: " << bad;
        }
    }
}

} // namespace

namespace {

TEST(ApparatusWitnessProfile, NamesTheSiglaTheApparatusUsesAndTheirEditionRows)
{
    const struct
    {
        const char *siglum;
        const char *name;
        // Empty for a siglum that has a name but no row in the comparison to point to, such as
        // NA28 or the Ketiv.
        std::optional<QString> editionId;
    } cases[] = {
        {"SBL", "SBL Greek New Testament", QStringLiteral("sblgnt")},
        {"RP", "Robinson–Pierpont Byzantine Textform", QStringLiteral("byz")},
        {"NA28", "Nestle–Aland, 28th edition", std::nullopt},
        {"Qere", "Qere", QStringLiteral("qere")},
        {"Ketiv", "Ketiv", std::nullopt},
        {"Leningrad", "Leningrad Codex", QStringLiteral("wlc")},
    };
    for (const auto &testCase : cases) {
        const std::optional<ApparatusWitnessProfile> profile = apparatusWitnessProfile(QString::fromLatin1(testCase.siglum));
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(profile) << testCase.siglum;
        EXPECT_EQ(profile->name, QString::fromUtf8(testCase.name)) << testCase.siglum;
        EXPECT_EQ(profile->editionId, testCase.editionId) << testCase.siglum;
    }
    // Sigla are matched with their case, so "sbl" is not "SBL", and an unlisted siglum gives no
    // profile at all.
    EXPECT_EQ(apparatusWitnessProfile(QStringLiteral("sbl")), std::nullopt);
    EXPECT_EQ(apparatusWitnessProfile(QStringLiteral("Dead Sea ms")), std::nullopt);
}

} // namespace
