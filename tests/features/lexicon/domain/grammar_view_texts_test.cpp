/*
 * Checks the wording, nesting depth and colours that the grammar views show for rules and clauses.
 * Small helpers build clause cards and word tokens by hand, and the tests pass them to free
 * functions and compare whole sentences, so a changed comma fails too. Cards and rules are
 * numbered from one, while words are addressed by position from zero, and numbers or positions out
 * of range are expected to give an empty or zero answer. The last test switches the process-wide
 * palette and has to put it back.
 */
#include "features/lexicon/domain/grammar_view_texts.h"

#include "constants/bible_theme_palettes.h"
#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

namespace {

// A card numbered `number` leaning as given; a part of one word so that it is a real card.
ClauseCard viewTextsCard(int number, std::optional<int> leansOnCard = std::nullopt, std::optional<ChapterVerse> leansOnVerse = std::nullopt)
{
    ClauseCard card;
    card.number = number;
    // The card's single word sits at number - 1, so cards 1, 2 and 3 hold words 0, 1 and 2 and do
    // not overlap.
    card.parts = {ClausePartView{ClauseRole::verb, ClausePartName{QStringLiteral("VERB"), ClauseTone::verb}, {number - 1}}};
    // A lean within the verse names a card by number; a lean outside it names a chapter and verse.
    // The depth test uses both.
    card.leansOnCard = leansOnCard;
    card.leansOnVerse = leansOnVerse;
    return card;
}

VerseClauseCards viewTextsCards(QList<ClauseCard> cards)
{
    VerseClauseCards verse;
    verse.cards = std::move(cards);
    return verse;
}

AlignedOriginalToken viewTextsToken(const QString &text, const QString &morph = QString(), bool joinsNext = false)
{
    AlignedOriginalToken token;
    token.text = text;
    token.morph = morph;
    token.joinsNext = joinsNext;
    return token;
}

} // namespace

TEST(GrammarViewTexts, ShownNumbersAndRuleIntroductions)
{
    struct Case
    {
        int selected;
        int count;
        int shown;
    };
    // A selection counts only from 1 to the number of entries. Everything else, including 1 of 0,
    // becomes 0, which stands for nothing open.
    for (const Case &c : {Case{0, 3, 0}, Case{-1, 3, 0}, Case{4, 3, 0}, Case{1, 3, 1}, Case{3, 3, 3}, Case{1, 0, 0}}) {
        EXPECT_EQ(grammarShownNumber(c.selected, c.count), c.shown) << c.selected << " of " << c.count;
    }
    // No rules give no sentence at all, and a single rule has its own wording, not the plural with
    // a 1 in it.
    EXPECT_EQ(grammarRulesIntro(0), QString());
    EXPECT_EQ(grammarRulesIntro(1), QStringLiteral("One grammar rule in this verse. Tap it to see how it works here."));
    EXPECT_EQ(grammarRulesIntro(3), QStringLiteral("3 grammar rules in this verse, in reading order. Tap one to see how it works here."));
    EXPECT_EQ(grammarRuleAnnouncement(2, QStringLiteral("Story sequence")), QStringLiteral("Rule 2, Story sequence"));
}

TEST(GrammarViewTexts, PatternSlotsJoinTheirFormsAndNameAnOutsideWordsVerse)
{
    GrammarMatch match;
    // The second value lists word positions in the verse; the third is a word from outside it,
    // with its verse number. The ANTECEDENT slot has no positions, so its text comes from that
    // outside word, its label gains "V. 15" and its flag is set.
    match.grammarSlots = {
        GrammarSlot{QStringLiteral("ARTICLE"), {0}, std::nullopt},
        GrammarSlot{QStringLiteral("NOUNS"), {1, 3, 9}, std::nullopt},
        GrammarSlot{QStringLiteral("ANTECEDENT"), {}, GrammarOutsideWord{QStringLiteral("λόγος"), QStringLiteral("word"), 15}},
    };
    const QStringList forms{QStringLiteral("ὁ"), QStringLiteral("θεὸς"), QStringLiteral("καὶ"), QStringLiteral("πατὴρ")};
    EXPECT_EQ(grammarPatternSlots(match, forms),
        (QList<GrammarSlotModel>{{QStringLiteral("ὁ"), QStringLiteral("ARTICLE"), false},
            // A position past the verse's words adds nothing.
            {QStringLiteral("θεὸς πατὴρ"), QStringLiteral("NOUNS"), false},
            {QStringLiteral("λόγος"), QStringLiteral("ANTECEDENT, V. 15"), true}}));
}

