// An analysis kept as an embed block of a study note: written in its stored key order,
// read back equal, and read leniently from notes other devices wrote.

#include "features/study/application/analysis/analysis_orbit_map.h"
#include "features/study/application/analysis/stored_analysis.h"

#include <gtest/gtest.h>

namespace {

// Location parts that are left out stay nullopt rather than 0 or an empty string, so a passage
// without a location can be told from one with a location when it is written or compared.
AnalysisPassageInput storedInput(const QString &ref, const QString &text, const QString &type = {},
    std::optional<QString> bookId = std::nullopt, std::optional<int> chapter = std::nullopt, std::optional<int> verse = std::nullopt)
{
    return AnalysisPassageInput{ref, text, type, std::move(bookId), chapter, verse};
}

// The block as a note stores it and as another device reads it back.
NoteBlock storedThroughNote(const NoteBlock &block)
{
    // The block goes through the encoding of a whole document, not just its own, so anything the
    // note format loses shows up in the comparison. The plain text block in front puts the embed
    // at index 1.
    NoteDocument document;
    document.blocks = {NoteBlock::plainText(QStringLiteral("My notes")), block};
    return NoteDocument::decode(document.encode()).blocks.at(1);
}

// Wraps any JSON as an analysis embed without going through toBlock, so that fromBlock can be
// given shapes toBlock would not write.
NoteBlock storedAnalysisBlock(const Json &ref)
{
    return NoteBlock::embed(NoteEmbedSource::analysis, ref, QStringLiteral("label"), QString());
}

// The literal sense has 70 percent in the senses list but 80 under the tradition. The two differ
// on purpose for the map check in the last test, which can then tell which number was used.
const char *const kStoredInterpretive
    = R"({"primary_reading":"Literal","senses":[{"key":"literal","label":"Literal","percent":70,"note":"Plain"},
    {"key":"typological","label":"Typological","percent":30,"note":""}],"highlights":[{"text":"so loved","sense":"literal"}],
    "explanation":"God's love.","traditions":{"reformation":{"literal":80,"typological":20}}})";
const char *const kStoredReference = R"({"summary":"Lifted up","dimensions":[{"key":"typology","label":"Typology","percent":70,"note":""},
    {"key":"verbal","label":"Verbal echo","percent":30,"note":""}],"source_highlights":[{"text":"lifted up","dimension":"typology"}],
    "target_highlights":[{"text":"a serpent of brass","dimension":"typology"}]})";
// The refs of a highlight count from 1, so [1] means the first reference passage. The last test
// relies on this when it expects the id "r0".
const char *const kStoredSynthesis = R"({"aggregate":{"summary":"One love","dimensions":[{"key":"theme","percent":60}]},
    "source_highlights":[{"text":"so loved","dimension":"theme","refs":[1]}],
    "references":[{"ref":"Romans 5:8","type":"support","summary":"Love shown","dimensions":[{"key":"theme","percent":60}]}]})";

} // namespace

