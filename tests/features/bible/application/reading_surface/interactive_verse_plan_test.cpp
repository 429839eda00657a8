/*
 * Checks the plan that says, token by token, how an interactive verse is drawn and touched: keys,
 * selection band, gestures, glue, quotations and small capitals. Planning also registers the
 * verse's scope with the selection model, and a later plan reads the selection back from that
 * model. Tests therefore plan once, select words, and plan again. The last tests call the
 * quotation rule directly with word spans, which count words, and expect token indexes, which
 * count spaces and punctuation too.
 */
#include "features/bible/application/reading_surface/interactive_verse_plan.h"

#include "features/bible/application/word_study/word_selection_fixture.h"
#include "shared/verse_text/verse_tokens.h"

#include <gtest/gtest.h>

namespace {

class InteractiveVersePlanTest : public ::testing::Test
{
protected:
    InteractiveVerseContext contextFor(int verse)
    {
        InteractiveVerseContext context;
        context.translationId = QStringLiteral("kjv");
        context.bookId = QStringLiteral("romans");
        context.chapter = 1;
        context.verse = verse;
        // Every word except "of" has lexical data; the index argument is ignored.
        context.hasLexicalData = [](int, const VerseInteractiveToken &token) { return token.text != QLatin1String("of"); };
        return context;
    }
    // The verse must have been planned before, since that is what registers the scope dereferenced
    // here. The new words replace any earlier selection in the model.
    void selectWords(int verse, const QList<int> &tokens)
    {
        const VisibleVerseSelectionScope &scope = *model.verseScope(buildVerseInteractionId(QStringLiteral("romans"), 1, verse));
        QList<WordStudySelection> words;
        for (int token : tokens) {
            words.append(WordSelectionModel::buildWordSelection(
                scope.bookId, 1, scope.tokens[token], token, scope.translationId, verse, buildWordInteractionId(scope.verseId, token)));
        }
        model.replaceAllWordSelections(words);
    }