TEST(GrammarViewTexts, ClauseIntroductionsAndMessages)
{
    EXPECT_EQ(grammarClausesIntro(1, false),
        QStringLiteral("One clause. Each part is named and coloured by what it does in its clause. Tap a clause to open it."));
    // The second argument is set for Hebrew and adds the remark on reading direction.
    EXPECT_EQ(grammarClausesIntro(4, true),
        QStringLiteral("4 clauses, in reading order. Each part is named and coloured by what it does in its clause; Hebrew reads from "
                       "the right. Tap a clause to open it."));
    // The flag chooses between two reasons for an empty view: the clause data is not on the
    // device, or it is there but has nothing for this verse.
    EXPECT_EQ(grammarClausesMessage(true),
        QStringLiteral("The clauses are not on this device yet: they come with the Lexicon indexes (Library → Lexicon)."));
    EXPECT_EQ(grammarClausesMessage(false),
        QStringLiteral("No clause is marked in this verse: the syntax trees do not read it in the edition behind this translation."));

    const QList<AlignedOriginalToken> tokens{viewTextsToken(QStringLiteral("כָּל"), QString(), true), viewTextsToken(QStringLiteral("הָאָרֶץ"))};
    // Position 7 lies past the two words and is skipped. The first word shows its maqaf because it
    // joins the next.
    EXPECT_EQ(grammarClausesOutsideText(tokens, {0, 1, 7}),
        QStringLiteral("Not in a clause here: כָּל־ · הָאָרֶץ. The trees give these words no clause, or read another edition at them."));
    EXPECT_EQ(grammarClausesOutsideText(tokens, {}), QString());
}

TEST(GrammarViewTexts, DepthFollowsTheLeansOfTheVerseAndOneStepBeyondIt)
{
    const ChapterVerse previous{3, 15};
    struct Case
    {
        const char *name;
        QList<ClauseCard> cards;
        QList<int> depths;
    };
    // Depth counts the leans up to a main clause, and a lean on another verse counts as one step.
    // In the last row card 1 has depth 1, card 2 has 2 and card 3 has 3; card 4 would have 4 but
    // stops at 3. The same limit ends a cycle or a card leaning on itself, so both give 3.
    const QList<Case> cases{
        {"all main", {viewTextsCard(1), viewTextsCard(2)}, {0, 0}},
        {"a chain of two", {viewTextsCard(1), viewTextsCard(2, 1), viewTextsCard(3, 2)}, {0, 1, 2}},
        {"only another verse", {viewTextsCard(1, std::nullopt, previous)}, {1}},
        {"on a clause that leans on another verse", {viewTextsCard(1, std::nullopt, previous), viewTextsCard(2, 1)}, {1, 2}},
        {"a cycle", {viewTextsCard(1, 2), viewTextsCard(2, 1)}, {3, 3}},
        {"itself", {viewTextsCard(1, 1)}, {3}},
        {"never past three", {viewTextsCard(1, std::nullopt, previous), viewTextsCard(2, 1), viewTextsCard(3, 2), viewTextsCard(4, 3)},
            {1, 2, 3, 3}},
    };
    for (const Case &c : cases) {
        const VerseClauseCards cards = viewTextsCards(c.cards);
        QList<int> depths;
        for (const ClauseCard &card : cards.cards) {
            // The card is looked up by its number, not by its place in the list.
            depths.append(clauseCardDepth(cards, card.number));
        }
        EXPECT_EQ(depths, c.depths) << c.name;
    }
    // A number that no card has gives depth 0, the same as a main clause.
    EXPECT_EQ(clauseCardDepth(viewTextsCards({}), 1), 0);
}

TEST(GrammarViewTexts, TonesOfTheLegendAndTheirNames)
{
    ClauseCard card = viewTextsCard(1);
    // The parts stand in the order plain, verb, subject, so the next check shows that the legend
    // follows a fixed order of tones and not the order of the words.
    card.parts = {
        ClausePartView{ClauseRole::none, ClausePartName{QString(), ClauseTone::plain}, {0}},
        ClausePartView{ClauseRole::verb, ClausePartName{QStringLiteral("VERB"), ClauseTone::verb}, {1}},
        ClausePartView{ClauseRole::subject, ClausePartName{QStringLiteral("SUBJECT"), ClauseTone::subject}, {2}},
    };
    const QList<ClauseTone> tones = clauseTonesOf(viewTextsCards({card}));
    EXPECT_EQ(tones, (QList<ClauseTone>{ClauseTone::subject, ClauseTone::verb, ClauseTone::plain}));
    // The colour key leaves out the plain tone, which has no hue to explain.
    const QList<ClauseTone> key = clauseToneKeyTones(tones);
    EXPECT_EQ(key, (QList<ClauseTone>{ClauseTone::subject, ClauseTone::verb}));
    QStringList labels;
    for (const ClauseTone tone : {ClauseTone::subject, ClauseTone::verb, ClauseTone::predicate, ClauseTone::object, ClauseTone::indirect,
             ClauseTone::adverbial, ClauseTone::plain}) {
        labels.append(clauseToneLabel(tone));
    }
    EXPECT_EQ(labels, (QStringList{"Subject", "Verb", "Predicate", "Object", "Indirect object", "Adverb, phrase or modifier",
                          "Outside the pattern"}));
}

