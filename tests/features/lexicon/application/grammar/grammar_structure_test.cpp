/*
 * Checks how JSON of sentence structure becomes records by book and verse, and how the store
 * shares one load among its callers. Parsing has two outcomes for bad data: some records are
 * passed over alone, while others empty the whole result, and the first two tests draw that line.
 * The store test then follows one store through a miss, a pack change, a shared load and a second
 * change, so its steps depend on their order.
 */
#include "features/lexicon/application/grammar/grammar_structure.h"

#include "services/assets/asset_source.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

GrammarStructureMap structureOf(const char *json)
{
    return parseGrammarStructure(QByteArray(json));
}

VerseStructure structureVerse(const char *verseJson)
{
    // The joined string is a temporary that lasts to the end of this statement, which is enough
    // because structureOf copies the text into a QByteArray.
    const GrammarStructureMap books = structureOf((std::string(R"({"books": {"john": {"1:1": )") + verseJson + "}}}").c_str());
    // Both lookups fall back to an empty value, so an asset that was rejected whole looks here
    // like a verse without records.
    return books.value("john").value("1:1");
}

// A listener for asset-pack changes that the test fires itself.
struct StructurePackChanges
{
    std::function<void()> callback;

    GrammarAssetDeps deps(const AssetSource *assets)
    {
        return GrammarAssetDeps{assets, [this](std::function<void()> listener) {
                                    callback = std::move(listener);
                                    return QMetaObject::Connection();
                                }};
    }
};

// Read counts are kept by path, so this has to equal the path the store asks for.
const QString kStructurePath = QStringLiteral("assets/lexicons/grammar_structure.json");

} // namespace

TEST(GrammarStructure, ReadsEveryRecordKindInAssetOrder)
{
    const VerseStructure verse = structureVerse(R"({
        "p": [[12, 3, 16, 15, "ἠγάπησεν", "loved"], [12, 3, 17, 20], [7, 1, 1, 9, 5], [1, 2, 3]],
        "k": [[12, 15, "ignored"], [7]],
        "c": [[4, [2, "x", 3], [5, 6], "S-V-P"], [4, "nope", [1], null], [4, [1]]],
        "n": [[8, [6, 7]], [9]],
        "z": [[[1], [2, 3], "S-P"], [[1], [2], "P-S"], [[1], [2], null]],
        "f": [[3, [1, 2], "s"], ["x", [1], "o"], [4, [1], 7], [5, [2]]],
        "o": [[2, [3], 3], [2, [3], "x"], [2, [3], 4]],
        "q": "unknown keys are passed over"})");
    // Three of the four rows remain: [1, 2, 3] is too short to be a link and is passed over alone.
    ASSERT_EQ(verse.participleLinks.size(), 3);
    // The entry [12, 15] under "k" sets the last field, because this link runs from word 12 to
    // word 15. The next link also starts at 12 but ends at 20, so it stays false.
    EXPECT_EQ(verse.participleLinks.at(0), (ParticipleLink{12, 3, 16, 15, QString::fromUtf8("ἠγάπησεν"), "loved", true}));
    // Confirmed by hand by participle and main verb, whatever the verse.
    EXPECT_EQ(verse.participleLinks.at(1), (ParticipleLink{12, 3, 17, 20, "", "", false}));
    // A number where text is expected is kept as its digits, and a missing gloss becomes empty
    // text.
    EXPECT_EQ(verse.participleLinks.at(2).mainForm, "5");
    EXPECT_EQ(verse.participleLinks.at(2).mainGloss, "");
    // The "x" is left out of its list, "nope" in place of a list gives an empty one, and the
    // record with only one list is dropped.
    EXPECT_EQ(verse.copulaClauses, (QList<CopulaClause>{{4, {2, 3}, {5, 6}}, {4, {}, {1}}}));
    EXPECT_EQ(verse.neuterPluralSubjects, (QList<NeuterPluralSubject>{{8, {6, 7}}}));
    // Only "S-P" sets the flag; "P-S" and null both leave it false.
    EXPECT_EQ(verse.nominalClauses, (QList<NominalClause>{{{1}, {2, 3}, true}, {{1}, {2}, false}, {{1}, {2}, false}}));
    // A record that starts with text or lacks its third value is dropped here, while the number 7
    // becomes "7".
    EXPECT_EQ(verse.frontedPhrases, (QList<FrontedPhrase>{{3, {1, 2}, "s"}, {4, {1}, "7"}}));
    // A record keeps the first and third values, so [2, [3], 4] becomes 2 and 4. The one with "x"
    // in third place is dropped.
    EXPECT_EQ(verse.cognateObjects, (QList<CognateObject>{{2, 3}, {2, 4}}));

    EXPECT_EQ(structureVerse("{}"), VerseStructure{});
}

