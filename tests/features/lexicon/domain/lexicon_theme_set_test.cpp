/*
 * Checks the path of a theme set from its definition to what the reader sees. Sets are either
 * built in or parsed from JSON, and both kinds name their words by id. A resolved set pairs such a
 * definition with word chips, splits them by language, sorts them by count and relabels those
 * whose titles clash. Its blurb is the set's own text or, failing that, a sentence built from the
 * chips' counts. The helpers make chips and resolved sets directly, so these rules are tested
 * without loading a lexicon.
 */
#include "features/lexicon/domain/lexicon_theme_set.h"

#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

// The lemma is the same for every chip, so a title of "λ" shows that gloss and transliteration
// were both passed over. The label stays unset.
LexemeChip themeChip(const QString &strong, const QString &gloss, const QString &transliteration, int count)
{
    LexemeChip chip;
    chip.strong = strong;
    chip.lemma = QStringLiteral("λ");
    chip.gloss = gloss;
    chip.transliteration = transliteration;
    chip.count = count;
    return chip;
}

QStringList themeTitles(const QList<LexemeChip> &chips)
{
    QStringList titles;
    for (const LexemeChip &chip : chips) {
        titles.append(chip.title());
    }
    return titles;
}

// The id list stays empty because the chips are handed over already resolved. With the default
// blurb, blurbText() has to write its own.
ResolvedThemeSet themeSetOf(QList<LexemeChip> chips, const QString &blurb = QString())
{
    return ResolvedThemeSet(LexiconThemeSet{"s", "Set", "sub", blurb, {}}, std::move(chips));
}

} // namespace

TEST(LexiconThemeSets, BuiltInSetsComeFirstAsWritten)
{
    const QList<LexiconThemeSet> &sets = builtInLexiconThemeSets();
    // Stops the test on a wrong size, since first() below needs a list that is not empty.
    ASSERT_EQ(sets.size(), 5);
    QStringList titles;
    for (const LexiconThemeSet &set : sets) {
        titles.append(set.title);
        EXPECT_FALSE(set.blurb.isEmpty());
        EXPECT_GE(set.strongs.size(), 3);
    }
    EXPECT_EQ(titles,
        QStringList({"The words behind \"love\"", "What \"hell\" is translating", "Two kinds of time", "Spirit, breath, or wind?",
            "Word — logos and rhēma"}));
    EXPECT_EQ(sets.first().strongs, QStringList({"G0026", "G0025", "G5368", "H0157", "H0160", "H2617"}));
}

TEST(LexiconThemeSets, CountsIdsByTheirFirstLetter)
{
    // G0026 and G5368 make the two Greek ids, H0157 and H2617 the two Hebrew ones. The empty id
    // must be passed over without reading a first letter.
    const LexiconThemeSet set{"s", "S", "", "", {"G0026", "H0157", "G5368", "h0160", "X1", "H2617", ""}};
    EXPECT_EQ(set.greekCount(), 2);
    EXPECT_EQ(set.hebrewCount(), 2) << "a lower-case or other letter counts in neither";
}

TEST(LexiconThemeSets, ParsesOnlyWholeSetsOfThreeIds)
{
    // Ids that are empty or not strings are dropped before the minimum of three is applied. Set
    // "a" with "G0026", "", 7 and "G0025" keeps two and is rejected, while "d" loses only its null
    // and stays. One bad set does not affect its neighbours.
    const struct
    {
        const char *json;
        QStringList ids;
    } cases[] = {
        {R"({})", {}},
        {R"({"sets": {}})", {}},
        {R"([])", {}},
        {R"({"sets": [{"id": "a", "title": "A", "sub": "s", "strongs": ["G0026", "", 7, "G0025"]}]})", {}},
        {R"({"sets": [{"id": "a", "title": "A", "sub": "s", "strongs": ["G1", "G2"]}, "x", 3]})", {}},
        {R"({"sets": [{"id": "a", "title": "A", "strongs": ["G1", "G2", "G3"]},
                     {"id": "b", "title": 5, "sub": "s", "strongs": ["G1", "G2", "G3"]},
                     {"id": "c", "title": "C", "sub": "s", "strongs": "G1 G2 G3"},
                     {"id": "d", "title": "D", "sub": "s", "strongs": ["G1", null, "h7", "G3"], "blurb": "ignored"},
                     {"id": "bespoke:love", "title": "again", "sub": "", "strongs": ["G1", "G2", "G3"]}]})",
            {"d", "bespoke:love"}},
    };
    for (const auto &c : cases) {
        QStringList ids;
        for (const LexiconThemeSet &set : parseLexiconThemeSets(c.json)) {
            ids.append(set.id);
        }
        EXPECT_EQ(ids, c.ids) << c.json;
    }
    const QList<LexiconThemeSet> kept
        = parseLexiconThemeSets(R"({"sets": [{"id": "d", "title": "D", "sub": "S", "strongs": ["G1", null, "h7", "G3"]}]})");
    ASSERT_EQ(kept.size(), 1);
    // Ids stay as written; the asset has no blurb.
    EXPECT_EQ(kept.first(), (LexiconThemeSet{"d", "D", "S", "", {"G1", "h7", "G3"}}));
    // Broken JSON throws, whereas valid JSON of the wrong shape, as in the first cases above, just
    // gives an empty list.
    EXPECT_THROW(parseLexiconThemeSets("{\"sets\": ["), FormatError);
}

