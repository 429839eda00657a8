/*
 * Checks how root families are parsed from JSON, looked up, described in words and loaded from an
 * asset. Parsing yields a list of families and an index from word id to a position in that list,
 * and lookups return pointers into it. A family holds listed members and, apart from them,
 * unlisted ones that hang from the members through chains of parents. The store tests then show
 * which load results are kept and which are read again.
 */
#include "features/lexicon/application/root_families.h"

#include "services/assets/asset_source.h"
#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Derives the other two texts from the lemma ("word" gives "word-t" and "word-g"), so a text taken
// from the wrong field shows in a comparison. The occurrence count is fixed at 1.
RootFamilyMember rootMember(const QString &id, const QString &lemma, qint64 flags = 0, std::optional<QString> parent = std::nullopt)
{
    return RootFamilyMember{id, lemma, lemma + "-t", lemma + "-g", 1, flags, std::move(parent)};
}

// Reduces a chain to its ids, so that one comparison checks both its content and its order.
QStringList rootChainIds(const QList<RootFamilyMember> &chain)
{
    QStringList ids;
    for (const RootFamilyMember &member : chain) {
        ids.append(member.id);
    }
    return ids;
}

} // namespace

TEST(RootFamilies, ParsesFamiliesAndSkipsWhatIsMalformed)
{
    struct ParseCase
    {
        const char *name;
        const char *json;
        // The parsed family's members and the index, or an empty index when both are empty.
        QList<RootFamilyMember> members;
        QHash<QString, qint64> index;
    };
    // A row holds id, lemma, transliteration, gloss, occurrences, flags and an optional parent, so
    // fewer than six values drop it. In the last case the count 12.9 becomes 12, the flags "8"
    // become 0 and the lemma 7 becomes "7". The index is stricter with strings: 1.7 becomes 1, but
    // the entry with "0" is left out.
    const QList<ParseCase> cases{
        {"top value an array", R"([{"families": [], "index": {}}])", {}, {}},
        {"families not an array", R"({"families": {}, "index": {}})", {}, {}},
        {"index not an object", R"({"families": [], "index": []})", {}, {}},
        {"row of five values dropped", R"({"families": [{"m": [["G1", "a", "b", "c", 3]]}], "index": {"G1": 0}})", {}, {{"G1", 0}}},
        {"row of six values has no parent",
         R"({"families": [{"m": [["G1", "a", "b", "c", 3, 4]]}], "index": {"G1": 0}})",
         {RootFamilyMember{"G1", "a", "b", "c", 3, 4, std::nullopt}},
         {{"G1", 0}}},
        {"seventh value empty means no parent",
         R"({"families": [{"m": [["G1", "a", "b", "c", 3, 4, ""], ["G2", "d", "e", "f", 0, 0, "G1"]]}], "index": {}})",
         {RootFamilyMember{"G1", "a", "b", "c", 3, 4, std::nullopt}, RootFamilyMember{"G2", "d", "e", "f", 0, 0, QString("G1")}},
         {}},
        {"counts truncated, strings read as zero, other texts kept as written",
         R"({"families": [{"m": [["G1", 7, "b", "c", 12.9, "8"], "not a row"]}, "no family"], "index": {"G1": 1.7, "G2": "0"}})",
         {RootFamilyMember{"G1", "7", "b", "c", 12, 0, std::nullopt}},
         {{"G1", 1}}},
    };
    for (const ParseCase &c : cases) {
        const RootFamilyIndex parsed = parseRootFamilies(c.json);
        EXPECT_EQ(parsed.index, c.index) << c.name;
        // No members expected and no family parsed: nothing is left to compare. A family whose
        // rows were all dropped goes on, because it still counts as one family, with an empty
        // member list.
        if (c.members.isEmpty() && parsed.families.isEmpty()) {
            continue;
        }
        ASSERT_EQ(parsed.families.size(), 1) << c.name;
        EXPECT_EQ(parsed.families.first().members, c.members) << c.name;
    }
    // Text that does not parse yields the empty index and no error, cut-off JSON included.
    for (const char *broken : {"", "not json", "{\"families\": ["}) {
        EXPECT_TRUE(parseRootFamilies(broken).isEmpty()) << broken;
    }
}

