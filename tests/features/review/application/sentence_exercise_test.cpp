/*
 * Pins down how buildSentenceExercise turns a text, a key, a language and an optional heading into
 * a fill-the-blank question. The choice depends on the key's seed, so the tests run many
 * day-numbered keys over one text and collect the answers in a set, which shows what can be drawn
 * as well as what must not be. expectWellFormed holds the rules for the options and is shared by
 * the tests that loop over keys. One test replays the random draws by hand, so a change in their
 * order fails even when the question still looks right.
 */
#include "features/review/application/sentence_exercise.h"

#include "utils/json.h"
#include "utils/seeded_random.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Joins the parts without a separator, so before and after must carry their own spaces and
// punctuation at the blank.
QString sentenceOf(const SentenceExercise &exercise)
{
    return exercise.before + exercise.answer + exercise.after;
}

// The options are the answer and three distinct words of the pool, none the answer in
// another case.
void expectWellFormed(const SentenceExercise &exercise, StudyLanguage language, const std::string &context)
{
    const QStringList &pool = sentenceDistractorPoolFor(language);
    // A fatal failure here leaves only this helper, not the calling test, whose loop goes on with
    // the next key.
    ASSERT_EQ(exercise.options.size(), 4) << context;
    EXPECT_EQ(exercise.options.count(exercise.answer), 1) << context;
    // The set compares exact spelling. Clashes in case are caught further down, and only between
    // the answer and a distractor.
    EXPECT_EQ(QSet<QString>(exercise.options.begin(), exercise.options.end()).size(), 4) << context;
    for (const QString &option : exercise.options) {
        if (option == exercise.answer) {
            continue;
        }
        EXPECT_TRUE(pool.contains(option)) << context << " " << option.toStdString();
        EXPECT_NE(option.toLower(), exercise.answer.toLower()) << context;
    }
    // A freshly built exercise has no glosses or verses yet. The copyWith test relies on the empty
    // verses to get back to an equal exercise.
    EXPECT_TRUE(exercise.glosses.isEmpty());
    EXPECT_TRUE(exercise.verses.isEmpty());
}

} // namespace

// Candidates are words of five letters or more that are not stop words. In the shepherd verse
// "shall" is long enough but a stop word and "want" has four letters, which leaves "shepherd"
// alone.
TEST(SentenceExercise, TheBlankIsCutFromTheFirstFullSentenceOrTheWholeText)
{
    const struct
    {
        // Held as UTF-8 and decoded with fromUtf8, because some texts have characters outside
        // ASCII, such as the dash in the second case.
        const char *text;
        // What before + answer + after spell.
        const char *sentence;
        // The words the blank may be; empty for no exercise.
        QStringList answers;
    } cases[] = {
        {"", "", {}},
        {"12:30 — 4, 5; 6!", "", {}},
        {"The Lord is my shepherd; I shall not want. He maketh me to lie down.", "The Lord is my shepherd; I shall not want.",
            {"shepherd"}},
        // No sentence end before the line break: the whole text.
        {"  In the beginning God created\nthe heaven and the earth. Amen", "In the beginning God created\nthe heaven and the earth. Amen",
            {"beginning", "created", "heaven", "earth"}},
        // A first sentence of two pieces is never quizzed alone.
        {"Amazing grace. How sweet the sound", "Amazing grace. How sweet the sound", {"Amazing", "grace", "sweet", "sound"}},
        {"Amazing grace.", "Amazing grace.", {"Amazing", "grace"}},
        // Only short words: every word may be the blank.
        {"God is love", "God is love", {"God", "is", "love"}},
        // Only stop words of five letters or more: every word.
        {"Which shall there be?", "Which shall there be?", {"Which", "shall", "there", "be"}},
        // Apostrophes, digits and hyphens split words.
        {"Jesus' disciples 12 heard it: well-known words.", "Jesus' disciples 12 heard it: well-known words.",
            {"Jesus", "disciples", "heard", "known", "words"}},
    };
    for (const auto &c : cases) {
        QSet<QString> seen;
        // Each key seeds its own draw, so the days stand for repeated draws that come out the same
        // on every run.
        for (int day = 0; day < 40; ++day) {
            const QString key = QStringLiteral("card#") + QString::number(day);
            const std::optional<SentenceExercise> exercise = buildSentenceExercise(QString::fromUtf8(c.text), key);
            // With no candidates the result must be nullopt for each key. seen then stays empty
            // and the set comparison after the loop holds as well.
            if (c.answers.isEmpty()) {
                EXPECT_EQ(exercise, std::nullopt) << c.text;
                continue;
            }
            // Must be fatal, since the lines below dereference the optional.
            ASSERT_TRUE(exercise) << c.text;
            EXPECT_EQ(sentenceOf(*exercise), QString::fromUtf8(c.sentence)) << c.text;
            EXPECT_TRUE(c.answers.contains(exercise->answer)) << c.text << " gave " << exercise->answer.toStdString();
            expectWellFormed(*exercise, StudyLanguage::en, c.text);
            seen.insert(exercise->answer);
        }
        // Forty keys reach every candidate of these short texts.
        EXPECT_EQ(seen, QSet<QString>(c.answers.begin(), c.answers.end())) << c.text;
    }
}

