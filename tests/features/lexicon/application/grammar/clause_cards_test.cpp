/*
 * Checks how a verse's clause notation becomes numbered cards, and how those cards are put into
 * words. A fixture verse and a clause string go through parseVerseClauses() into
 * VerseClauseCards::of(), which hands words to parts, then to other words, and leaves the rest
 * unplaced. Cards, rules and leans are numbered from one, while clauses in the string and words in
 * a verse are counted from zero, so expected numbers often differ by one. The later tests call
 * clausePartName(), clauseOrder() and ClauseCardText directly, with tables of cases.
 */
#include "features/lexicon/application/grammar/clause_cards.h"

#include "features/lexicon/application/grammar/grammar_reading.h"
#include "grammar_verse_fixture.h"

#include <gtest/gtest.h>

namespace {

// Each inner list of word indexes becomes one match with a single slot. The matches share one rule
// id, because a card names its rules by their place in this list, counted from one.
GrammarReading cardsReading(const GrammarVerse &verse, QList<QList<int>> matchWords = {})
{
    QList<GrammarMatch> matches;
    for (const QList<int> &words : matchWords) {
        GrammarMatch match;
        match.rule.id = QStringLiteral("greek.test");
        match.grammarSlots = {GrammarSlot{QStringLiteral("WORDS"), words, std::nullopt}};
        matches.append(match);
    }
    return GrammarReading::withMatches(verse, matches);
}

// A Greek verse of `count` plain nouns, positions equal to indexes.
GrammarVerse cardsNouns(int count)
{
    QList<GrammarFixtureWord> words;
    for (int i = 0; i < count; ++i) {
        words.append({"λόγος", "G3056", "N-NSM", "word"});
    }
    return grammarFixtureVerse(false, words);
}

// In the notation ";" parts the clauses and "|" the fields of one. "s", "v", "vc", "o", "p" and
// "adv" name parts by word position, "&" lists other words, "^0" leans on clause 0, "^3:15" on a
// verse, and "<3:1" says where the clause begins.
VerseClauseCards cardsOf(const GrammarVerse &verse, const char *clauses, QList<QList<int>> matchWords = {})
{
    return VerseClauseCards::of(cardsReading(verse, std::move(matchWords)), parseVerseClauses(QString::fromUtf8(clauses)));
}

// Labels in the order the card holds its parts, which lets a test check sorting and naming
// together.
QStringList cardsLabels(const ClauseCard &card)
{
    QStringList labels;
    for (const ClausePartView &part : card.parts) {
        labels.append(part.name.label);
    }
    return labels;
}

// Every part made here carries word 0: clauseOrder() goes by the order of the list, so the words
// make no difference.
ClausePartView cardsPart(ClauseRole role, const char *label, ClauseTone tone)
{
    return ClausePartView{role, ClausePartName{QString::fromUtf8(label), tone}, {0}};
}

} // namespace

