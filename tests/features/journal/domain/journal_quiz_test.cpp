// The quiz record: which questions are valid, the stored form's key order and round trip,
// and what stored texts decode to no quiz.

#include "features/journal/domain/journal_quiz.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Gives nullopt for a question that breaks a rule. The text itself has to be valid JSON, since it
// is parsed before the question is looked at.
std::optional<JournalQuizQuestion> quizQuestionOf(const char *json)
{
    return JournalQuizQuestion::fromJson(parseJson(QString::fromUtf8(json)));
}

} // namespace

TEST(JournalQuizTest, QuestionsAreValidOnlyWithTextTwoOptionsAndAnAnswerAmongThem)
{
    struct Case
    {
        const char *json;
        bool valid;
    };
    // The answer is an index from 0, so with two options 1 is the last valid one and 2 is already
    // out of range. Values of the wrong type, such as a number as the question or a text as the
    // options, make the question invalid and do not throw, unlike in a journal entry.
    const Case cases[] = {
        {R"({"question":"Who?","options":["Paul","Peter"],"answer":1})", true},
        {R"({"question":"Who?","options":["Paul"],"answer":0})", false},
        // Only the text survives, so one option is left.
        {R"({"question":"Who?","options":["Paul","  ",3],"answer":0})", false},
        {R"({"question":"Who?","options":["Paul","Peter"],"answer":-1})", false},
        {R"({"question":"Who?","options":["Paul","Peter"],"answer":2})", false},
        {R"({"question":"Who?","options":["Paul","Peter"]})", false},
        {R"({"question":"  ","options":["Paul","Peter"],"answer":0})", false},
        {R"({"question":null,"options":["Paul","Peter"],"answer":0})", false},
        {R"({"question":"Who?","options":null,"answer":0})", false},
        {R"({"question":"Who?","options":"Paul, Peter","answer":0})", false},
        {R"({"question":7,"options":["Paul","Peter"],"answer":0})", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(quizQuestionOf(c.json).has_value(), c.valid) << c.json;
    }
}

TEST(JournalQuizTest, AQuestionReadsTrimmedWithItsAnswerCountedAfterTheDrops)
{
    // Blank and non-text options are dropped first, leaving Peter and Paul. The answer 1.9 is cut
    // to 1 and counted in that shorter list, so it means Paul; in the list as stored, position 1
    // would be Peter.
    const std::optional<JournalQuizQuestion> question = quizQuestionOf(
        R"({"question":" Who wrote Romans? ","options":[" ", "Peter", null, " Paul ", {"x":1}],"answer":1.9,"explanation":null,"ref":" Rom 1:1 "})");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->question, QStringLiteral("Who wrote Romans?"));
    EXPECT_EQ(question->options, (QStringList{QStringLiteral("Peter"), QStringLiteral("Paul")}));
    EXPECT_EQ(question->answer, 1);
    EXPECT_EQ(question->explanation, QString());
    EXPECT_EQ(question->ref, QStringLiteral("Rom 1:1"));
}

TEST(JournalQuizTest, TheStoredFormWritesItsKeysInOrderAndReadsBack)
{
    // The second question has no explanation or reference, to show that both are still written, as
    // empty texts.
    const JournalQuiz quiz{
        {JournalQuizQuestion{QStringLiteral("Who?"), {QStringLiteral("Paul"), QStringLiteral("Peter"), QStringLiteral("John")}, 2,
             QStringLiteral("He wrote it."), QStringLiteral("John 1:1")},
            JournalQuizQuestion{QStringLiteral("Where?"), {QStringLiteral("Rome"), QStringLiteral("Corinth")}, 0, {}, {}}}};
    const QString stored = quiz.encode();
    // Compares the whole text, so the key order and the compact spacing are fixed too.
    EXPECT_EQ(stored,
        QStringLiteral(
            R"({"questions":[{"question":"Who?","options":["Paul","Peter","John"],"answer":2,"explanation":"He wrote it.","ref":"John 1:1"},)"
            R"({"question":"Where?","options":["Rome","Corinth"],"answer":0,"explanation":"","ref":""}]})"));
    EXPECT_EQ(JournalQuiz::decode(stored), quiz);
}

TEST(JournalQuizTest, AQuizKeepsItsValidQuestionsInOrderAndIsNoneWithoutOne)
{
    // A bare text and a question with one option are skipped without failing the quiz; A and C
    // move together in their stored order.
    const std::optional<JournalQuiz> quiz = JournalQuiz::decode(QStringLiteral(
        R"({"questions":["text",{"question":"A","options":["x","y"],"answer":0},{"question":"B","options":["x"],"answer":0},)"
        R"({"question":"C","options":["x","y"],"answer":1}]})"));
    ASSERT_TRUE(quiz);
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(quiz->questions.size(), 2);
    EXPECT_EQ(quiz->questions[0].question, QStringLiteral("A"));
    EXPECT_EQ(quiz->questions[1].question, QStringLiteral("C"));

    // From an absent text to a list whose one question is invalid, these end as no quiz at all, so
    // a caller need not handle a decoded quiz with zero questions.
    const std::optional<QString> none[]
        = {std::nullopt, QString(), QStringLiteral("  "), QStringLiteral("x"), QStringLiteral("[]"), QStringLiteral("{}"),
            QStringLiteral(R"({"questions":"many"})"), QStringLiteral(R"({"questions":[{"question":"B","options":["x"],"answer":0}]})")};
    for (const std::optional<QString> &stored : none) {
        EXPECT_FALSE(JournalQuiz::decode(stored)) << stored.value_or(QStringLiteral("<absent>")).toStdString();
    }
}
