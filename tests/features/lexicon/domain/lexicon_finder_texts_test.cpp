// What the word finder's result views say: the English headline by its hit counts, a
// row's title and lines, the verse view's empty lines and the reference steps' headings
// and what each pick writes.

#include "features/lexicon/application/lexicon_finder_service.h"
#include "features/lexicon/domain/lexicon_finder_texts.h"

#include <gtest/gtest.h>

namespace {

FinderLemma finderLemma(const char *id, const char *lemma, const char *translit)
{
    // Gloss, count, second transliteration and pronunciation keep their defaults; a test that
    // needs them sets them itself.
    FinderLemma l;
    l.id = QString::fromUtf8(id);
    l.lemma = QString::fromUtf8(lemma);
    l.translit = QString::fromUtf8(translit);
    return l;
}

QList<FinderEnglishHit> finderHits(int n)
{
    QList<FinderEnglishHit> hits;
    for (int i = 0; i < n; ++i) {
        // The same hit is repeated because only the lengths of the lists matter to the headline.
        hits.append({finderLemma("G0026", "ἀγάπη", "agapē"), 3});
    }
    return hits;
}

} // namespace

TEST(LexiconFinderTexts, TheHeadlineCountsGreekAndHebrewButNotTheRareHits)
{
    // The rare hits reach the headline only when there is no Greek or Hebrew hit: 2 + 1 with 3
    // rare ones says 3, while 0 + 0 with 4 rare ones says 4.
    const struct
    {
        int greek, hebrew, rare;
        const char *headline;
    } cases[] = {
        {2, 1, 3, "\"love\" stands in for 3 different original words."},
        {0, 0, 1, "\"love\" renders 1 original word, all of them rare."},
        {0, 0, 4, "\"love\" renders 4 original words, all of them rare."},
        {1, 0, 0, "\"love\" stands for one original word."},
        {0, 1, 5, "\"love\" stands for one original word."},
        {0, 0, 0, "No original-language word is rendered \"love\"."},
    };
    for (const auto &c : cases) {
        const FinderEnglishResult result{QStringLiteral("love"), finderHits(c.greek), finderHits(c.hebrew), finderHits(c.rare)};
        EXPECT_EQ(result.principalCount(), c.greek + c.hebrew);
        // Rare hits alone still make a result, so it is empty only when all three lists are.
        EXPECT_EQ(result.isEmpty(), c.greek + c.hebrew + c.rare == 0);
        EXPECT_EQ(LexiconFinderTexts::headline(result.query, result.principalCount(), int(result.rare.size())), c.headline)
            << c.greek << "/" << c.hebrew << "/" << c.rare;
    }
    EXPECT_EQ(LexiconFinderTexts::englishEmptyText(""), "Type an English word.");
    // The hint goes with a search that found nothing, not with an empty field.
    EXPECT_FALSE(LexiconFinderTexts::englishEmptyHint(""));
    EXPECT_EQ(LexiconFinderTexts::englishEmptyText("zzz"), "No original-language word is translated \"zzz\" in this Bible.");
    EXPECT_TRUE(LexiconFinderTexts::englishEmptyHint("zzz"));
}

