/*
 * Checks the choice of words and cards for a daily quiz and the seeds that keep it stable within a
 * day. The frequency list of a corpus yields a window of words that moves with the date, theme
 * sets yield the siblings of a word, and a round takes due cards before others. Dates and seeds
 * are passed in as arguments, so each result can be repeated exactly. The helpers build chips,
 * cards and an index with just the fields these functions need.
 */
#include "features/lexicon/domain/lexicon_quiz_round.h"

#include "features/lexicon/data/lexeme_index.h"
#include "utils/json.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Goes through the real parser with the smallest document that serves here: one corpus with no
// books. The tests read the lemmas back through greek(), which is null-checked separately by
// passing nullptr to ladderWindow.
LexemeIndex quizIndexOf(const Json &lemmas)
{
    return LexemeIndex::parse(toJsonBytes(Json{{"corpora", {{"TAGNT", {{"books", Json::object()}, {"lemmas", lemmas}}}}}}));
}

QStringList quizCardIds(const QList<ReviewCard> &cards)
{
    QStringList ids;
    for (const ReviewCard &card : cards) {
        ids.append(card.id);
    }
    return ids;
}

ReviewCard quizRoundCard(const QString &id)
{
    ReviewCard card;
    card.id = id;
    return card;
}

LexemeChip quizChip(const QString &strong)
{
    LexemeChip chip;
    chip.strong = strong;
    return chip;
}

} // namespace

TEST(LexiconQuizRound, LadderWindowLeavesFunctionWordsOut)
{
    // Ten words, three of them function words ("G846" in the list's other spelling too).
    Json lemmas = Json::object();
    const char *ids[] = {"G3588", "G846", "G0846", "G0026", "G0025", "G5368", "G3056", "G4487", "G4151", "G5550"};
    // Counts fall from 100 in array order, so the expected list is simply the array without the
    // function words, whatever order the JSON object keeps its keys in.
    int count = 100;
    for (const char *id : ids) {
        lemmas[id] = Json{{"n", count--}};
    }
    const LexemeIndex index = quizIndexOf(lemmas);
    const QStringList expected{"G0026", "G0025", "G5368", "G3056", "G4487", "G4151", "G5550"};
    // Seven words remain, fewer than the twelve of a full window, so the whole list is returned
    // and the date makes no difference.
    for (int day = 1; day <= 3; ++day) {
        EXPECT_EQ(ladderWindow(index.greek(), QDate(2026, 5, day)), expected);
    }
    EXPECT_TRUE(ladderWindow(nullptr, QDate(2026, 5, 1)).isEmpty());
    // Totals the parse did not work out are read from the kept lemmas, to the same list.
    LexemeCorpus unparsed = *index.greek();
    // The copy gets a new pointer to an empty value. Clearing the value through the copied pointer
    // would empty it for the index as well, and the next line would then compare two recomputed
    // lists.
    unparsed.frequency = std::make_shared<std::optional<QList<LexemeTotal>>>();
    EXPECT_EQ(unparsed.byFrequency(), index.greek()->byFrequency());

    // More than twelve: twelve consecutive ones of the 150 most frequent, moving daily.
    Json many = Json::object();
    // G0001 gets 999 uses, G0002 gets 998 and so on, so the number in an id is also its frequency
    // rank. That lets the loop below test the limit of 150 on the id alone.
    for (int i = 1; i <= 200; ++i) {
        many[QString("G%1").arg(i, 4, 10, QChar('0')).toStdString()] = Json{{"n", 1000 - i}};
    }
    const LexemeIndex large = quizIndexOf(many);
    const QStringList today = ladderWindow(large.greek(), QDate(2026, 5, 1));
    const QStringList tomorrow = ladderWindow(large.greek(), QDate(2026, 5, 2));
    EXPECT_EQ(today.size(), 12);
    EXPECT_NE(today, tomorrow);
    for (const QString &id : today + tomorrow) {
        EXPECT_LE(id.mid(1).toInt(), 150) << id.toStdString();
    }
}

