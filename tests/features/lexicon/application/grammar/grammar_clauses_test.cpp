/*
 * Checks how a compact verse text becomes a list of clauses and how a store serves those clauses
 * by book, chapter and verse. The parser tests go from whole texts to single items, then to
 * position lists and the JSON asset that holds the texts. The store tests run its tasks to their
 * end over a fake or generated asset source, and the fake counts reads to show when loaded data is
 * reused. The store hands its pack-change listener to ClausesPackChanges, which lets a test fire
 * the change at a chosen moment.
 */
#include "features/lexicon/application/grammar/grammar_clauses.h"

#include "services/assets/asset_source.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// A listener for asset-pack changes that the test fires itself.
struct ClausesPackChanges
{
    // Empty until a store subscribes through deps(); calling it before then throws
    // std::bad_function_call. A later subscription replaces the earlier one, so one instance
    // serves one store.
    std::function<void()> callback;

    // The lambda captures a pointer to this object, so the object must stay in place and outlive
    // any use of the returned deps.
    GrammarAssetDeps deps(const AssetSource *assets)
    {
        return GrammarAssetDeps{assets, [this](std::function<void()> listener) {
                                    callback = std::move(listener);
                                    // A default-constructed connection refers to no signal, so
                                    // disconnecting it does nothing; the stored callback is the
                                    // sole link between test and store.
                                    return QMetaObject::Connection();
                                }};
    }
};

// Reads a text that should hold one clause. A wrong count is reported without ending the test, and
// value(0) then still gives a default clause if the list is empty, where at(0) would not be
// allowed.
VerseClause clauseOnly(const char *text)
{
    const QList<VerseClause> clauses = parseVerseClauses(QString::fromUtf8(text));
    EXPECT_EQ(clauses.size(), 1) << text;
    return clauses.value(0);
}

VerseClause clauseWith(QList<ClausePart> parts)
{
    VerseClause clause;
    clause.parts = std::move(parts);
    return clause;
}

// Both ends are included. `to` must stay below the largest int: at 2147483647 the ++i would
// overflow before the comparison could end the loop.
QList<int> clauseRange(int from, int to)
{
    QList<int> all;
    for (int i = from; i <= to; ++i) {
        all.append(i);
    }
    return all;
}

} // namespace

TEST(GrammarClauses, ReadsTheTwoClausesOfAVerseText)
{
    // ";" parts the clauses and "|" the items within one. "1-2" expands to both positions, "&0"
    // fills otherWords, and "^0" makes the second clause lean on the clause at index 0.
    const QList<VerseClause> clauses = parseVerseClauses(u"s=1-2|v=3|o=4,6|&0;^0|v=7|adv=8");
    ASSERT_EQ(clauses.size(), 2);
    VerseClause first = clauseWith({{ClauseRole::subject, {1, 2}}, {ClauseRole::verb, {3}}, {ClauseRole::object, {4, 6}}});
    first.otherWords = {0};
    VerseClause second = clauseWith({{ClauseRole::verb, {7}}, {ClauseRole::adverbial, {8}}});
    second.leansOn = 0;
    EXPECT_EQ(clauses.at(0), first);
    EXPECT_EQ(clauses.at(1), second);

    // Nothing is one empty clause; two ";" in a row hold an empty one.
    EXPECT_EQ(parseVerseClauses(u""), QList<VerseClause>{VerseClause{}});
    const QList<VerseClause> gap = parseVerseClauses(u"v=1;;v=2");
    ASSERT_EQ(gap.size(), 3);
    EXPECT_EQ(gap.at(1), VerseClause{});
}