// A title is the first of label, gloss, transliteration, lemma and id that is not empty. The steps
// below take these away one after another.
TEST(LexemeChip, TitlesAndTellingNamesakesApart)
{
    LexemeChip bare;
    bare.strong = "G9999";
    EXPECT_EQ(bare.title(), "G9999");
    // The title is already the id, so there is nothing left to add and the chip comes back
    // unchanged.
    EXPECT_EQ(bare.disambiguated(), bare);
    EXPECT_FALSE(bare.isHebrew());

    LexemeChip labelled = themeChip("H0157", "to love", "ʾāhab", 3);
    labelled.label = QString("  love ");
    EXPECT_EQ(labelled.title(), "  love ");
    EXPECT_TRUE(labelled.isHebrew());
    // An empty label counts as none, so the title falls back to the gloss.
    labelled.label = QString();
    EXPECT_EQ(labelled.title(), "to love");
    EXPECT_EQ(themeChip("G1", "", "agapē", 0).title(), "agapē");
    EXPECT_EQ(themeChip("G1", "", "", 0).title(), "λ");

    // The transliteration is trimmed before it goes into the brackets; when it is empty, the id
    // takes its place.
    EXPECT_EQ(themeChip("G0026", "Love", " agapē ", 1).disambiguated().label, "Love (agapē)");
    EXPECT_EQ(themeChip("G5368", "Love", "", 1).disambiguated().label, "Love (G5368)");
    // A transliteration that reads as the title tells nothing apart: the id does.
    EXPECT_EQ(themeChip("G0026", "", "agapē", 1).disambiguated().label, "agapē (G0026)");
    const LexemeChip disambiguated = themeChip("G0026", "Love", "agapē", 1).disambiguated();
    // Only the label changes. The gloss keeps its value, and the new title comes from the label.
    EXPECT_EQ(disambiguated.gloss, "Love");
    EXPECT_EQ(disambiguated.title(), "Love (agapē)");
}

TEST(ResolvedThemeSet, SortsEachLanguageAndTellsDuplicateTitlesApart)
{
    // Titles are compared without regard to case, so "Love" and "love" clash, while "to love" does
    // not and stays bare. Greek sorts by falling count as 143, 116, 25, 25. H0160 has no
    // transliteration and is told apart by its id.
    const ResolvedThemeSet set = themeSetOf(
        {themeChip("G0026", "Love", "agapē", 116), themeChip("H0157", "love", "ʾāhab", 208), themeChip("G0025", "to love", "agapaō", 143),
            themeChip("G5368", "love", "phileō", 25), themeChip("G2", "x", "", 25), themeChip("H0160", "Love", "", 40)});
    EXPECT_EQ(themeTitles(set.greek()), QStringList({"to love", "Love (agapē)", "love (phileō)", "x"}));
    // Equal counts keep the set's order.
    EXPECT_EQ(set.greek().at(2).strong, "G5368");
    EXPECT_EQ(themeTitles(set.hebrew()), QStringList({"love (ʾāhab)", "Love (H0160)"}));
    // The chips themselves keep their own titles.
    EXPECT_EQ(set.chips().first().title(), "Love");

    const ResolvedThemeSet distinct = themeSetOf({themeChip("G1", "a", "", 1), themeChip("G2", "b", "", 9)});
    EXPECT_EQ(themeTitles(distinct.greek()), QStringList({"b", "a"}));
    EXPECT_TRUE(distinct.hebrew().isEmpty());
}

TEST(ResolvedThemeSet, BlurbsFromTheChipsWhenTheSetHasNone)
{
    // The set's own blurb wins over the generated one and is trimmed.
    EXPECT_EQ(themeSetOf({themeChip("G1", "a", "", 1)}, "  Own words.  ").blurbText(), "Own words.");
    // The first number is the sum of the language counts, 3 + 1 = 4. The extremes are taken over
    // both languages: 320 is Greek and 1 is Hebrew.
    EXPECT_EQ(
        themeSetOf({themeChip("G1", "a", "", 320), themeChip("G2", "b", "", 14), themeChip("G3", "c", "", 9), themeChip("H1", "d", "", 1)})
            .blurbText(),
        "Four different originals arrive in English as one word — three Greek and one Hebrew. The commonest of them occurs 320 "
        "times; the rarest, 1.");

    QList<LexemeChip> eleven;
    // Eleven is one more than the number words reach, so the sentence must switch to digits.
    for (int i = 0; i < 11; ++i) {
        eleven.append(themeChip(QString("H%1").arg(i), "w", "", 5));
    }
    // Equal counts: no commonest or rarest; no Greek chip: no Greek part.
    EXPECT_EQ(themeSetOf(eleven).blurbText(), "11 different originals arrive in English as one word — 11 Hebrew.");
    // The counts differ here, but one is 0, and that too leaves out the sentence on the commonest
    // and rarest.
    EXPECT_EQ(themeSetOf({themeChip("G1", "a", "", 0), themeChip("G2", "b", "", 7)}).blurbText(),
        "Two different originals arrive in English as one word — two Greek.");

    EXPECT_EQ(lexiconCountWord(0), "zero");
    // The second argument asks for a capital, as needed at the start of a sentence.
    EXPECT_EQ(lexiconCountWord(10, true), "Ten");
    EXPECT_EQ(lexiconCountWord(-1), "-1");
}
