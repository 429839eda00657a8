// The grammar views' state of one verse: the structure and clause answers, late and in
// either order, and what is cached from them.

#include "features/lexicon/application/source_text/original_text_grammar.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

OriginalTextAlignment grammarAlignment()
{
    OriginalTextAlignment alignment;
    alignment.source = "bsb";
    alignment.translationId = "bsb";
    alignment.chapter = 1;
    alignment.verse = 1;
    alignment.isHebrew = true;
    alignment.original = {
        {"בְּרֵאשִׁ֖ית", "H7225", "HR/Ncfsa", "in beginning", "", false, 0, "בְּ/רֵאשִׁ֖ית"},
        {"בָּרָ֣א", "H1254", "HVqp3ms", "he created", "", false, 1, ""},
        {"אֱלֹהִ֑ים", "H0430", "HNcmpa", "God", "", false, 3, "אֱלֹהִ֑ים"},
    };
    return alignment;
}

GrammarMatch grammarMatch(const char *rule, int firstWord)
{
    return GrammarMatch{GrammarRule{rule, rule}, {GrammarSlot{"WORD", {firstWord}}}, ""};
}

// A reading whose matches depend on whether the verse has a structure.
GrammarReading grammarFixtureReading(const GrammarVerse &verse)
{
    GrammarReading reading;
    reading.verse = verse;
    if (verse.structure) {
        reading.matches
            = {grammarMatch("hebrew.a", 0), grammarMatch("hebrew.c", 2), grammarMatch("hebrew.b", 1), grammarMatch("hebrew.d", 0)};
    } else {
        reading.matches = {grammarMatch("hebrew.a", 0), grammarMatch("hebrew.b", 1), grammarMatch("hebrew.d", 2)};
    }
    return reading;
}

template<typename T>
Task<T> heldGrammarAnswer(SharedFuture<T> answer)
{
    co_return co_await answer;
}

// Answers held until the test lets them go, and the changes applied in order.
struct GrammarAnswers
{
    Promise<std::optional<VerseStructure>> structure;
    Promise<bool> structureOnDevice;
    Promise<std::optional<QList<VerseClause>>> clauses;
    Promise<bool> clausesOnDevice;
    QStringList asked;
    int updates = 0;

    OriginalTextGrammarDeps deps()
    {
        OriginalTextGrammarDeps d;
        d.structureFor = [this](QString book, int chapter, int verse) {
            asked.append(QStringLiteral("structure %1 %2:%3").arg(book).arg(chapter).arg(verse));
            return heldGrammarAnswer(structure.future());
        };
        d.structureOnDevice = [this] { return heldGrammarAnswer(structureOnDevice.future()); };
        d.clausesFor = [this](QString book, int chapter, int verse) {
            asked.append(QStringLiteral("clauses %1 %2:%3").arg(book).arg(chapter).arg(verse));
            return heldGrammarAnswer(clauses.future());
        };
        d.clausesOnDevice = [this] { return heldGrammarAnswer(clausesOnDevice.future()); };
        d.readingOf = grammarFixtureReading;
        return d;
    }

    OriginalTextGrammar::Update update()
    {
        return [this](const std::function<void()> &change) {
            ++updates;
            change();
        };
    }
};

} // namespace