TEST(LexiconFinderTexts, ARowFallsBackFromLabelToTransliterationToLemma)
{
    FinderLemma full = finderLemma("G0026", "ἀγάπη", "agapē");
    full.altTranslit = QStringLiteral("agape");
    full.gloss = QStringLiteral("love");
    full.count = 116;
    // With neither transliteration nor gloss, the title falls through to the lemma and the
    // subtitle is empty, without stray separators.
    const FinderLemma bare = finderLemma("H2617", "חֶסֶד", "");
    const struct
    {
        const char *name;
        FinderLemma lemma;
        // A null string and no value at all must act alike. Only a label with text takes over the
        // title, and the transliteration then leads the subtitle; otherwise the transliteration is
        // the title and is not repeated below it.
        std::optional<QString> label;
        const char *title;
        const char *subtitle;
    } cases[] = {
        {"a label moves the transliteration under it", full, QStringLiteral("Self-giving love"), "Self-giving love",
            "agapē · agape · love"},
        {"an empty label counts as none", full, QString(), "agapē", "agape · love"},
        {"no label: the transliteration", full, std::nullopt, "agapē", "agape · love"},
        {"no transliteration: the lemma", bare, std::nullopt, "חֶסֶד", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LexiconFinderTexts::rowTitle(c.lemma, c.label), QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(LexiconFinderTexts::rowSubtitle(c.lemma, c.label), QString::fromUtf8(c.subtitle)) << c.name;
    }
    // The id is shown without its padding zeros, so G0026 reads G26.
    EXPECT_EQ(LexiconFinderTexts::idLine(full), "G26 · 116x");
    // This has to run before the pronunciation is set, as it checks that a lemma without one has
    // no such line.
    EXPECT_FALSE(LexiconFinderTexts::sayLine(full));
    full.pronunciation = QStringLiteral("ag-AH-pay");
    EXPECT_EQ(LexiconFinderTexts::sayLine(full), "say ag-AH-pay");
    // The direction is read from the id alone, so no Hebrew text needs to be looked at.
    EXPECT_TRUE(LexiconFinderTexts::isRightToLeft(bare.id));
    EXPECT_FALSE(LexiconFinderTexts::isRightToLeft(full.id));

    EXPECT_EQ(LexiconFinderTexts::renderedLine(1, QStringLiteral("love")), "rendered \"love\" 1 time");
    EXPECT_EQ(LexiconFinderTexts::renderedLine(5, QStringLiteral("love")), "rendered \"love\" 5 times");
    // The line needs both the count and the word; if either is missing there is none.
    EXPECT_FALSE(LexiconFinderTexts::renderedLine(std::nullopt, QStringLiteral("love")));
    EXPECT_FALSE(LexiconFinderTexts::renderedLine(5, std::nullopt));
}

TEST(LexiconFinderTexts, StepsHeadAndWriteTheReferenceSoFar)
{
    // The last number is the book's count of chapters. Jude's single chapter is what drops the
    // number from its heading below.
    const CanonBook john{QStringLiteral("john"), QStringLiteral("John"), 21};
    const CanonBook jude{QStringLiteral("jude"), QStringLiteral("Jude"), 1};
    EXPECT_EQ(LexiconFinderTexts::stepHeading(FinderPickBook{{}, {john, jude}}), "Which book?");
    EXPECT_EQ(LexiconFinderTexts::stepHeading(FinderPickChapter{{}, john}), "John — pick a chapter");
    EXPECT_EQ(LexiconFinderTexts::stepHeading(FinderPickVerse{{}, john, 3}), "John 3 — pick a verse");
    EXPECT_EQ(LexiconFinderTexts::stepHeading(FinderPickVerse{{}, jude, 1}), "Jude — pick a verse") << "one chapter: no number";
    // Each pick ends where the next one continues: "John " takes a chapter, "John 3:" takes a
    // verse, and only the verse completes the reference.
    EXPECT_EQ(LexiconFinderTexts::pickBook(john), "John ");
    EXPECT_EQ(LexiconFinderTexts::pickChapter(john, 3), "John 3:");
    EXPECT_EQ(LexiconFinderTexts::pickVerse(john, 3, 16), "John 3:16");
    // A one-chapter book keeps its chapter number in the written reference, although the heading
    // leaves it out.
    EXPECT_EQ(LexiconFinderTexts::pickVerse(jude, 1, 3), "Jude 1:3");

    // The "Couldn't find" text needs both a typed query and a finished search, as the flag tells.
    // If either is missing, the prompt to type a verse stands.
    EXPECT_EQ(LexiconFinderTexts::verseEmptyTexts("john 99:1", true).first, "Couldn't find \"john 99:1\".");
    EXPECT_EQ(LexiconFinderTexts::verseEmptyTexts("", true).first, "Type a verse — John 3:16, Genesis 1:1, Psalm 23:1.") << "nothing typed";
    EXPECT_EQ(LexiconFinderTexts::verseEmptyTexts("john 3:16", false).first, "Type a verse — John 3:16, Genesis 1:1, Psalm 23:1.")
        << "not searched yet";
    EXPECT_EQ(LexiconFinderTexts::verseReference("Genesis", 1, 1), "Genesis 1:1");
}

TEST(FinderModes, ChipsInOrderWithTheirHints)
{
    QStringList labels;
    for (const FinderMode mode : FinderModes::all()) {
        labels.append(FinderModes::label(mode));
    }
    // The order is checked as well as the texts, since all() sets the order of the chips.
    EXPECT_EQ(labels, (QStringList{"English word", "Verse", "Greek / Hebrew"}));
    EXPECT_EQ(FinderModes::hint(FinderMode::verse), "Type a verse — John 3:16");
}