TEST(GrammarStructure, ABrokenAssetIsEmptyWhole)
{
    const GrammarStructureMap books
        = structureOf(R"({"books": {"john": {"3:16": {"n": [[1, [2]]]}, "3:17": "no verse", "3:18": {}}, "acts": [], "mark": {}}})");
    // An array in place of a book is skipped, but an empty book still has its key. Likewise john
    // keeps 3:18, which is empty, and loses 3:17, which is text.
    EXPECT_EQ(books.keys().size(), 2);
    EXPECT_EQ(books.value("john").size(), 2);
    EXPECT_TRUE(books.value("mark").isEmpty());

    // One wrong value can cost all the data: in the text with two verses, 1:1 is well formed, yet
    // the "x" that opens the clause in 1:2 leaves nothing of either.
    const char *broken[] = {
        "",
        "[]",
        "not json",
        R"({"books": []})",
        R"({"chapters": {}})",
        R"({"books": {"john": {"1:1": {"n": [[1, [2]]]}, "1:2": {"c": [["x", [1], [2], "S-P"]]}}}})",
        R"({"books": {"john": {"1:1": {"p": [[1, 2, 3, 4.5]]}}}})",
        R"({"books": {"john": {"1:1": {"n": [["1", [2]]]}}}})",
        R"({"books": {"john": {"1:1": {"z": {"not": "a list"}}}}})",
    };
    for (const char *json : broken) {
        EXPECT_TRUE(structureOf(json).isEmpty()) << json;
    }
}

TEST(GrammarStructureStore, OneLoadForAllCallersAndAnotherReadAfterAPackChange)
{
    FakeAssetSource assets;
    StructurePackChanges changes;
    GrammarStructureStore store(changes.deps(&assets));

    // Nothing on the device yet: none, and the empty data is kept until the packs change.
    EXPECT_EQ(TestSupport::runTask(store.forVerse("john", 3, 16)), std::nullopt);
    EXPECT_FALSE(TestSupport::runTask(store.onDevice()));
    const int missed = assets.readCount(kStructurePath);
    EXPECT_EQ(missed, 1);

    assets.add(kStructurePath, R"({"books": {"john": {"3:16": {"n": [[4, [2, 3]]]}}}})");
    EXPECT_FALSE(TestSupport::runTask(store.onDevice()));
    EXPECT_EQ(assets.readCount(kStructurePath), missed);

    changes.callback();
    // Two requests before the load has finished share it.
    auto first = store.forVerse("john", 3, 16);
    auto second = store.forVerse("john", 3, 17);
    const std::optional<VerseStructure> found = TestSupport::runTask(std::move(first));
    // The verse is absent from the loaded data, so the shared load succeeds while this caller
    // still gets nothing.
    EXPECT_EQ(TestSupport::runTask(std::move(second)), std::nullopt);
    EXPECT_EQ(assets.readCount(kStructurePath), missed + 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->neuterPluralSubjects, (QList<NeuterPluralSubject>{{4, {2, 3}}}));
    EXPECT_TRUE(TestSupport::runTask(store.onDevice()));
    EXPECT_EQ(TestSupport::runTask(store.forVerse("mark", 3, 16)), std::nullopt);
    // Structure of the New Testament says nothing of a Hebrew verse.
    EXPECT_TRUE(TestSupport::runTask(store.onDeviceFor("mark")));
    EXPECT_FALSE(TestSupport::runTask(store.onDeviceFor("genesis")));

    // Data with content stays for the process.
    changes.callback();
    EXPECT_TRUE(TestSupport::runTask(store.onDevice()));
    EXPECT_EQ(assets.readCount(kStructurePath), missed + 1);
}