TEST(OriginalTextGrammar, GrammarVerseOfTheAlignment)
{
    const OriginalTextAlignment alignment = grammarAlignment();
    const GrammarVerse verse = grammarVerseOf(alignment, VerseStructure{});
    EXPECT_EQ(verse.chapter, 1);
    EXPECT_TRUE(verse.isHebrew);
    EXPECT_TRUE(verse.structure);
    ASSERT_EQ(verse.words.size(), 3);
    EXPECT_EQ(verse.words.at(2), (GrammarWord{2, 3, "אֱלֹהִ֑ים", "אֱלֹהִ֑ים", "H0430", "HNcmpa", "God"}));
    // A word without its tagged form takes the shown one.
    EXPECT_EQ(verse.words.at(1).raw, "בָּרָ֣א");
    // The tags are read once, at construction, in the verse's language.
    EXPECT_EQ(verse.hebrewTags.size(), 3);
    EXPECT_TRUE(verse.greekTags.isEmpty());
    EXPECT_EQ(verse.hebrewTags.at(1), HebrewTag::parse("HVqp3ms", "בָּרָ֣א"));
    // The engine's own reading reads the plural for God beside its singular verb, and
    // numbers every word.
    const GrammarReading reading = grammarReadingOf(alignment, std::nullopt);
    ASSERT_EQ(reading.matches.size(), 1);
    EXPECT_EQ(reading.matches.at(0).rule.id, "hebrew.plural-form-singular-verb");
    EXPECT_EQ(reading.numbersFor(2), QList<int>{1});
    EXPECT_TRUE(reading.numbersFor(0).isEmpty());
    EXPECT_EQ(reading.numbers.size(), 3);
}

TEST(OriginalTextGrammar, AnOpenRuleFollowsTheStructuresReading)
{
    const OriginalTextAlignment alignment = grammarAlignment();
    const struct
    {
        int open;
        int after;
    } cases[] = {
        {2, 3}, // hebrew.b at word 1 moves to the third place
        {1, 1}, // hebrew.a at word 0 stays first
        {3, 0}, // hebrew.d at word 2 is now at word 0: not the same match
        {0, 0}, // nothing was open
        {7, 7}, // past the matches: nothing to follow, left as it was
    };
    for (const auto &c : cases) {
        GrammarAnswers answers;
        OriginalTextGrammar grammar("genesis", answers.deps());
        EXPECT_EQ(grammar.readingFor(alignment).matches.size(), 3);
        grammar.show(InterlinearView::rules, c.open);
        grammar.openClause = 2;
        grammar.show(InterlinearView::rules, c.open);
        EXPECT_EQ(grammar.openClause, 0);
        grammar.load(alignment, answers.update());
        answers.structure.setValue(VerseStructure{});
        EXPECT_EQ(grammar.openRule, c.after) << c.open;
        EXPECT_TRUE(grammar.structure);
        EXPECT_EQ(grammar.readingFor(alignment).matches.size(), 4);
        EXPECT_EQ(answers.updates, 1);
        EXPECT_EQ(answers.asked, QStringList({"structure genesis 1:1", "clauses genesis 1:1"}));
    }
}