TEST(LexiconQuizRound, SiblingsComeFromTheChipsSet)
{
    LexiconQuizPool pool;
    const ResolvedThemeSet love(LexiconThemeSet{"love", "", "", "", {}}, {quizChip("G0026"), quizChip("G0025"), quizChip("H0157")});
    const ResolvedThemeSet alone(LexiconThemeSet{"one", "", "", "", {}}, {quizChip("G3056")});
    // The same set is stored under each of its members, so a lookup by any of them finds the whole
    // group.
    pool.setsByStrong = {{"G0026", love}, {"G0025", love}, {"H0157", love}, {"G3056", alone}};
    QStringList siblings;
    for (const LexemeChip &chip : siblingsOf(pool, quizChip("G0025"))) {
        siblings.append(chip.strong);
    }
    // The chip itself is left out and the set's order is kept. Hebrew H0157 stays beside a Greek
    // word here, since script is filtered only when distractors are picked.
    EXPECT_EQ(siblings, QStringList({"G0026", "H0157"}));
    // A set with no other member and a word in no set both give an empty list, not an error.
    EXPECT_TRUE(siblingsOf(pool, quizChip("G3056")).isEmpty());
    EXPECT_TRUE(siblingsOf(pool, quizChip("G0001")).isEmpty());
}

TEST(LexiconQuizRound, DueCardsFirstThenOthersOncePerId)
{
    QList<ReviewCard> cards;
    for (int i = 0; i < 20; ++i) {
        cards.append(quizRoundCard(QString("c%1").arg(i)));
    }
    const QSet<QString> due{"c3", "c11", "c17"};
    const auto isDue = [&due](const ReviewCard &card) { return due.contains(card.id); };
    const QList<ReviewCard> round = pickLexiconQuizRound(cards, isDue, 12345);
    ASSERT_EQ(round.size(), 8);
    // The three due cards must fill the first three places, but their order among themselves is
    // left open, hence the set.
    EXPECT_EQ(QSet<QString>({round.at(0).id, round.at(1).id, round.at(2).id}), due);
    const QStringList ids = quizCardIds(round);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 8);
    // The same seed, the same round; another seed shuffles otherwise.
    EXPECT_EQ(pickLexiconQuizRound(cards, isDue, 12345), round);
    // Two seeds could give the same round by chance, so it is enough that one of the five differs.
    bool differs = false;
    for (std::uint64_t seed = 1; seed < 6; ++seed) {
        differs = differs || pickLexiconQuizRound(cards, isDue, seed) != round;
    }
    EXPECT_TRUE(differs);

    // Too few cards give a shorter round: all five come back, with no repeats to reach eight.
    // Cards with the same id collapse into one on the next line.
    EXPECT_EQ(pickLexiconQuizRound(cards.mid(0, 5), isDue, 7).size(), 5);
    EXPECT_EQ(quizCardIds(pickLexiconQuizRound({quizRoundCard("a"), quizRoundCard("a")}, isDue, 7)), QStringList({"a"}));
    EXPECT_TRUE(pickLexiconQuizRound({}, isDue, 7).isEmpty());
    EXPECT_TRUE(pickLexiconQuizRound(cards, isDue, 7, 0).isEmpty());
    // The limit also holds for due cards: three are due, yet only two come back.
    EXPECT_EQ(pickLexiconQuizRound(cards, isDue, 7, 2).size(), 2);
}

TEST(LexiconQuizRound, SeedsChangeOncePerDay)
{
    const QDate day(2026, 12, 19);
    const int seed = lexiconQuizSeed("lex:G0026", day);
    EXPECT_EQ(lexiconQuizSeed("lex:G0026", day), seed);
    // Both the day and the card id enter the seed. A 31-bit hash can collide, so these
    // inequalities are facts about the chosen inputs, not a promise for every pair.
    EXPECT_NE(lexiconQuizSeed("lex:G0026", day.addDays(1)), seed);
    EXPECT_NE(lexiconQuizSeed("lex:G0025", day), seed);
    EXPECT_GE(seed, 0);
    // FNV-1a of "a#753704" in its low 31 bits, pinned: the value may never depend on the
    // run or the machine.
    EXPECT_EQ(lexiconQuizSeed("a", QDate(2026, 1, 1)), 2129649287);
}