TEST(StoredAnalysis, EachKindGoesThroughANoteAndReadsBackEqual)
{
    const AnalysisPassageInput john
        = storedInput(QStringLiteral("John 3:16"), QStringLiteral("For God so loved the world"), QString(), QStringLiteral("john"), 3, 16);
    StoredAnalysis interpretive;
    interpretive.kind = StoredAnalysisKind::interpretive;
    interpretive.translation = QStringLiteral("kjv");
    interpretive.source = john;
    interpretive.result = Json::parse(kStoredInterpretive);

    // The three analyses differ in what they leave out: the interpretive one has no references,
    // this one has a single typed and located reference, and only the synthesis sets a mode.
    StoredAnalysis reference;
    reference.kind = StoredAnalysisKind::reference;
    reference.translation = QStringLiteral("bsb");
    reference.source
        = storedInput(QStringLiteral("John 3:14"), QStringLiteral("As Moses lifted up"), QString(), QStringLiteral("john"), 3, 14);
    reference.references = {storedInput(QStringLiteral("Numbers 21:9"), QStringLiteral("Moses made a serpent"), QStringLiteral("Quotation"),
        QStringLiteral("numbers"), 21, 9)};
    reference.result = Json::parse(kStoredReference);

    StoredAnalysis synthesis;
    synthesis.kind = StoredAnalysisKind::synthesis;
    synthesis.translation = QStringLiteral("kjv");
    synthesis.source = john;
    // The three references cover a type without a location, a location without a type, and a bare
    // ref with empty text. The exact JSON further down shows which keys each of them writes.
    synthesis.references = {storedInput(QStringLiteral("Romans 5:8"), QStringLiteral("But God commendeth"), QStringLiteral("Support")),
        storedInput(QStringLiteral("1 John 4:9"), QStringLiteral("In this was manifested"), QString(), QStringLiteral("1-john"), 4, 9),
        storedInput(QStringLiteral("Ephesians 2:4"), QString())};
    synthesis.result = Json::parse(kStoredSynthesis);
    synthesis.mode = QStringLiteral("deep");

    for (const StoredAnalysis &analysis : {interpretive, reference, synthesis}) {
        // Label and snapshot belong to the block and not to the analysis, so they are checked on
        // the block itself; the equality of the analyses says nothing about them.
        const NoteBlock block = analysis.toBlock(QStringLiteral("Label"), QStringLiteral("Snapshot"));
        const NoteBlock read = storedThroughNote(block);
        EXPECT_EQ(read.label, QStringLiteral("Label"));
        EXPECT_EQ(read.snapshot, QStringLiteral("Snapshot"));
        const std::optional<StoredAnalysis> back = StoredAnalysis::fromBlock(read);
        // The assertion has to stop the test here, because the next line dereferences the
        // optional.
        ASSERT_TRUE(back) << qPrintable(storedAnalysisKindName(analysis.kind));
        EXPECT_EQ(*back, analysis) << qPrintable(storedAnalysisKindName(analysis.kind));
    }

    // The stored order of the keys, the location twice as the single first verse.
    EXPECT_EQ(qs(synthesis.toBlock(QStringLiteral("L"), QString()).ref.dump()),
        QStringLiteral(
            R"({"kind":"synthesis","v":1,"translation":"kjv","bookId":"john","chapter":3,"verseStart":16,"verseEnd":16,)"
            R"("translationId":"kjv","mode":"deep","source":{"ref":"John 3:16","text":"For God so loved the world","bookId":"john",)"
            R"("chapter":3,"verse":16},"references":[{"ref":"Romans 5:8","text":"But God commendeth","type":"Support"},)"
            R"({"ref":"1 John 4:9","text":"In this was manifested","bookId":"1-john","chapter":4,"verse":9},)"
            R"({"ref":"Ephesians 2:4","text":""}],"result":)")
            + qs(synthesis.result.dump()) + QLatin1Char('}'));

    // A range analysed from its first verse; a source without location writes none of it.
    StoredAnalysis range = interpretive;
    // Only the display reference is changed to 16-18; source.verse is still 16. Both ends come out
    // as 16, so the range in the text is not parsed for the stored location.
    range.source.ref = QStringLiteral("John 3:16-18");
    const Json rangeRef = range.toBlock({}, {}).ref;
    EXPECT_EQ(rangeRef.at("verseStart"), 16);
    EXPECT_EQ(rangeRef.at("verseEnd"), 16);
    StoredAnalysis nowhere = interpretive;
    // The mode is absent because the copied interpretive analysis never set one; the four location
    // keys are absent because the new source has no location. The translation is still written,
    // and references appears as an empty array instead of being left out.
    nowhere.source = storedInput(QStringLiteral("Somewhere"), QStringLiteral("text"));
    const Json nowhereRef = nowhere.toBlock({}, {}).ref;
    for (const char *key : {"bookId", "chapter", "verseStart", "verseEnd", "mode"}) {
        EXPECT_FALSE(nowhereRef.contains(key)) << key;
    }
    EXPECT_EQ(nowhereRef.at("translationId"), "kjv");
    EXPECT_EQ(nowhereRef.at("references"), Json::array());
}