TEST(GrammarViewTexts, HeadAnnouncementsNotesOfACardAndWordForms)
{
    EXPECT_EQ(clauseHeadAnnouncement(1, QStringLiteral("leans on clause 2")), QStringLiteral("Clause 1, leans on clause 2, open"));
    EXPECT_EQ(clauseHeadAnnouncement(3, std::nullopt), QStringLiteral("Clause 3, open"));

    // The outer list has one entry for each card in order, so card 1 reads entry 0. Card 2 has an
    // empty entry, and numbers 3 and 0 have none; all three come back empty.
    const QList<QList<ClauseNote>> notes{{ClauseNote{0, {QStringLiteral("aorist")}, {}}}, {}};
    EXPECT_EQ(clauseCardNotes(notes, 1), notes.at(0));
    EXPECT_TRUE(clauseCardNotes(notes, 2).isEmpty());
    EXPECT_TRUE(clauseCardNotes(notes, 3).isEmpty());
    EXPECT_TRUE(clauseCardNotes(notes, 0).isEmpty());

    EXPECT_EQ(clauseWordForm(viewTextsToken(QStringLiteral("כָּל"), QString(), true)), QStringLiteral("כָּל־"));

    // A sentence that opens with a Hebrew word still reads left to right.
    const QString hebrewFirst = QStringLiteral("אֱלֹהִים is plural in form.");
    // The mark U+200E is put in front because text that opens with a Hebrew letter would otherwise
    // take its direction from that letter. A sentence opening with a Latin letter is returned
    // unchanged.
    EXPECT_EQ(grammarLeftToRight(hebrewFirst), QChar(0x200E) + hebrewFirst);
    EXPECT_EQ(grammarLeftToRight(QStringLiteral("The verb first.")), QStringLiteral("The verb first."));
    EXPECT_EQ(clauseWordForm(viewTextsToken(QStringLiteral("λόγος"))), QStringLiteral("λόγος"));
}

TEST(GrammarViewTexts, WordParseDropsOnlyAnEndingsGender)
{
    // Without a morphology code there is nothing to parse, so the result is empty rather than a
    // blank parse.
    EXPECT_EQ(clauseWordParse(viewTextsToken(QStringLiteral("δέ"))), std::nullopt);

    const std::optional<WordParse> verb = clauseWordParse(viewTextsToken(QStringLiteral("ἦν"), QStringLiteral("V-IAI-3S")));
    ASSERT_TRUE(verb);
    EXPECT_EQ(verb->morphology.pos, MorphPos::verb);
    EXPECT_EQ(verb->code, QStringLiteral("V-IAI-3S"));

    const AlignedOriginalToken plural = viewTextsToken(QStringLiteral("אֱלֹהִים"), QStringLiteral("HNcmpa"));
    // This secures the case itself: if the decoder did not count this noun as tagged by its
    // ending, the missing gender below would prove nothing.
    ASSERT_TRUE(LexicalGenderLookup::endingTagged(MorphologyDecoder::decode(plural.morph)));
    const std::optional<WordParse> noun = clauseWordParse(plural);
    ASSERT_TRUE(noun);
    EXPECT_EQ(noun->morphology.gender, std::nullopt);
    // Only the gender is dropped; the number stays as decoded.
    EXPECT_EQ(noun->morphology.number, MorphologyDecoder::decode(plural.morph).number);

    const std::optional<WordParse> singular = clauseWordParse(viewTextsToken(QStringLiteral("אֶרֶץ"), QStringLiteral("HNcfsa")));
    ASSERT_TRUE(singular);
    // The singular form keeps its gender, so nouns in general do not lose it.
    EXPECT_TRUE(singular->morphology.gender.has_value());
}

TEST(GrammarViewTexts, PartColoursAreReadableInLightAndDarkPalettes)
{
    for (const char *id : {"light", "dark", "sepia", "oled"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(id)));
        for (const ClauseTone tone : {ClauseTone::subject, ClauseTone::verb, ClauseTone::predicate, ClauseTone::object,
                 ClauseTone::indirect, ClauseTone::adverbial, ClauseTone::plain}) {
            const ClausePartColors colors = clausePartColors(tone);
            // The bundle must equal the three separate functions, so a view may use either and get
            // the same colours.
            EXPECT_EQ(colors, (ClausePartColors{clauseInk(tone), clauseWash(tone), clauseTextOn(tone)}));
            EXPECT_GE(contrastRatio(colors.text, colors.wash), 4.5) << id << " " << clauseToneLabel(tone).toStdString();
            // The ink is measured against the page background, the text against the part's own
            // wash, since that is where they are drawn.
            EXPECT_GE(contrastRatio(colors.ink, AppColors::background()), 4.5) << id << " " << clauseToneLabel(tone).toStdString();
            // The contrast above is computed from the wash alone; if it were translucent, the
            // colour behind it would change the result.
            EXPECT_TRUE(colors.wash.isOpaque());
        }
        // The plain tone has no hue, so its wash is just the surface colour, while a verb's must
        // differ from it to be seen.
        EXPECT_EQ(clauseWash(ClauseTone::plain), AppColors::surface()) << id;
        EXPECT_EQ(clauseHue(ClauseTone::plain), std::nullopt);
        EXPECT_NE(clauseWash(ClauseTone::verb), AppColors::surface()) << id;
    }
    // The palette outlives the test, so it is restored for those that run afterwards.
    AppColors::resetToInitial();
}