// Equality covers the whole exercise, so the same text and key must repeat the order of the
// options and not just the blank.
TEST(SentenceExercise, TheSameTextAndKeyAskTheSameAndAnotherDayMayNot)
{
    const QString text = QStringLiteral("By grace are ye saved through faith; and that not of yourselves: it is the gift of God.");
    const std::optional<SentenceExercise> first = buildSentenceExercise(text, QStringLiteral("catechism:wsc#753704"));
    ASSERT_TRUE(first);
    EXPECT_EQ(buildSentenceExercise(text, QStringLiteral("catechism:wsc#753704")), first);

    bool differs = false;
    // Two days may happen to give the same question, so one difference among the twenty keys is
    // enough, and the loop stops at the first.
    for (int day = 753705; day < 753725 && !differs; ++day) {
        differs = buildSentenceExercise(text, QStringLiteral("catechism:wsc#") + QString::number(day)) != first;
    }
    EXPECT_TRUE(differs);
}

// Heading words are dropped from the candidates, but never so far that no question is left. "The
// chief end of man." under "The chief end" falls back to the short words "of" and "man", and
// "Amen." under "Amen" falls back to the heading's own word.
TEST(SentenceExercise, AWordOfTheQuestionsHeadingIsNeverTheBlank)
{
    const struct
    {
        const char *heading;
        const char *text;
        // The words that are allowed, not the ones that must turn up: the check below asks for a
        // subset, so a listed word that is never drawn does not fail.
        std::vector<const char *> possible;
    } cases[] = {
        // The Shorter Catechism's first question over its answer.
        {"What is the chief end of man?", "Man's chief end is to glorify God, and to enjoy him for ever.", {"glorify", "God", "enjoy", "ever"}},
        // Case is no disguise.
        {"WHAT IS GOD?", "God is a Spirit, infinite, eternal, and unchangeable.", {"Spirit", "infinite", "eternal", "unchangeable"}},
        // When every long word is in the heading, a short one that is not.
        {"The chief end", "The chief end of man.", {"of", "man"}},
        // A sentence of the heading's words alone still asks something.
        {"Amen", "Amen.", {"Amen"}},
    };
    for (const auto &[heading, text, possible] : cases) {
        QSet<QString> answers;
        for (int day = 0; day < 40; ++day) {
            const std::optional<SentenceExercise> exercise = buildSentenceExercise(
                QString::fromUtf8(text), QStringLiteral("catechism:wsc:wsc-1#%1").arg(day), StudyLanguage::en, QString::fromUtf8(heading));
            ASSERT_TRUE(exercise) << heading;
            answers.insert(exercise->answer);
        }
        QSet<QString> expected;
        for (const char *word : possible) {
            expected.insert(QString::fromUtf8(word));
        }
        // subtract changes answers in place, so after it the set holds just the words outside the
        // list, and those are what the message prints.
        EXPECT_TRUE(answers.subtract(expected).isEmpty()) << heading << ": " << ss(QStringList(answers.cbegin(), answers.cend()).join(' '));
    }
    // Without a heading the same answer may blank a word the question shows.
    bool headingWordBlanked = false;
    // Shows that the heading argument makes the difference: "chief" has five letters and is no
    // stop word, so it can be drawn once no heading rules it out.
    for (int day = 0; day < 40 && !headingWordBlanked; ++day) {
        const std::optional<SentenceExercise> exercise = buildSentenceExercise(
            QStringLiteral("Man's chief end is to glorify God, and to enjoy him for ever."), QStringLiteral("catechism:wsc:wsc-1#%1").arg(day));
        headingWordBlanked = exercise && (exercise->answer == QStringLiteral("chief") || exercise->answer == QStringLiteral("end"));
    }
    EXPECT_TRUE(headingWordBlanked);
}

// Repeats the draws with one generator carried through all three steps. Swapping steps, or adding
// a draw between them, would change the questions that existing keys give.
TEST(SentenceExercise, TheDrawsComeInTheOrderAnswerDistractorsOptions)
{
    const QString text = QStringLiteral("Blessed are the merciful: for they shall obtain mercy.");
    const QString key = QStringLiteral("topic:mercy#7");
    // The seed is an int of 31 bits and so never negative, which means the cast keeps its value.
    SeededRandom random{std::uint64_t(quizSeedOf(key))};
    const QStringList candidates = {"Blessed", "merciful", "obtain", "mercy"};
    // The candidates stand in the order of the text, because the draw is an index into that list.
    // "shall" is missing as a stop word.
    const QString answer = candidates.at(qsizetype(random.nextBelow(std::uint64_t(candidates.size()))));
    // A copy, so that the removal and the shuffle leave the shared pool as it is.
    QStringList distractors = sentenceDistractorPoolFor(StudyLanguage::en);
    // The answer has to go before the shuffle: a list of another length could come out in another
    // order and give other distractors.
    distractors.removeIf([&answer](const QString &word) { return word.toLower() == answer.toLower(); });
    seededShuffle(distractors, random);
    // The answer goes in first and the three distractors follow in shuffled order. The second
    // shuffle starts from this order, so it is part of the result.
    QStringList options = QStringList{answer} + distractors.mid(0, 3);
    seededShuffle(options, random);

    const std::optional<SentenceExercise> exercise = buildSentenceExercise(text, key);
    ASSERT_TRUE(exercise);
    EXPECT_EQ(exercise->answer, answer);
    EXPECT_EQ(exercise->options, options);
}