TEST(StoredAnalysis, BlocksOfOtherShapesAreOrdinaryEmbedsAndWrongTypesReadLeniently)
{
    // A source that is good enough on its own, so the cases below that use it fail for the one
    // thing their name says.
    const Json source = Json{{"ref", "John 3:16"}, {"text", "For God"}};
    // To count as an analysis, a block must be an analysis embed whose kind is one of the exact
    // lower-case names and whose source and result are both objects. The embeds below each break
    // one of these conditions, and fromBlock must then return nothing instead of throwing.
    const struct
    {
        const char *what;
        NoteBlock block;
    } notAnalyses[] = {
        {"capital kind", storedAnalysisBlock(Json{{"kind", "Reference"}, {"source", source}, {"result", Json::object()}})},
        {"numeric kind", storedAnalysisBlock(Json{{"kind", 1}, {"source", source}, {"result", Json::object()}})},
        {"no result", storedAnalysisBlock(Json{{"kind", "reference"}, {"source", source}})},
        {"result a list", storedAnalysisBlock(Json{{"kind", "reference"}, {"source", source}, {"result", Json::array()}})},
        {"source text", storedAnalysisBlock(Json{{"kind", "reference"}, {"source", "John"}, {"result", Json::object()}})},
        {"a Bible embed",
            NoteBlock::embed(
                NoteEmbedSource::bible, Json{{"kind", "reference"}, {"source", source}, {"result", Json::object()}}, QString(), QString())},
        {"a text block", NoteBlock::plainText(QStringLiteral(R"({"kind":"reference"})"))},
    };
    for (const auto &[what, block] : notAnalyses) {
        EXPECT_FALSE(StoredAnalysis::fromBlock(block)) << what;
    }

    // Kind, source and result have the right shape here, so the block is accepted and the other
    // fields fall back one by one. The bookId and verseStart at the top level have no effect: the
    // location is read from the source object.
    const std::optional<StoredAnalysis> odd = StoredAnalysis::fromBlock(storedAnalysisBlock(Json::parse(R"({"kind":"synthesis",
        "translation":7,"mode":["deep"],"bookId":"ignored","verseStart":99,
        "source":{"ref":3,"text":null,"type":false,"bookId":12,"chapter":"3","verse":16.9},
        "references":[5,{"ref":"Romans 5:8","chapter":1e30},"x",{"ref":"1 John 4:9","chapter":4.0}],"result":{}})")));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->translation, QString());
    EXPECT_EQ(odd->mode, QString());
    // The number, null and false become empty strings. The numeric bookId and the chapter given as
    // the string "3" become nullopt, not converted values, while 16.9 is a number and is cut to
    // 16.
    EXPECT_EQ(odd->source, storedInput(QString(), QString(), QString(), std::nullopt, std::nullopt, 16));
    // The entries 5 and "x" are not objects and are dropped, so four entries give two passages. A
    // chapter of 1e30 does not fit an int and is treated as absent; 4.0 reads as 4.
    EXPECT_EQ(odd->references,
        (QList<AnalysisPassageInput>{storedInput(QStringLiteral("Romans 5:8"), QString()),
            storedInput(QStringLiteral("1 John 4:9"), QString(), QString(), std::nullopt, 4)}));
    // A references value that is not a list costs only the references. A source or result of the
    // wrong type, as in the table above, costs the whole block.
    const std::optional<StoredAnalysis> noList = StoredAnalysis::fromBlock(
        storedAnalysisBlock(Json{{"kind", "reference"}, {"source", source}, {"references", "Romans"}, {"result", Json::object()}}));
    ASSERT_TRUE(noList);
    EXPECT_TRUE(noList->references.isEmpty());
}

TEST(StoredAnalysis, NotesListTheirAnalysesAndEachReadsItsResultAndWordMap)
{
    // Empty, blank and plain-text notes must give an empty list, since a note's stored text need
    // not be an encoded document.
    EXPECT_TRUE(StoredAnalysis::inNote(QString()).isEmpty());
    EXPECT_TRUE(StoredAnalysis::inNote(QStringLiteral("  \n")).isEmpty());
    EXPECT_TRUE(StoredAnalysis::inNote(QStringLiteral("Plain words from an older note")).isEmpty());

    // The kind is not set here, so these checks also depend on a new StoredAnalysis being
    // interpretive by default.
    StoredAnalysis interpretive;
    interpretive.source = storedInput(QStringLiteral("John 3:16"), QStringLiteral("For God so loved the world"));
    interpretive.result = Json::parse(kStoredInterpretive);
    StoredAnalysis reference;
    reference.kind = StoredAnalysisKind::reference;
    reference.source = storedInput(QStringLiteral("John 3:14"), QStringLiteral("As Moses lifted up"));
    reference.references = {storedInput(QStringLiteral("Numbers 21:9"), QStringLiteral("a serpent of brass"))};
    reference.result = Json::parse(kStoredReference);
    StoredAnalysis synthesis;
    synthesis.kind = StoredAnalysisKind::synthesis;
    synthesis.source = interpretive.source;
    synthesis.references = {storedInput(QStringLiteral("Romans 5:8"), QStringLiteral("But God commendeth"))};
    synthesis.result = Json::parse(kStoredSynthesis);

    // The text block and the Bible embed sit among the analyses to show that they are skipped
    // without disturbing the order of the rest.
    NoteDocument document;
    document.blocks = {NoteBlock::plainText(QStringLiteral("Intro")), interpretive.toBlock({}, {}),
        NoteBlock::embed(NoteEmbedSource::bible, Json{{"bookId", "john"}}, QStringLiteral("John 3:16"), QString()),
        reference.toBlock({}, {}), synthesis.toBlock({}, {})};
    EXPECT_EQ(StoredAnalysis::inNote(document.encode()), (QList<StoredAnalysis>{interpretive, reference, synthesis}));

    ASSERT_TRUE(interpretive.interpretive());
    EXPECT_EQ(interpretive.interpretive()->senses.size(), 2);
    // Asking for the interpretive reading of another kind gives nothing, even though its result is
    // well formed for that kind.
    EXPECT_FALSE(reference.interpretive());

    const std::optional<AnalysisOrbitSpec> interpretiveMap = interpretive.spec();
    ASSERT_TRUE(interpretiveMap);
    EXPECT_EQ(interpretiveMap->weightNoun, QStringLiteral("reading"));
    // The 80 is the tradition's share for the literal sense, not the 70 in the senses list.
    EXPECT_EQ(interpretiveMap->dimensions.first().percent, 80);
    const std::optional<AnalysisOrbitSpec> referenceMap = reference.spec();
    ASSERT_TRUE(referenceMap);
    // The passages on the map are taken from the references, not from the source passage John
    // 3:14.
    EXPECT_EQ(referenceMap->passages.first().ref, QStringLiteral("Numbers 21:9"));
    const std::optional<AnalysisOrbitSpec> synthesisMap = synthesis.spec();
    ASSERT_TRUE(synthesisMap);
    // The ids on the map count from zero while the stored refs count from one, so refs [1] becomes
    // "r0".
    EXPECT_EQ(synthesisMap->phrases.first().carriedBy, QStringList{QStringLiteral("r0")});

    // What can no longer be drawn has no reading and no map.
    StoredAnalysis noSenses = interpretive;
    noSenses.result = Json{{"senses", Json::array()}};
    StoredAnalysis damaged = interpretive;
    damaged.result = Json{{"explanation", 5}};
    // The result stays intact here. Without a reference passage there is no second end to draw,
    // which is enough to have no map.
    StoredAnalysis noTarget = reference;
    noTarget.references.clear();
    StoredAnalysis noDimensions = synthesis;
    noDimensions.result = Json{{"aggregate", {{"summary", "x"}}}};
    // ReferenceWeight::fromJson throws on a percent given as a string. Here the same damage must
    // end in an empty optional, so that an exception never reaches the caller of spec().
    StoredAnalysis badPercent = reference;
    badPercent.result = Json::parse(R"({"dimensions":[{"key":"typology","percent":"high"}]})");
    for (const StoredAnalysis &analysis : {noSenses, damaged, noTarget, noDimensions, badPercent}) {
        EXPECT_FALSE(analysis.spec()) << analysis.result.dump();
    }
    EXPECT_FALSE(noSenses.interpretive());
    EXPECT_FALSE(damaged.interpretive());
}