TEST(RootFamilies, LooksUpFamiliesAndMembersById)
{
    // G26 stands in both lists with different lemmas, to show which one a lookup prefers. The
    // index also holds positions that fit no family: with two families, 2 is past the end and -1
    // before the start.
    const RootFamilyIndex parsed = parseRootFamilies(R"({"families": [
        {"r": "G25", "k": " ", "m": [["G26", "ἀγάπη", "agapē", "love", 116, 0, "G25"], ["G25", " ἀγαπάω ", "agapaō", "to love", 143, 0]],
         "u": [["G26", "other", "x", "y", 0, 4]]},
        {"k": " √x ", "m": [], "u": []}],
        "index": {"G25": 0, "G26": 0, "G99": 2, "G98": -1, "G97": 1}})");
    ASSERT_EQ(parsed.families.size(), 2);
    // Compares addresses: the result points into parsed.families and is valid only as long as that
    // list is.
    EXPECT_EQ(parsed.familyFor("G26"), &parsed.families[0]);
    // Ids are matched as written, so the zero-padded form of a known id finds nothing.
    EXPECT_EQ(parsed.familyFor("G0026"), nullptr);
    EXPECT_EQ(parsed.familyFor("G99"), nullptr);
    EXPECT_EQ(parsed.familyFor("G98"), nullptr);
    EXPECT_EQ(parsed.familyFor("G1"), nullptr);

    const RootFamily &love = parsed.families[0];
    // The root is found by its id, not its place: G25 is the second member.
    ASSERT_NE(love.root(), nullptr);
    EXPECT_EQ(love.root()->id, "G25");
    // A blank key falls back to the root word's lemma, trimmed.
    EXPECT_EQ(love.rootLabel(), "ἀγαπάω");
    // The listed member wins over the unlisted one with the same id, whose lemma is "other".
    EXPECT_EQ(love.memberFor("G26")->lemma, "ἀγάπη");
    EXPECT_EQ(love.maxOccurrences(), 143);
    EXPECT_FALSE(love.isHebrew());

    const RootFamily &unused = parsed.families[1];
    // Without a root id there is no root word, but the family still has a label from its key. An
    // empty member list gives zero occurrences and counts as not Hebrew.
    EXPECT_EQ(unused.root(), nullptr);
    EXPECT_EQ(unused.rootLabel(), "√x");
    EXPECT_EQ(unused.maxOccurrences(), 0);
    EXPECT_FALSE(unused.isHebrew());
}

TEST(RootFamilies, ChainsWalkUnlistedNamesUpToTheFamilyAndStopAtALoop)
{
    RootFamily family;
    family.rootId = "H1";
    // H10 hangs from H11, and H11 from the listed H2. H20 and H21 are each other's parent, which
    // would keep a walk without a check going forever.
    family.members = {rootMember("H1", "root"), rootMember("H2", "word", 0, "H1")};
    family.unlisted = {rootMember("H10", "near", RootFamilyMember::kName, "H11"), rootMember("H11", "far", RootFamilyMember::kName, "H2"),
                       rootMember("H20", "loopA", RootFamilyMember::kName, "H21"),
                       rootMember("H21", "loopB", RootFamilyMember::kName, "H20")};
    // A listed word needs no chain and an unknown id has none, so both come back empty.
    EXPECT_TRUE(family.chainFor("H2").isEmpty());
    EXPECT_TRUE(family.chainFor("H99").isEmpty());
    // The chain begins with the word itself, climbs parent by parent and ends before the first
    // listed word, so H2 is not in it.
    EXPECT_EQ(rootChainIds(family.chainFor("H10")), (QStringList{"H10", "H11"}));
    // Stops on meeting a word it already holds, so both names of the loop appear once.
    EXPECT_EQ(rootChainIds(family.chainFor("H20")), (QStringList{"H20", "H21"}));
    // Looks at listed members alone; an unlisted name does not count as contained.
    EXPECT_FALSE(family.contains("H10"));
    EXPECT_TRUE(family.contains("H2"));
}

TEST(RootFamilies, LanguageAndBorrowedForms)
{
    RootFamily family;
    // The Greek word stands first but is borrowed, so it does not set the family's language.
    family.members = {rootMember("G1", "greek", RootFamilyMember::kBorrowed), rootMember("H2", "hebrew")};
    EXPECT_TRUE(family.isHebrew());
    EXPECT_TRUE(family.hasBorrowed());
    // The label follows the word's own id and not its flags: H2 is not borrowed and still gets
    // one.
    EXPECT_EQ(family.members[0].borrowedLabel(), "Greek form");
    EXPECT_EQ(family.members[1].borrowedLabel(), "Hebrew form");
    // With nothing but a borrowed word to go by, that word's language decides.
    family.members = {rootMember("H1", "borrowed", RootFamilyMember::kBorrowed)};
    EXPECT_TRUE(family.isHebrew());
    EXPECT_FALSE(RootFamily{}.isHebrew());
}

