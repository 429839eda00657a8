// The interlinear's selection over a hand-made verse: what a seed or a tap selects, what
// lights up, which source word the breakdown shows and what it says; and the English line's
// tap targets.

#include "features/bible/application/source_text/original_text_selection.h"

#include "original_text_fixture.h"

#include <gtest/gtest.h>

namespace {

QList<int> selectionLitWords(const OriginalTextSelection &selection, const OriginalTextAlignment &alignment)
{
    QList<int> lit;
    for (qsizetype i = 0; i < alignment.english.size(); ++i) {
        if (alignment.english.at(i).isWord && selection.lightsEnglish(int(i), alignment.english.at(i))) {
            lit.append(int(i));
        }
    }
    return lit;
}

} // namespace

TEST(OriginalTextSelection, WhatASeedOrATapSelects)
{
    const OriginalTextAlignment verse = OriginalTextFixture::greekVerse();

    struct Case
    {
        const char *name;
        std::function<void(OriginalTextSelection &)> act;
        std::optional<int> english;
        std::optional<int> original;
        std::optional<QString> focus;
        QList<int> lit;
        std::optional<int> breakdown;
        bool noSourceWord;
        std::optional<QString> phrase;
    };
    const QList<Case> cases = {
        {"the second of two words, seeded", [&](OriginalTextSelection &s) { s.seed(verse, QStringLiteral("word"), 1); }, 17, std::nullopt,
            QStringLiteral("G3056"), {10, 17}, 2, false, QStringLiteral("Word")},
        {"a word the edition lacks, seeded", [&](OriginalTextSelection &s) { s.seed(verse, QStringLiteral("Logos"), 0); }, std::nullopt,
            std::nullopt, std::nullopt, {}, std::nullopt, false, std::nullopt},
        {"an occurrence the verse lacks, seeded", [&](OriginalTextSelection &s) { s.seed(verse, QStringLiteral("Word"), 2); }, std::nullopt,
            std::nullopt, std::nullopt, {}, std::nullopt, false, std::nullopt},
        {"a word that normalises to nothing, seeded", [&](OriginalTextSelection &s) { s.seed(verse, QStringLiteral("—"), 0); },
            std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, false, std::nullopt},
        {"an English word without an id", [&](OriginalTextSelection &s) { s.tapEnglish(6, verse.english.at(6)); }, 6, std::nullopt,
            std::nullopt, {6}, std::nullopt, true, QStringLiteral("was")},
        {"an id no source word carries", [&](OriginalTextSelection &s) { s.tapEnglish(4, verse.english.at(4)); }, 4, std::nullopt,
            QStringLiteral("G0746"), {4}, std::nullopt, false, QStringLiteral("beginning")},
        {"a source word without an id", [&](OriginalTextSelection &s) { s.tapOriginal(3, verse.original.at(3)); }, std::nullopt, 3,
            std::nullopt, {}, 3, false, std::nullopt},
        {"the second λόγος", [&](OriginalTextSelection &s) { s.tapOriginal(4, verse.original.at(4)); }, std::nullopt, 4,
            QStringLiteral("G3056"), {10, 17}, 4, false, QStringLiteral("Word Word")},
        {"an English word after a source word",
            [&](OriginalTextSelection &s) {
                s.tapOriginal(4, verse.original.at(4));
                s.tapEnglish(0, verse.english.at(0));
            },
            0, std::nullopt, QStringLiteral("G1722"), {0}, 0, false, QStringLiteral("In")},
        {"a source word after an English one",
            [&](OriginalTextSelection &s) {
                s.tapEnglish(10, verse.english.at(10));
                s.tapOriginal(3, verse.original.at(3));
            },
            std::nullopt, 3, std::nullopt, {}, 3, false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OriginalTextSelection selection;
        c.act(selection);
        EXPECT_EQ(selection.englishIndex, c.english);
        EXPECT_EQ(selection.originalIndex, c.original);
        EXPECT_EQ(selection.focusStrong, c.focus);
        EXPECT_EQ(selectionLitWords(selection, verse), c.lit);
        EXPECT_EQ(selection.breakdownIndex(verse), c.breakdown);
        EXPECT_EQ(selection.noSourceWord(), c.noSourceWord);
        EXPECT_EQ(selection.englishPhrase(verse), c.phrase);
    }
}

TEST(OriginalTextSelection, SeedsOnceOnly)
{
    const OriginalTextAlignment verse = OriginalTextFixture::greekVerse();
    OriginalTextSelection selection;
    selection.seed(verse, std::nullopt, 0);
    EXPECT_TRUE(selection.seeded);
    selection.seed(verse, QStringLiteral("Word"), 0);
    EXPECT_FALSE(selection.englishIndex);

    OriginalTextSelection seeded;
    seeded.seed(verse, QStringLiteral("Word"), 0);
    seeded.tapOriginal(3, verse.original.at(3));
    seeded.seed(verse, QStringLiteral("Word"), 0);
    EXPECT_EQ(seeded.originalIndex, 3);
    EXPECT_FALSE(seeded.englishIndex);
}

TEST(OriginalTextSelection, EnglishRunsTakeTheirWordsPunctuationUpToABlank)
{
    using OriginalTextFixture::english;
    const QList<AlignedEnglishToken> tokens = {english("“"), english("Word", QStringLiteral("G3056")), english(","), english("”"),
        english(" "), english("("), english("was"), english(")"), english(" "), english("God")};
    const QList<OriginalTextEnglishRun> runs = originalTextEnglishRuns(tokens);
    const QList<OriginalTextEnglishRun> expected = {
        {std::nullopt, 0, 0},
        {1, 1, 3},
        {std::nullopt, 4, 4},
        {std::nullopt, 5, 5},
        {6, 6, 7},
        {std::nullopt, 8, 8},
        {9, 9, 9},
    };
    EXPECT_EQ(runs, expected);
    EXPECT_TRUE(originalTextEnglishRuns({}).isEmpty());
}