TEST(GrammarClauses, EachItemReadsOrIsSkippedAlone)
{
    struct ItemCase
    {
        const char *text;
        VerseClause expected;
    };
    // A clause leans on another clause or on a verse. The rows below pass one of the two and leave
    // the other empty, because a later "^" item also clears what an earlier one of the other kind
    // had set.
    const auto leaning = [](std::optional<int> clause, std::optional<ChapterVerse> verse) {
        VerseClause c;
        c.leansOn = clause;
        c.leansOnVerse = verse;
        return c;
    };
    VerseClause begins;
    begins.beginsIn = ChapterVerse{2, 5};
    VerseClause runs;
    runs.runsInto = ChapterVerse{4, 1};
    VerseClause others;
    others.otherWords = {2};
    const VerseClause subjectAt = [] {
        VerseClause c;
        c.parts = {{ClauseRole::subject, {3, 5}}};
        return c;
    }();
    // An item that cannot be read leaves the clause as it was. In a position list the bad pieces
    // drop out singly: "3,-4,5,9-" leaves 3 and 5. When no position is left, as in "o2=" or
    // "s=5-3", no part is added at all. Repeated positions and repeated roles stay in text order
    // and are not merged, whereas a second "&" replaces the first, so "&1|&2" ends with 2 alone.
    const ItemCase cases[] = {
        {"^3:16", leaning(std::nullopt, ChapterVerse{3, 16})},
        {"^2", leaning(2, std::nullopt)},
        {"^x", VerseClause{}},
        {"^3:x", VerseClause{}},
        {"^1:2:3", VerseClause{}},
        // The last lean wins, of either kind.
        {"^0|^3:1", leaning(std::nullopt, ChapterVerse{3, 1})},
        {"^3:1|^4", leaning(4, std::nullopt)},
        {"<2:5", begins},
        {"<25", VerseClause{}},
        {">x", VerseClause{}},
        {">4:1", runs},
        {"&1|&2", others},
        {"o2=", VerseClause{}},
        {"o2=8", clauseWith({{ClauseRole::secondObject, {8}}})},
        {"q=1", VerseClause{}},
        {"s", VerseClause{}},
        {"s=5-3", VerseClause{}},
        {"s=1-402", VerseClause{}},
        {"s=-4", VerseClause{}},
        {"s=3,x,5", subjectAt},
        {"s=3,-4,5,9-", subjectAt},
        {"s=7-7", clauseWith({{ClauseRole::subject, {7}}})},
        {"s=2,2,1", clauseWith({{ClauseRole::subject, {2, 2, 1}}})},
        {"s=1|s=2||", clauseWith({{ClauseRole::subject, {1}}, {ClauseRole::subject, {2}}})},
        {"vc=1|io=2|p=3|pp=4|aux=5|_=6|adv=7",
            clauseWith({{ClauseRole::linkingVerb, {1}}, {ClauseRole::indirectObject, {2}}, {ClauseRole::predicate, {3}},
                {ClauseRole::phrase, {4}}, {ClauseRole::apart, {5}}, {ClauseRole::none, {6}}, {ClauseRole::adverbial, {7}}})},
    };
    for (const ItemCase &c : cases) {
        EXPECT_EQ(clauseOnly(c.text), c.expected) << c.text;
    }
}

TEST(GrammarClauses, ARangeSpansAtMost400Steps)
{
    // The limit is on last minus first, not on the count: 1-401 is 400 steps and gives 401
    // positions, while 0-401 is 401 steps and gives none.
    EXPECT_EQ(clausePositions(u"1-401"), clauseRange(1, 401));
    EXPECT_EQ(clausePositions(u"0-400,7"), clauseRange(0, 400) + QList<int>{7});
    EXPECT_EQ(clausePositions(u"0-401"), QList<int>());
    // Both ends fit an int, but they are 647 steps apart, so the range is refused for its length.
    EXPECT_EQ(clausePositions(u"2147483000-2147483647").size(), 0);
    // A range may end on the largest int, so the parser's own loop must not step past it. The last
    // value is appended separately because clauseRange cannot reach it without overflow.
    EXPECT_EQ(clausePositions(u"2147483600-2147483647"), clauseRange(2147483600, 2147483646) + QList<int>{2147483647});
    // The upper end does not fit an int; the range is dropped rather than cut to the largest
    // value.
    EXPECT_EQ(clausePositions(u"1-99999999999"), QList<int>());
    EXPECT_EQ(clausePositions(u""), QList<int>());
}

TEST(GrammarClauses, TheAssetKeepsVerseTextsOfBookObjects)
{
    // Entries of the wrong type are dropped one by one: verse 1:2 holds a number and goes, while
    // the empty text of 1:3 is kept. A book must be an object, so exodus goes and the empty ruth
    // stays, which makes 2 books.
    const GrammarClausesMap books = parseGrammarClauses(
        R"({"books": {"genesis": {"1:1": "v=0", "1:2": 7, "1:3": ""}, "exodus": "no book", "ruth": {}}, "other": 1})");
    EXPECT_EQ(books.size(), 2);
    EXPECT_EQ(books.value("genesis"), (QHash<QString, QString>{{"1:1", "v=0"}, {"1:3", ""}}));
    EXPECT_TRUE(books.contains("ruth"));

    // Broken JSON, a root that is no object, and a "books" value that is absent or no object all
    // end in an empty map rather than an error.
    for (const char *json : {"", "not json", "[]", "\"books\"", R"({"books": []})", R"({"verses": {}})"}) {
        EXPECT_TRUE(parseGrammarClauses(json).isEmpty()) << json;
    }
}