TEST(RootFamilies, DescribePlacesAWordInItsFamily)
{
    // U+200E is the invisible left-to-right mark. After Hebrew letters it keeps the punctuation
    // that follows in left-to-right order, so the expected texts must contain it wherever a
    // sentence goes on in English after the root.
    const QString mark(QChar(0x200E));
    RootFamily hebrew;
    hebrew.rootId = "H1";
    hebrew.rootKey = "אב";
    // One member for each kind of descent: a plain word, a Greek form borrowed from it, a name on
    // the root, a name on that name, and a word borrowed from a name.
    hebrew.members = {rootMember("H1", "root"), rootMember("H2", "word", 0, "H1"), rootMember("G3", "greek", RootFamilyMember::kBorrowed, "H2"),
                      rootMember("H4", "name", RootFamilyMember::kName, "H1"), rootMember("H5", "sub", RootFamilyMember::kName, "H4"),
                      rootMember("H6", "late", RootFamilyMember::kBorrowed, "H5")};
    RootFamily unnamed;
    // Neither this family nor the pair below has a root id or key, so their sentences cannot name
    // a root.
    unnamed.members = {rootMember("H7", "only", RootFamilyMember::kName)};
    RootFamily pair;
    pair.members = {rootMember("G8", "one", RootFamilyMember::kBorrowed), rootMember("G9", "two")};

    struct DescribeCase
    {
        // Points at the families declared above, which must outlive the table.
        const RootFamily *family;
        const char *id;
        QString text;
    };
    // The root, a plain derived word and an unknown id share one general sentence. Names and
    // borrowed words get an opening of their own, which depends on their parent: G3 names the word
    // it comes from, H5 the name it is built on. The count covers all listed members, names and
    // borrowed forms included, hence 6.
    const QList<DescribeCase> cases{
        {&hebrew, "H1", "6 words share the root אב. Strong's numbers each of them separately."},
        {&hebrew, "H2", "6 words share the root אב. Strong's numbers each of them separately."},
        {&hebrew, "H99", "6 words share the root אב. Strong's numbers each of them separately."},
        {&hebrew, "G3",
         "greek is the Greek form of word, which Strong's traces to the root אב" + mark
             + ". 6 words share that root; Strong's numbers each of them separately."},
        {&hebrew, "H4", "name is a name built on the root אב" + mark + ". 6 words share that root; Strong's numbers each of them separately."},
        {&hebrew, "H5", "sub is a name built on name, a name Strong's traces to the root אב" + mark + ". 6 words share that root; Strong's numbers each of them separately."},
        {&hebrew, "H6",
         "late was borrowed from the root אב" + mark + ", a name Strong's traces to the root אב" + mark
             + ". 6 words share that root; Strong's numbers each of them separately."},
        {&unnamed, "H7", "only is a name built on this root. Scripture has no other word on that root."},
        {&unnamed, "H8", "1 words share a root Scripture never uses on its own. Strong's numbers each of them separately."},
        {&pair, "G8", "one was borrowed into this family. 2 words share that unused root; Strong's numbers each of them separately."},
    };
    for (const DescribeCase &c : cases) {
        EXPECT_EQ(c.family->describe(c.id), c.text) << c.id;
    }
}

TEST(RootFamilyIndexStore, OneLoadForAllCallersAndAFailedReadIsTriedAgain)
{
    const QString path = RootFamilyIndex::kAssetPath;
    FakeAssetSource assets;
    RootFamilyIndexStore store(&assets);

    // Missing: the empty index, and the next call reads again.
    EXPECT_TRUE(TestSupport::runTask(store.load())->isEmpty());
    // Unparseable text counts as a failed read, so this result is not kept either and the next
    // call reads again.
    assets.add(path, "not json");
    EXPECT_TRUE(TestSupport::runTask(store.load())->isEmpty());
    // One read for the missing asset and one for the bad text.
    EXPECT_EQ(assets.readCount(path), 2);

    assets.add(path, R"({"families": [{"m": [["G1", "a", "b", "c", 1, 0]]}], "index": {"G1": 0}})");
    auto first = store.load();
    // Requested before the first task has been run to its end, so both callers have to share one
    // read.
    auto second = store.load();
    const RootFamilyIndex::Shared loaded = TestSupport::runTask(std::move(first));
    EXPECT_EQ(TestSupport::runTask(std::move(second)), loaded);
    // The two failed reads plus a single one for both callers.
    EXPECT_EQ(assets.readCount(path), 3);
    ASSERT_NE(loaded->familyFor("G1"), nullptr);
    // Every later call is answered from the kept index; handing it out must not empty it.
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(TestSupport::runTask(store.load()), loaded);
    }
    EXPECT_EQ(assets.readCount(path), 3);

    // JSON of the wrong shape is kept as the empty index.
    FakeAssetSource shaped;
    // Valid JSON, unlike "not json" above. This is the line between kept and retried: the text
    // parses, so the empty index stands and one read serves both calls.
    shaped.add(path, "[]");
    RootFamilyIndexStore kept(&shaped);
    EXPECT_TRUE(TestSupport::runTask(kept.load())->isEmpty());
    EXPECT_TRUE(TestSupport::runTask(kept.load())->isEmpty());
    EXPECT_EQ(shaped.readCount(path), 1);
}

TEST(RootFamilyIndexStore, TheBuiltInAssetFilesAgapeWithAgapao)
{
    // The real asset is a build product and may be absent; skipping then keeps the test from
    // failing for a reason outside the code.
    if (!QFile::exists(TestSupport::generatedAssetRoot() + QLatin1Char('/') + RootFamilyIndex::kAssetPath)) {
        GTEST_SKIP() << "the assets were not generated";
    }
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    RootFamilyIndexStore store(&assets);
    const RootFamilyIndex::Shared index = TestSupport::runTask(store.load());
    const RootFamily *family = index->familyFor("G0025");
    ASSERT_NE(family, nullptr);
    EXPECT_TRUE(family->contains("G0026"));
    // Compares pointers: both ids must lead to the very same family, not to two equal ones.
    EXPECT_EQ(index->familyFor("G0026"), family);
    EXPECT_FALSE(family->isHebrew());
    EXPECT_FALSE(family->rootLabel().isEmpty());
}
