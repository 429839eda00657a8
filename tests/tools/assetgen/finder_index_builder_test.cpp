/*
 * Feeds a few hand-written dictionary, lexicon and count inputs to the index builder, then reads
 * the resulting JSON with the app's parser and runs the app's searches on it. The builder and the
 * reader are thus checked against each other: a change in key folding or JSON layout on one side
 * alone shows up as a failed search. A second test checks the letter folding on its own, one
 * character at a time.
 */
#include "finder_index.h"

#include "features/lexicon/data/lexicon_finder_index.h"

#include <gtest/gtest.h>

namespace {

StrongsEntry entry(const char *number, const char *lemma, const char *translit, const char *pron, const char *definition)
{
    StrongsEntry e;
    e.number = QString::fromUtf8(number);
    e.lemma = QString::fromUtf8(lemma);
    e.translit = QString::fromUtf8(translit);
    e.pron = QString::fromUtf8(pron);
    e.definition = QString::fromUtf8(definition);
    return e;
}

// Keeps the order in which the search returned the lemmas, so comparing these lists checks ranking
// as well as membership.
QStringList builtFinderIds(const QList<FinderLemma> &lemmas)
{
    QStringList ids;
    for (const FinderLemma &lemma : lemmas) {
        ids.append(lemma.id);
    }
    return ids;
}

} // namespace

// The generator's index read back through the app's own parser and searches.
TEST(FinderIndexBuilder, LemmasKeysAndEnglishMeetTheAppsSearch)
{
    StrongsDictionary greek;
    greek["G0025"] = entry("G0025", "ἀγαπάω", "agapáō", "ag-ap-ah'-o", "to love (in a social or moral sense)");
    greek["G0026"] = entry("G0026", "ἀγάπη", "agápē", "ag-ah'-pay", "love, i.e. affection or benevolence");
    greek["G0027"] = entry("G0027", "ἀγαπητός", "agapētós", "ag-ap-ay-tos'", "beloved");
    StrongsDictionary hebrew;
    hebrew["H0430"] = entry("H0430", "אֱלֹהִים", "ʼĕlôhîym", "el-o-heem'", "gods in the ordinary sense");

    FinderIndexBuilder::Inputs inputs;
    // This index decides which lemmas exist. G9999 is absent here but has a count in the
    // aggregates below, which is what the later searchEnglish check relies on.
    inputs.lemmaIndex = R"({"corpora": {
        "TAGNT": {"lemmas": {"G0025": {"n": 143}, "G0026": {"n": 116}, "G0027": {"n": 61}}},
        "TAHOT": {"lemmas": {"H0430": {"n": 2598}}}}})";
    inputs.greekStrongs = &greek;
    inputs.hebrewStrongs = &hebrew;
    inputs.greekLexicon = R"({"G0026": {"lemma": "ἀγάπη", "gloss": "love", "metadata": {"translit": "agápē"}}})";
    inputs.hebrewLexicon = R"({"H0430": {"lemma": "אֱלֹהִים", "metadata": {"translit": "ʾĕlōhîm"}}})";
    // The kjv and web entries differ on purpose: web has no row for H0430, so the lookup of its
    // top web rendering has to find an answer elsewhere.
    inputs.aggregates = {{"kjv", R"({"strongs": {"G0025": {"r": [["love", 62], ["loved", 40]]}, "G0026": {"r": [["love", 86]]},
                                                 "G9999": {"r": [["love", 5]]}, "H0430": {"r": [["god", 2346], ["gods", 204]]}}})"},
        {"web", R"({"strongs": {"G0026": {"r": [["love", 90]]}}})"}};
    const FinderIndexBuilder::Output output = FinderIndexBuilder::build(inputs);
    const LexiconFinderIndex index = parseFinderIndex(output.json);

    // An exact key first, then the keys it begins; agapáō folds to another key.
    EXPECT_EQ(builtFinderIds(index.searchOriginal("agape")), QStringList({"G0026", "G0027"}));
    EXPECT_EQ(builtFinderIds(index.searchOriginal("agapao")), QStringList({"G0025"}));
    // The script key too: ἀγαπητός begins with ἀγάπη once both are unaccented.
    EXPECT_EQ(builtFinderIds(index.searchOriginal(QString::fromUtf8("ἀγάπη"))), QStringList({"G0026", "G0027"}));
    // The query has no vowel points while the stored lemma has them, so a match needs the points
    // removed from the key.
    EXPECT_EQ(builtFinderIds(index.searchOriginal(QString::fromUtf8("אלהים"))), QStringList({"H0430"}));
    // Both spellings of the Hebrew transliteration are keys.
    EXPECT_EQ(builtFinderIds(index.searchOriginal("elohim")), QStringList({"H0430"}));
    // The spelling with "iy" comes from the Strong's entry, the one without it from the lexicon's
    // translit.
    EXPECT_EQ(builtFinderIds(index.searchOriginal("elohiym")), QStringList({"H0430"}));

    const FinderLemma *agape = index.lemma("G0026");
    // Stops the test here when the lemma is missing, since the lines below dereference the
    // pointer.
    ASSERT_TRUE(agape);
    EXPECT_EQ(agape->lemma, QString::fromUtf8("ἀγάπη"));
    EXPECT_EQ(agape->translit, QString::fromUtf8("agápē"));
    // The lexicon and Strong's give the same spelling, agápē, so there is no second one to store.
    // H0430 below has two different ones and keeps the lexicon's as the alternative.
    EXPECT_EQ(agape->altTranslit, "");
    EXPECT_EQ(agape->gloss, "love");
    EXPECT_EQ(agape->pronunciation, "ag-ah'-pay");
    EXPECT_EQ(agape->count, 116);
    EXPECT_EQ(agape->renderings, (QHash<QString, QString>{{"kjv", "love"}, {"web", "love"}}));
    EXPECT_EQ(index.lemma("H0430")->altTranslit, QString::fromUtf8("ʾĕlōhîm"));

    // Renderings of numbers the lemma index lacks are left out.
    EXPECT_EQ(index.searchEnglish("love", "kjv"), (QList<EnglishRendering>{{"G0026", 86}, {"G0025", 62}}));
    // With no web counts for H0430 the answer comes from kjv, where "god" at 2346 outranks "gods"
    // at 204.
    EXPECT_EQ(index.topRenderingFor("H0430", "web"), "god");
    EXPECT_EQ(index.fold().value(QString::fromUtf8("ē")), "e");
    EXPECT_EQ(output.json, FinderIndexBuilder::build(inputs).json);
}

TEST(FinderIndexBuilder, FoldsToBaseLetters)
{
    // A letter may fold to one base letter, to two (ß gives "ss") or to nothing, as ʼ and ə do.
    const struct
    {
        char32_t c;
        const char *base;
    } cases[] = {{U'ā', "a"}, {U'š', "s"}, {U'ḥ', "h"}, {U'Ē', "e"}, {U'ß', "ss"}, {U'æ', "ae"}, {U'ʼ', ""}, {U'ə', ""}};
    for (const auto &c : cases) {
        // Prints the code point as a number, so a failing row can be identified.
        EXPECT_EQ(FinderIndexBuilder::foldOf(c.c), QString(c.base)) << int(c.c);
    }
}