TEST(GrammarClausesStore, OneLoadForAllCallersAndAnotherReadAfterAPackChange)
{
    const QString path = GrammarClausesStore::kAssetPath;
    FakeAssetSource assets;
    ClausesPackChanges changes;
    GrammarClausesStore store(changes.deps(&assets));

    // The asset is missing: none, and the empty data stays until the packs change.
    EXPECT_EQ(TestSupport::runTask(store.forVerse("genesis", 1, 1)), std::nullopt);
    EXPECT_FALSE(TestSupport::runTask(store.onDevice()));
    EXPECT_EQ(assets.readCount(path), 1);
    assets.add(path, R"({"books": {"genesis": {"1:1": "s=2|v=1;^0|v=3", "1:2": ""}}})");
    EXPECT_FALSE(TestSupport::runTask(store.onDevice()));
    EXPECT_EQ(assets.readCount(path), 1);

    changes.callback();
    // Both tasks are created before either is run to its end, and they share one load: the read
    // count below goes from 1 to 2, not to 3.
    auto first = store.forVerse("genesis", 1, 1);
    auto second = store.forVerse("genesis", 1, 2);
    const std::optional<QList<VerseClause>> found = TestSupport::runTask(std::move(first));
    // A verse with an empty text has one empty clause; an absent verse or book has none.
    EXPECT_EQ(TestSupport::runTask(std::move(second)), QList<VerseClause>{VerseClause{}});
    EXPECT_EQ(assets.readCount(path), 2);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2);
    EXPECT_EQ(found->at(0).parts, (QList<ClausePart>{{ClauseRole::subject, {2}}, {ClauseRole::verb, {1}}}));
    EXPECT_EQ(found->at(1).leansOn, 0);
    EXPECT_EQ(TestSupport::runTask(store.forVerse("genesis", 1, 4)), std::nullopt);
    EXPECT_EQ(TestSupport::runTask(store.forVerse("exodus", 1, 1)), std::nullopt);
    EXPECT_TRUE(TestSupport::runTask(store.onDevice()));
    // Clauses of the Hebrew Bible say nothing of a Greek verse.
    EXPECT_TRUE(TestSupport::runTask(store.onDeviceFor("exodus")));
    // The answer depends on which Testament the book belongs to, not on its own entries: exodus
    // passes above although the asset holds genesis alone, and john fails although data is loaded.
    // An unknown id fails too.
    EXPECT_FALSE(TestSupport::runTask(store.onDeviceFor("john")));
    EXPECT_FALSE(TestSupport::runTask(store.onDeviceFor("nowhere")));

    // Data with content stays for the process.
    changes.callback();
    EXPECT_TRUE(TestSupport::runTask(store.onDevice()));
    EXPECT_EQ(assets.readCount(path), 2);
}

TEST(GrammarClausesStore, TheBuiltInAssetLoads)
{
    if (!QFile::exists(TestSupport::generatedAssetRoot() + QLatin1Char('/') + GrammarClausesStore::kAssetPath)) {
        GTEST_SKIP() << "the assets were not generated";
    }
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    ClausesPackChanges changes;
    GrammarClausesStore store(changes.deps(&assets));
    // Greek clauses are in no packaged source: a New Testament verse has none.
    EXPECT_EQ(TestSupport::runTask(store.forVerse("john", 1, 1)), std::nullopt);
    // The Genesis checks depend on the store reporting data, so a generated asset that exists but
    // holds no clauses does not fail the test.
    const bool onDevice = TestSupport::runTask(store.onDevice());
    EXPECT_FALSE(TestSupport::runTask(store.onDeviceFor("john")));
    if (onDevice) {
        EXPECT_TRUE(TestSupport::runTask(store.forVerse("genesis", 1, 1)));
        EXPECT_TRUE(TestSupport::runTask(store.onDeviceFor("genesis")));
    }
}