    RecordingSelectionHost host;
    TableViewport viewport;
    // The model is built from the host and the viewport, so both have to be declared before it.
    WordSelectionModel model{host, viewport};
};

const QString kPlanVerse = QStringLiteral("Paul, a servant of Jesus Christ, called to be an apostle");

TEST_F(InteractiveVersePlanTest, PunctuationInsideTheBandCarriesAKeyAndOutsideItNone)
{
    // Paul(0) ,(1) a(3) servant(5) of(7) Jesus(9) Christ(11) ,(12) called(14)
    planInteractiveVerse(kPlanVerse, contextFor(1), model);
    // Tokens 9 and 11 are Jesus and Christ; the space between them is token 10.
    selectWords(1, {9, 11});
    const InteractiveVersePlan plan = planInteractiveVerse(kPlanVerse, contextFor(1), model);
    ASSERT_EQ(plan.tokens.size(), 23);
    // The comma right after the last selected word joins the band and ends it, so it needs a key:
    // the verse id, a bar and the token index. The space at 13 and the comma at 1 lie outside and
    // get none.
    EXPECT_EQ(plan.tokens[12].keyId, QStringLiteral("romans:1:1|12"));
    EXPECT_TRUE(plan.tokens[12].banded);
    EXPECT_TRUE(plan.tokens[12].endToken);
    EXPECT_EQ(plan.tokens[1].keyId, std::nullopt);
    EXPECT_EQ(plan.tokens[13].keyId, std::nullopt);
    EXPECT_EQ(plan.tokens[0].keyId, QStringLiteral("romans:1:1|0"));
    // The range's first word belongs to the handle: taps and new long presses pass it by.
    EXPECT_TRUE(plan.tokens[9].gesture->boundary);
    EXPECT_FALSE(plan.tokens[11].gesture->boundary);
    // In a band of several words the word itself stays transparent, whereas a single selected word
    // paints its own background.
    EXPECT_EQ(plan.tokens[9].look->background, Color::transparent());
    // Words glue to their punctuation; nothing glues to a space.
    EXPECT_TRUE(plan.tokens[1].glueToPrevious);
    EXPECT_FALSE(plan.tokens[2].glueToPrevious);
    EXPECT_FALSE(plan.tokens[0].glueToPrevious);
    EXPECT_TRUE(plan.tokens[2].blank);
    EXPECT_FALSE(plan.tokens[1].blank);
}

TEST_F(InteractiveVersePlanTest, AVerseOfWhiteSpaceLosesItsScopeAndAFirstWordBandLeavesTheNumberOut)
{
    planInteractiveVerse(kPlanVerse, contextFor(2), model);
    ASSERT_TRUE(model.verseScope(QStringLiteral("romans:1:2")));
    // A no-break space counts as white space too. The scope from the previous plan has to go, or a
    // selection could still refer to words that are no longer shown.
    EXPECT_TRUE(planInteractiveVerse(QStringLiteral(" \u00a0 "), contextFor(2), model).tokens.isEmpty());
    EXPECT_FALSE(model.verseScope(QStringLiteral("romans:1:2")));
    EXPECT_EQ(omittedVerseWording(2, std::nullopt), QStringLiteral("This translation does not include verse 2."));
    // A given note replaces the standard sentence and is trimmed at both ends.
    EXPECT_EQ(omittedVerseWording(2, QStringLiteral(" Some manuscripts add it. ")), QStringLiteral("Some manuscripts add it."));

    InteractiveVerseContext numbered = contextFor(3);
    numbered.inlineNumber = 3;
    planInteractiveVerse(kPlanVerse, numbered, model);
    // With one word selected the band belongs to that word, so the number in front of it stays
    // unpainted.
    selectWords(3, {0});
    InteractiveVersePlan plan = planInteractiveVerse(kPlanVerse, numbered, model);
    EXPECT_TRUE(plan.hasLead);
    EXPECT_TRUE(plan.leadHangs);
    EXPECT_TRUE(plan.tokens[0].paintsOwnBand);
    EXPECT_FALSE(plan.leadBanded);
    EXPECT_EQ(plan.tokens[0].look->background.toArgb(), selectionBandFill().toArgb());

    // Two words: the band runs over the lead with the first token.
    selectWords(3, {0, 3});
    plan = planInteractiveVerse(kPlanVerse, numbered, model);
    EXPECT_FALSE(plan.tokens[0].paintsOwnBand);
    EXPECT_TRUE(plan.leadBanded);
}

TEST_F(InteractiveVersePlanTest, QuotationsRunOverTheirTrailingPunctuationAndMarksSetSmallCapitals)
{
    const QList<VerseInteractiveToken> tokens = tokenizeVerseText(QStringLiteral("He said, Follow me. And they went"));
    const TokenTest isWord = [&tokens](int i) { return tokens[i].interactive; };
    const TokenText textAt = [&tokens](int i) { return tokens[i].text; };
    const int count = int(tokens.size());
    // Words: He(0) said(1) Follow(2) me(3) And(4) they(5) went(6).
    EXPECT_EQ(quotationTokens(isWord, {QuotationSpan{2, 4}}, textAt, count), (QSet<int>{5, 6, 7, 8}));
    EXPECT_EQ(
        quotationTokens(isWord, {QuotationSpan{-3, 1}, QuotationSpan{6, 99}, QuotationSpan{3, 3}}, textAt, count), (QSet<int>{0, 14}));
    EXPECT_TRUE(quotationTokens(isWord, {}, textAt, count).isEmpty());

    InteractiveVerseContext context = contextFor(4);
    context.quotedWords = {QuotationSpan{2, 4}};
    VerseMarkDecoration caps;
    caps.smallCaps = true;
    context.marks.insert(0, caps);
    const InteractiveVersePlan plan = planInteractiveVerse(QStringLiteral("He said, Follow me. And they went"), context, model);
    EXPECT_TRUE(plan.tokens[8].quoted);
    EXPECT_FALSE(plan.tokens[9].quoted);
    // The marked word is shown in capitals and carries small-capital data, while the unmarked
    // "said" keeps its text.
    EXPECT_EQ(plan.tokens[0].shownText, QStringLiteral("HE"));
    EXPECT_FALSE(plan.tokens[0].smallCaps.isEmpty());
    EXPECT_EQ(plan.tokens[2].shownText, QStringLiteral("said"));
}

TEST(QuotationTokensTest, AQuotationTakesTheCommaAndClosingMarkAfterItsLastWordButNotTheSpace)
{
    struct Token
    {
        const char *text;
        bool word;
    };
    // Words: He(0) said(1) Love(2) your(3) enemies(4) and(5).
    const Token tokens[] = {{"He", true}, {" ", false}, {"said", true}, {",", false}, {" ", false}, {"Love", true}, {" ", false},
        {"your", true}, {" ", false}, {"enemies", true}, {",", false}, {"\u201D", false}, {" ", false}, {"and", true}};
    const TokenTest isWord = [&tokens](int i) { return tokens[i].word; };
    const TokenText textAt = [&tokens](int i) { return QString::fromUtf8(tokens[i].text); };
    const int count = int(std::size(tokens));
    // Words 2 to 4 run from token 5 to token 9. The comma and the closing mark follow without a
    // gap and are taken along, and the space at 12 stops the run.
    EXPECT_EQ(quotationTokens(isWord, {QuotationSpan{2, 5}}, textAt, count), (QSet<int>{5, 6, 7, 8, 9, 10, 11}));
    // An end beyond the words is clamped; a start not below the end adds nothing.
    EXPECT_EQ(quotationTokens(isWord, {QuotationSpan{4, 99}}, textAt, count), (QSet<int>{9, 10, 11, 12, 13}));
    // The last span starts at 7, beyond the six words, so clamping its end to 6 leaves the start
    // above it.
    EXPECT_TRUE(quotationTokens(isWord, {QuotationSpan{5, 5}, QuotationSpan{4, 2}, QuotationSpan{7, 9}}, textAt, count).isEmpty());
    // Overlapping spans add the same tokens again.
    EXPECT_EQ(quotationTokens(isWord, {QuotationSpan{0, 2}, QuotationSpan{1, 3}}, textAt, count), (QSet<int>{0, 1, 2, 3, 4, 5}));
}

} // namespace