TEST(OriginalTextGrammar, LateAnswersInEitherOrder)
{
    const OriginalTextAlignment alignment = grammarAlignment();
    // Clause data on the device without this verse; the structure comes after the clauses.
    {
        GrammarAnswers answers;
        OriginalTextGrammar grammar("genesis", answers.deps());
        grammar.load(alignment, answers.update());
        EXPECT_FALSE(grammar.clausesLoaded);
        answers.clauses.setValue(std::nullopt);
        answers.clausesOnDevice.setValue(true);
        EXPECT_TRUE(grammar.clausesLoaded);
        EXPECT_FALSE(grammar.clausesMissing);
        EXPECT_TRUE(grammar.clauses.isEmpty());
        grammar.clauseNotesFor(alignment);
        ASSERT_TRUE(grammar.cachedCards());
        answers.structure.setValue(VerseStructure{});
        EXPECT_TRUE(grammar.structure);
        // The structure changed the reading's input: everything derived is dropped.
        EXPECT_FALSE(grammar.cachedReading());
        EXPECT_FALSE(grammar.cachedCards());
        EXPECT_FALSE(grammar.cachedNotes());
        EXPECT_FALSE(grammar.structureMissing);
        EXPECT_EQ(answers.updates, 2);
    }
    // Neither kind of data on the device; the structure's answer first.
    {
        GrammarAnswers answers;
        OriginalTextGrammar grammar("genesis", answers.deps());
        grammar.load(alignment, answers.update());
        answers.structure.setValue(std::nullopt);
        EXPECT_FALSE(grammar.structureMissing);
        answers.structureOnDevice.setValue(false);
        EXPECT_TRUE(grammar.structureMissing);
        answers.clauses.setValue(std::nullopt);
        answers.clausesOnDevice.setValue(false);
        EXPECT_TRUE(grammar.clausesMissing);
        EXPECT_TRUE(grammar.clausesLoaded);
    }
    // Clauses that come drop the cards built without them; data that is on the device
    // but lacks the verse's structure changes nothing.
    {
        GrammarAnswers answers;
        OriginalTextGrammar grammar("genesis", answers.deps());
        grammar.clausesFor(alignment);
        grammar.load(alignment, answers.update());
        answers.clauses.setValue(QList<VerseClause>{VerseClause{{ClausePart{ClauseRole::verb, {1}}}, {}, {}, {}, {}, {}}});
        EXPECT_EQ(grammar.clauses.size(), 1);
        EXPECT_FALSE(grammar.cachedCards());
        EXPECT_TRUE(grammar.cachedReading());
        answers.structure.setValue(std::nullopt);
        answers.structureOnDevice.setValue(true);
        EXPECT_FALSE(grammar.structureMissing);
        EXPECT_EQ(answers.updates, 1);
    }
    // Answers after the state is gone are dropped; without an alignment nothing is asked.
    {
        GrammarAnswers answers;
        auto grammar = std::make_unique<OriginalTextGrammar>("genesis", answers.deps());
        grammar->load(alignment, answers.update());
        grammar.reset();
        answers.structure.setValue(VerseStructure{});
        answers.clauses.setValue(std::nullopt);
        EXPECT_EQ(answers.updates, 0);
        OriginalTextGrammar idle("genesis", answers.deps());
        answers.asked.clear();
        idle.load(std::nullopt, answers.update());
        EXPECT_TRUE(answers.asked.isEmpty());
    }
}

// The engine's own stores over the built-in Hebrew structure and clauses.
TEST(OriginalTextGrammar, TheEngineStoresAnswerWithTheBuiltInStructureAndClauses)
{
    OriginalTextGrammar grammar("genesis");
    int updates = 0;
    grammar.load(grammarAlignment(), [&](const std::function<void()> &change) {
        ++updates;
        change();
    });
    TestSupport::waitFor([&] { return updates == 2; });
    EXPECT_FALSE(grammar.structureMissing);
    ASSERT_TRUE(grammar.structure);
    // "In the beginning" stands before the verb "created".
    EXPECT_EQ(grammar.structure->frontedPhrases, (QList<FrontedPhrase>{FrontedPhrase{1, {0}, QStringLiteral("p")}}));
    EXPECT_FALSE(grammar.clausesMissing);
    EXPECT_TRUE(grammar.clausesLoaded);

    // Genesis 1:1 is one clause. The fixture has no word at position 2, the subject's, so
    // the card has a phrase, the verb and the object's first word.
    const VerseClauseCards &cards = grammar.clausesFor(grammarAlignment());
    ASSERT_EQ(cards.cards.size(), 1);
    QStringList labels;
    for (const ClausePartView &part : cards.cards.at(0).parts) {
        labels.append(part.name.label);
    }
    EXPECT_EQ(labels, (QStringList{"PHRASE", "VERB", "OBJECT"}));
    EXPECT_EQ(cards.cards.at(0).parts.at(2).words, QList<int>{2});
    EXPECT_EQ(grammar.clauseNotesFor(grammarAlignment()),
        (QList<QList<ClauseNote>>{{ClauseNote{1, {"Qal", "perfect", "3rd person", "masculine", "singular"},
            {QStringLiteral("Perfect: the act seen whole, most often past.")}}}}));
}