// A text of one word fixes the answer, so the sixty keys vary only the distractors and the order
// of the options. expectWellFormed compares in lower case, which is what would catch "grace"
// offered beside "GRACE".
TEST(SentenceExercise, GraceIsNeverItsOwnDistractorInAnyCase)
{
    for (const char *text : {"Grace", "GRACE", "grace"}) {
        for (int day = 0; day < 60; ++day) {
            const std::optional<SentenceExercise> exercise
                = buildSentenceExercise(QString::fromUtf8(text), QStringLiteral("k#") + QString::number(day));
            ASSERT_TRUE(exercise);
            EXPECT_EQ(exercise->answer, QString::fromUtf8(text)) << "the answer keeps its spelling";
            expectWellFormed(*exercise, StudyLanguage::en, text);
        }
    }
}

// The set must match exactly: "dado" and "Hijo" are too short, and "unigénito" has to stay one
// word despite its accented letter.
TEST(SentenceExercise, ASpanishCardDrawsFromTheSpanishPoolAndStopWords)
{
    const QString text = QStringLiteral("Porque de tal manera amó Dios al mundo, que ha dado a su Hijo unigénito.");
    QSet<QString> answers;
    for (int day = 0; day < 40; ++day) {
        const std::optional<SentenceExercise> exercise
            = buildSentenceExercise(text, QStringLiteral("es#") + QString::number(day), StudyLanguage::es);
        ASSERT_TRUE(exercise);
        expectWellFormed(*exercise, StudyLanguage::es, "es");
        answers.insert(exercise->answer);
    }
    // "Porque" is a Spanish stop word; the English ones do not apply.
    EXPECT_EQ(answers, (QSet<QString>{"manera", "mundo", "unigénito"}));
    // Three distractors must remain after the answer is taken out of the pool, so a pool can't
    // shrink freely.
    EXPECT_EQ(sentenceDistractorPoolFor(StudyLanguage::es).size(), 20);
    EXPECT_EQ(sentenceDistractorPoolFor(StudyLanguage::en).size(), 20);
}

// The flag picks the Spanish table when true. There is no fallback from one table to the other, so
// a word of the wrong language gives nullopt.
TEST(SentenceExercise, GlossesAreFoundByTheLowerCasedWordInTheLanguagesTable)
{
    EXPECT_EQ(glossForWord(QStringLiteral("Grace"), false), QStringLiteral("God's free, unmerited favor toward undeserving sinners"));
    EXPECT_EQ(glossForWord(QStringLiteral("GRACE"), false), glossForWord(QStringLiteral("grace"), false));
    EXPECT_EQ(glossForWord(QStringLiteral("Gracia"), true), QStringLiteral("el favor libre e inmerecido de Dios hacia pecadores indignos"));
    EXPECT_EQ(glossForWord(QStringLiteral("Gracia"), false), std::nullopt);
    EXPECT_EQ(glossForWord(QStringLiteral("grace"), true), std::nullopt);
    EXPECT_EQ(glossForWord(QStringLiteral("shepherd"), false), std::nullopt);
    // Every pool word has its gloss.
    for (const bool spanish : {false, true}) {
        for (const QString &word : sentenceDistractorPoolFor(spanish ? StudyLanguage::es : StudyLanguage::en)) {
            EXPECT_TRUE(glossForWord(word, spanish)) << word.toStdString();
        }
    }
}

// Going back to an empty verse list must give an exercise equal to the first, which shows that the
// other fields came through both copies unchanged.
TEST(SentenceExercise, CopyWithReplacesOnlyTheVerses)
{
    const std::optional<SentenceExercise> exercise = buildSentenceExercise(QStringLiteral("God is love"), QStringLiteral("k"));
    ASSERT_TRUE(exercise);
    const SentenceExercise withVerse = exercise->copyWith({QuizVerseRef{"1-john", 4, 8, 8}});
    EXPECT_EQ(withVerse.verses, QList<QuizVerseRef>({{"1-john", 4, 8, 8}}));
    EXPECT_EQ(withVerse.copyWith({}), *exercise);
}

// The empty string gives the hash's start value with its top bit cleared: 2166136261 becomes
// 18652613.
TEST(SentenceExercise, TheSeedIsTheFixedFnv1aHashInThirtyOneBits)
{
    // Pinned: a seed must come out the same in every process and on every machine.
    EXPECT_EQ(quizSeedOf(QString()), int(2166136261U & 0x7FFFFFFFU));
    // One character runs one round of the hash. The mask turns 0xE40C292C into 0x640C292C, which
    // fits a non-negative int.
    EXPECT_EQ(quizSeedOf(QStringLiteral("a")), int(0xE40C292CU & 0x7FFFFFFFU));
}