TEST(ClauseCards, NumberedCardsOverWordIndexesWhenPositionsHaveGaps)
{
    // Positions skip 1 and 4, as a verse of one edition does.
    const GrammarVerse verse = grammarFixtureVerse(false,
        {{"καὶ", "G2532", "CONJ", "and", 0}, {"ὁ", "G3588", "T-NSM", "the", 2}, {"λόγος", "G3056", "N-NSM", "word", 3},
            {"ἦν", "G1510", "V-IAI-3S", "was", 5}, {"πρὸς", "G4314", "PREP", "with", 6}, {"τὸν", "G3588", "T-ASM", "the", 7},
            {"θεόν\\.", "G2316", "N-ASM", "God", 8}, {"οὐκ", "G3756", "PRT-N", "not", 9}, {"ἔγνω", "G1097", "V-2AAI-3S", "knew", 10},
            {"αὐτόν", "G0846", "P-ASM", "him", 11}, {"δέ", "G1161", "CONJ", "but", 12}},
        1, 10);
    // The string speaks in positions, the matches in indexes. "s=2-4" finds positions 2 and 3 and
    // passes over the missing 4, giving indexes 1 and 2; "vc=5" gives index 3, and "p=6-8" gives
    // 4, 5 and 6. No word has position 40, so "&40" adds nothing.
    const VerseClauseCards cards = cardsOf(verse, "&0|s=2-4|vc=5|p=6-8;^0|o=11|adv=9|v=10|&40", {{3, 4}, {8, 9}});
    ASSERT_EQ(cards.cards.size(), 2);

    const ClauseCard &first = cards.cards.at(0);
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.otherWords, QList<int>{0});
    EXPECT_EQ(first.parts,
        (QList<ClausePartView>{{ClauseRole::subject, {"SUBJECT", ClauseTone::subject}, {1, 2}},
            {ClauseRole::linkingVerb, {"IS", ClauseTone::verb}, {3}},
            {ClauseRole::predicate, {"PREDICATE", ClauseTone::predicate}, {4, 5, 6}}}));
    // Word 0 stands before the subject, but it is only an other word and has no say in the order.
    EXPECT_EQ(first.order, "the subject first");
    EXPECT_EQ(first.rules, QList<int>{1});
    EXPECT_EQ(first.leansOnCard, std::nullopt);
    // words() joins the other words and the words of the parts in verse order.
    EXPECT_EQ(first.words(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(first.verbs(), QList<int>{3});

    // Parts are ordered by their first word; the negative has no tone and does not decide
    // the order.
    const ClauseCard &second = cards.cards.at(1);
    // The string lists object, adverb, verb. Their first words are at indexes 9, 7 and 8, so the
    // card shows them as adverb, verb, object.
    EXPECT_EQ(cardsLabels(second), (QStringList{"NOT", "VERB", "OBJECT"}));
    EXPECT_EQ(second.parts.at(0).name.tone, ClauseTone::plain);
    EXPECT_EQ(second.order, "the verb first");
    // "^0" is a clause counted from zero; the card it leads to is number 1.
    EXPECT_EQ(second.leansOnCard, 1);
    EXPECT_EQ(second.rules, QList<int>{2});
    // The card has both a lean and an order. The head shows the lean alone, while the about text
    // gives both.
    EXPECT_EQ(ClauseCardText::headText(second, 1), "leans on clause 1");
    EXPECT_EQ(ClauseCardText::aboutText(second, 1), "This clause leans on clause 1. It opens with the verb.");
    // Index 10 is position 12, which neither clause names.
    EXPECT_EQ(cards.unplaced, QList<int>{10});

    // card() takes the card's number, not its place in the list, and gives a pointer to the card
    // in that list, or null below 1 and past the last.
    EXPECT_EQ(cards.card(2), &cards.cards.at(1));
    EXPECT_EQ(cards.card(0), nullptr);
    EXPECT_EQ(cards.card(3), nullptr);
}

TEST(ClauseCards, PartsClaimTheirWordsBeforeOtherWordsAndEachWordOnce)
{
    // Clause 1 names word 1 again and keeps no part: no card, and its other word 2 stands on
    // none. Clause 0 lists word 3 among its other words, but clause 2's verb part takes it.
    const VerseClauseCards cards = cardsOf(cardsNouns(6), "s=0|v=1|&3,4;o=1|&2;v=3|s=3|&4,5");
    ASSERT_EQ(cards.cards.size(), 2);
    // Word 4 is an other word of clause 0 and of clause 2; the earlier clause keeps it.
    EXPECT_EQ(cards.cards.at(0).words(), (QList<int>{0, 1, 4}));
    EXPECT_EQ(cards.cards.at(0).otherWords, QList<int>{4});
    // "v=3" and "s=3" name the same word, and a word is claimed once, so one of the two parts is
    // left empty and dropped.
    EXPECT_EQ(cards.cards.at(1).parts.size(), 1);
    EXPECT_EQ(cards.cards.at(1).parts.at(0).words, QList<int>{3});
    EXPECT_EQ(cards.cards.at(1).otherWords, QList<int>{5});
    EXPECT_EQ(cards.unplaced, QList<int>{2});

    // A position named twice in one part, or one no word carries, shows once or not at all.
    const VerseClauseCards repeated = cardsOf(cardsNouns(3), "s=2,0,2,9|v=1");
    // Positions 2, 0, 2, 9 come out as 0 and 2: sorted, without the repeat, and without 9, which a
    // verse of three words does not have.
    EXPECT_EQ(repeated.cards.at(0).parts.at(0).words, (QList<int>{0, 2}));

    // No clauses, or clauses without parts: every word unplaced.
    EXPECT_EQ(cardsOf(cardsNouns(2), "&0,1;").unplaced, (QList<int>{0, 1}));
    EXPECT_TRUE(cardsOf(cardsNouns(2), "&0,1;").cards.isEmpty());
}

TEST(ClauseCards, LeansPassThroughClausesWithoutCards)
{
    // Clause 2 holds the first word, so it is card 1 and clause 0 card 2. Clause 1 has no
    // card: the lean of clause 2 passes through it to card 2.
    const char *clauses = "v=3;"
                          "o=3|^0;"
                          "v=0|^1;"
                          "o=0|^3:15;"
                          "v=5|^3;"
                          "o=0|^6;"
                          "o=0|^5;"
                          "v=6|^5;"
                          "v=7|^8|<3:1;"
                          "v=8|^99";
    // Clauses 1, 3, 5 and 6 name only words that other clauses hold, so they get no card. Clauses
    // 4, 7, 8 and 9 begin at words 5, 6, 7 and 8 and become cards 3 to 6.
    const VerseClauseCards cards = cardsOf(cardsNouns(9), clauses);
    ASSERT_EQ(cards.cards.size(), 6);
    // Both kinds of lean are compared as a pair, so a lean on a card must leave the verse empty
    // and the other way round. card() is dereferenced unchecked, which the size check above
    // allows.
    const auto leans = [&](int number) { return std::pair(cards.card(number)->leansOnCard, cards.card(number)->leansOnVerse); };
    using Lean = std::pair<std::optional<int>, std::optional<ChapterVerse>>;
    // Clause 2 leans on clause 1, which has no card and leans on clause 0, and that is card 2.
    EXPECT_EQ(leans(1), Lean(2, std::nullopt));
    EXPECT_EQ(leans(2), Lean());
    // Through a clause without a card to the verse it leans on.
    EXPECT_EQ(leans(3), Lean(std::nullopt, ChapterVerse{3, 15}));
    // Two card-less clauses leaning on each other: no lean.
    EXPECT_EQ(leans(4), Lean());
    // A clause leaning on itself, or on a clause that is not there.
    EXPECT_EQ(leans(5), Lean());
    // Where a clause begins does not depend on its lean: the lean on itself is dropped, the
    // beginning in 3:1 is kept.
    EXPECT_EQ(cards.card(5)->beginsIn, (ChapterVerse{3, 1}));
    EXPECT_EQ(leans(6), Lean());
    // The second argument is the chapter on show. A verse of that chapter is named by its number
    // alone, one of another chapter with the chapter before it.
    EXPECT_EQ(ClauseCardText::leansText(*cards.card(3), 3), "leans on a clause in verse 15");
    EXPECT_EQ(ClauseCardText::leansText(*cards.card(3), 4), "leans on a clause in 3:15");
}

TEST(ClauseCards, ARuleGoesToTheCardWithMostOfItsWords)
{
    // Card 1 holds words 0 and 1, card 2 holds words 2 and 3, and word 4 is on neither.
    const VerseClauseCards cards = cardsOf(cardsNouns(5), "v=0|o=1;v=2|o=3",
        {
            {0, 1, 2, 3}, // half and half: the lower card
            {1, 2, 3},
            {4}, // on no card
            {},
            {3, 0},
        });
    ASSERT_EQ(cards.cards.size(), 2);
    // Rule 1 ties at two words each and rule 5 at one each, and both go to card 1. Rules 3 and 4
    // reach no card but still count, so the last one stays number 5.
    EXPECT_EQ(cards.cards.at(0).rules, (QList<int>{1, 5}));
    // Rule 2 has one word on card 1 and two on card 2.
    EXPECT_EQ(cards.cards.at(1).rules, QList<int>{2});
    EXPECT_EQ(cards.unplaced, QList<int>{4});
}

TEST(ClauseCards, PartNamesByRoleAndWords)
{
    // The cases below name words by their index in this verse or in the Hebrew one, so a word
    // added in the middle would shift the rows that use later ones.
    const GrammarVerse greek = grammarFixtureVerse(false,
        {{"καὶ", "G2532", "CONJ"}, {"ἐν", "G1722", "PREP"}, {"ἀρχῇ", "G0746", "N-DSF"}, {"οὐκ", "G3756", "PRT-N"}, {"νῦν", "G3568", "ADV"},
            {"ἀγαπῶν", "G0025", "V-PAP-NSM"}, {"ἀγαπᾶν", "G0025", "V-PAN"}, {"κύριε", "G2962", "N-VSM"}, {"ἦν", "G1510", "V-IAI-3S"},
            {"ἐγένετο", "G1096", "V-2ADI-3S"}, {"μὴ", "G3361", "PRT-N"}, {"καλῶς", "G2573", "ADV"}, {"εἶναι", "G1511", "V-PAN"}});
    const GrammarVerse hebrew = grammarFixtureVerse(true,
        {{"וְ/הָיָה", "H1961", "HC/Vqq3ms"}, {"לֹא", "H3808", "HTn"}, {"שָׁם", "H8033", "HD"}, {"וּ/בְ/בַיִת", "H1004", "HC/R/Ncmsa"},
            {"בַּ/בַּיִת", "H1004", "HRd/Ncmsa"}, {"הַ/בַּיִת", "H1004", "HTd/Ncmsa"}, {"יֹשֵׁב", "H3427", "HVqrmsa"},
            {"אֱמֹר", "H0559", "HVqc"}, {"בְּ/יוֹם", "H3117", "HR/Ncmsa"}});
    struct NameCase
    {
        bool hebrew;
        ClauseRole role;
        QList<int> words;
        // Decides the name for ClauseRole::none: "ON ITS OWN" when true, an empty label when
        // false. In the rows below ClauseRole::apart gets "ON ITS OWN" with either value, unless a
        // vocative makes it "ADDRESS".
        bool onlyPart;
        const char *label;
        ClauseTone tone;
    };
    // "IS" needs every word to be a form of the Greek verb "to be": 8 with 12 passes, 8 with 9
    // does not. An adverbial part likewise needs all its words of one kind, so a negative with an
    // adverb is only a "MODIFIER". "PHRASE" instead looks at how the part opens, and one vocative
    // is enough for "ADDRESS".
    const NameCase cases[] = {
        {false, ClauseRole::subject, {2}, false, "SUBJECT", ClauseTone::subject},
        {false, ClauseRole::verb, {9}, false, "VERB", ClauseTone::verb},
        {false, ClauseRole::linkingVerb, {8}, false, "IS", ClauseTone::verb},
        {false, ClauseRole::linkingVerb, {8, 12}, false, "IS", ClauseTone::verb},
        {false, ClauseRole::linkingVerb, {8, 9}, false, "LINKING VERB", ClauseTone::verb},
        {false, ClauseRole::object, {2}, false, "OBJECT", ClauseTone::object},
        {false, ClauseRole::secondObject, {2}, false, "SECOND OBJECT", ClauseTone::object},
        {false, ClauseRole::indirectObject, {2}, false, "INDIRECT OBJECT", ClauseTone::indirect},
        {false, ClauseRole::predicate, {2}, false, "PREDICATE", ClauseTone::predicate},
        {false, ClauseRole::phrase, {2}, false, "PHRASE", ClauseTone::adverbial},
        // A conjunction, then a preposition.
        {false, ClauseRole::adverbial, {0, 1, 2}, false, "PHRASE", ClauseTone::adverbial},
        {false, ClauseRole::adverbial, {4}, false, "ADVERB", ClauseTone::adverbial},
        {false, ClauseRole::adverbial, {4, 11}, false, "ADVERB", ClauseTone::adverbial},
        {false, ClauseRole::adverbial, {3}, false, "NOT", ClauseTone::plain},
        {false, ClauseRole::adverbial, {3, 10}, false, "NOT", ClauseTone::plain},
        {false, ClauseRole::adverbial, {3, 4}, false, "MODIFIER", ClauseTone::adverbial},
        {false, ClauseRole::adverbial, {2, 1}, false, "MODIFIER", ClauseTone::adverbial},
        {false, ClauseRole::adverbial, {5}, false, "PARTICIPLE", ClauseTone::adverbial},
        {false, ClauseRole::adverbial, {6}, false, "INFINITIVE", ClauseTone::adverbial},
        {false, ClauseRole::adverbial, {5, 6}, false, "MODIFIER", ClauseTone::adverbial},
        {false, ClauseRole::apart, {2, 7}, false, "ADDRESS", ClauseTone::plain},
        {false, ClauseRole::apart, {2}, true, "ON ITS OWN", ClauseTone::plain},
        {false, ClauseRole::none, {2}, true, "ON ITS OWN", ClauseTone::plain},
        {false, ClauseRole::none, {2}, false, "", ClauseTone::plain},
        {true, ClauseRole::linkingVerb, {0}, false, "LINKING VERB", ClauseTone::verb},
        {true, ClauseRole::adverbial, {1}, false, "NOT", ClauseTone::plain},
        {true, ClauseRole::adverbial, {2}, false, "ADVERB", ClauseTone::adverbial},
        // Past the leading "and" to the preposition; with the article too.
        {true, ClauseRole::adverbial, {3}, false, "PHRASE", ClauseTone::adverbial},
        {true, ClauseRole::adverbial, {4}, false, "PHRASE", ClauseTone::adverbial},
        // Only the first word counts.
        {true, ClauseRole::adverbial, {5, 8}, false, "MODIFIER", ClauseTone::adverbial},
        {true, ClauseRole::adverbial, {6}, false, "PARTICIPLE", ClauseTone::adverbial},
        {true, ClauseRole::adverbial, {7}, false, "INFINITIVE", ClauseTone::adverbial},
        {true, ClauseRole::apart, {5}, false, "ON ITS OWN", ClauseTone::plain},
    };
    for (const NameCase &c : cases) {
        // The failure message reads the first word, so each row needs at least one.
        EXPECT_EQ(clausePartName(c.hebrew ? hebrew : greek, c.role, c.words, c.onlyPart), (ClausePartName{c.label, c.tone}))
            << clauseRoleCode(c.role).toStdString() << " " << c.words.constFirst() << (c.hebrew ? " hebrew" : " greek");
    }
}

TEST(ClauseCards, TheOrderIsReadFromTheFirstTonedPart)
{
    const ClausePartView subject = cardsPart(ClauseRole::subject, "SUBJECT", ClauseTone::subject);
    const ClausePartView verb = cardsPart(ClauseRole::verb, "VERB", ClauseTone::verb);
    const ClausePartView isPart = cardsPart(ClauseRole::linkingVerb, "IS", ClauseTone::verb);
    const ClausePartView notPart = cardsPart(ClauseRole::adverbial, "NOT", ClauseTone::plain);
    const ClausePartView apart = cardsPart(ClauseRole::apart, "ADDRESS", ClauseTone::plain);
    struct OrderCase
    {
        QList<ClausePartView> parts;
        std::optional<QString> order;
    };
    // Parts with a plain tone are passed over: in the second row "NOT" and "ADDRESS" come first,
    // yet the verb gives the order. For an adverbial part the label picks the wording, so an
    // adverbial "PHRASE" reads the same as a part with the phrase role.
    const OrderCase cases[] = {
        {{subject, verb}, "the subject first"},
        {{notPart, apart, verb, subject}, "the verb first"},
        {{isPart, subject}, "the verb first"},
        {{cardsPart(ClauseRole::object, "OBJECT", ClauseTone::object), verb}, "the object first"},
        {{cardsPart(ClauseRole::secondObject, "SECOND OBJECT", ClauseTone::object), verb}, "the second object first"},
        {{cardsPart(ClauseRole::indirectObject, "INDIRECT OBJECT", ClauseTone::indirect), verb}, "the indirect object first"},
        {{cardsPart(ClauseRole::predicate, "PREDICATE", ClauseTone::predicate), subject}, "the predicate first"},
        {{cardsPart(ClauseRole::adverbial, "ADVERB", ClauseTone::adverbial), verb}, "an adverb first"},
        {{cardsPart(ClauseRole::phrase, "PHRASE", ClauseTone::adverbial), verb}, "a phrase first"},
        {{cardsPart(ClauseRole::adverbial, "PHRASE", ClauseTone::adverbial), verb}, "a phrase first"},
        {{cardsPart(ClauseRole::adverbial, "PARTICIPLE", ClauseTone::adverbial), verb}, "a participle first"},
        {{cardsPart(ClauseRole::adverbial, "INFINITIVE", ClauseTone::adverbial), verb}, "an infinitive first"},
        {{cardsPart(ClauseRole::adverbial, "MODIFIER", ClauseTone::adverbial), verb}, "a modifier first"},
        // One toned part, or none: no order.
        {{verb, notPart}, std::nullopt},
        {{apart, verb}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const OrderCase &c : cases) {
        EXPECT_EQ(clauseOrder(c.parts), c.order) << c.order.value_or("none").toStdString();
    }

    // A card whose one toned part stands beside a negative: its head is its lean or none.
    const GrammarVerse verse = grammarFixtureVerse(false,
        {{"ἔγνω", "G1097", "V-2AAI-3S"}, {"οὐκ", "G3756", "PRT-N"}, {"ἔγνω", "G1097", "V-2AAI-3S"}, {"οὐ", "G3756", "PRT-N"}});
    // Each card has a verb and a negative, so one toned part and no order. Only the second clause
    // has a lean.
    const VerseClauseCards cards = cardsOf(verse, "v=0|adv=1;v=2|adv=3|^0");
    ASSERT_EQ(cards.cards.size(), 2);
    EXPECT_EQ(cards.cards.at(0).order, std::nullopt);
    // With nothing to say, headText() gives no value while aboutText() gives an empty string.
    EXPECT_EQ(ClauseCardText::headText(cards.cards.at(0), 1), std::nullopt);
    EXPECT_EQ(ClauseCardText::aboutText(cards.cards.at(0), 1), "");
    EXPECT_EQ(ClauseCardText::headText(cards.cards.at(1), 1), "leans on clause 1");
}

TEST(ClauseCards, SpanSentencesNameVersesOfTheShownChapterByNumberAlone)
{
    // A fresh card has no beginning, end, lean or order, so there is no span sentence and the
    // about text is empty.
    ClauseCard card;
    EXPECT_EQ(ClauseCardText::spanText(card, 3), std::nullopt);
    EXPECT_EQ(ClauseCardText::aboutText(card, 3), "");

    card.beginsIn = ChapterVerse{3, 15};
    EXPECT_EQ(ClauseCardText::spanText(card, 3), "This clause begins in verse 15: these are the parts that stand in this verse.");
    card.beginsIn = ChapterVerse{2, 15};
    // Chapter 2 is not the chapter on show, so the verse is now written 2:15.
    EXPECT_EQ(ClauseCardText::spanText(card, 3), "This clause begins in 2:15: these are the parts that stand in this verse.");
    card.runsInto = ChapterVerse{3, 17};
    EXPECT_EQ(ClauseCardText::spanText(card, 3),
        "This clause begins in 2:15 and runs on into verse 17: these are the parts that stand in this verse.");
    // The two ends of the span are independent: with the beginning gone, the sentence speaks only
    // of where the clause runs on.
    card.beginsIn.reset();
    EXPECT_EQ(ClauseCardText::spanText(card, 3), "This clause runs on into verse 17: these are the parts that stand in this verse.");

    card.beginsIn = ChapterVerse{3, 15};
    card.runsInto.reset();
    card.leansOnCard = 2;
    card.order = QStringLiteral("an adverb first");
    EXPECT_EQ(ClauseCardText::headText(card, 3), "leans on clause 2");
    // The sentences come in a fixed order: lean, opening, span. The order "an adverb first" is
    // reworded as "It opens with an adverb."
    EXPECT_EQ(ClauseCardText::aboutText(card, 3),
        "This clause leans on clause 2. It opens with an adverb. This clause begins in verse 15: these are the parts that stand in "
        "this verse.");
    card.leansOnCard.reset();
    // Without a lean the head falls back to the order, and the about text simply loses its first
    // sentence.
    EXPECT_EQ(ClauseCardText::headText(card, 3), "an adverb first");
    EXPECT_EQ(ClauseCardText::aboutText(card, 3),
        "It opens with an adverb. This clause begins in verse 15: these are the parts that stand in this verse.");
}
