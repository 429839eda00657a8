/*
 * Checks how a trivia question is presented: its verse reference, option letters, difficulty
 * labels, the state of an option row and the colours that state leads to. The state is worked out
 * first from the option, the answer, the pick and whether the question is answered. The colour set
 * then turns that state into a look, using either the app palette or the fixed colours meant for a
 * scene. These are plain value checks that build no widgets.
 */
#include "features/paths/domain/trivia_question_look.h"

#include <gtest/gtest.h>

namespace {

// Only the verses vary; the display name is passed to reference() separately, since the question
// holds just the book's id.
TriviaQuestion triviaLookQuestion(QList<int> verses)
{
    TriviaQuestion question;
    question.id = QStringLiteral("q1");
    question.book = QStringLiteral("genesis");
    question.chapter = 1;
    question.verses = std::move(verses);
    return question;
}

} // namespace

TEST(TriviaQuestionLook, ReferencesLettersAndLabels)
{
    // The reference uses the first and last entries as given, without sorting or showing gaps:
    // {14, 16, 19} reads 14–19 and {19, 14} reads 19–14. Equal ends collapse to one verse, and an
    // empty list leaves the chapter alone.
    const std::pair<QList<int>, const char *> references[] = {
        {{3}, "Genesis 1:3"},
        {{}, "Genesis 1"},
        {{14, 16, 19}, "Genesis 1:14–19"},
        {{19, 14}, "Genesis 1:19–14"},
        {{5, 5}, "Genesis 1:5"},
    };
    for (const auto &[verses, reference] : references) {
        EXPECT_EQ(triviaLookQuestion(verses).reference(QStringLiteral("Genesis")), QString::fromUtf8(reference));
    }

    EXPECT_EQ(triviaOptionLetter(0), QStringLiteral("A"));
    EXPECT_EQ(triviaOptionLetter(2), QStringLiteral("C"));
    // A negative index gives a placeholder instead of a letter computed from it.
    EXPECT_EQ(triviaOptionLetter(-1), QStringLiteral("?"));
    EXPECT_EQ(triviaOptionText(1, QStringLiteral("Light")), QStringLiteral("B.  Light"));

    const std::tuple<TriviaDifficulty, const char *, const char *> labels[] = {
        {TriviaDifficulty::easy, "Easy", "Fácil"},
        {TriviaDifficulty::medium, "Medium", "Media"},
        {TriviaDifficulty::hard, "Hard", "Difícil"},
    };
    for (const auto &[difficulty, en, es] : labels) {
        EXPECT_EQ(triviaDifficultyLabel(difficulty, StudyLanguage::en), QString::fromUtf8(en));
        EXPECT_EQ(triviaDifficultyLabel(difficulty, StudyLanguage::es), QString::fromUtf8(es));
    }
}

TEST(TriviaQuestionLook, RowStatesInTheirOrder)
{
    const QString answer = QStringLiteral("Light");
    struct Case
    {
        const char *option;
        std::optional<QString> picked;
        bool answered;
        TriviaOptionState state;
    };
    // Until the question is answered, a picked row shows only as picked, even when it is the right
    // one, so nothing is given away. Afterwards the answer's row is right whatever was picked, the
    // pick is wrong if it differs, and other rows stay plain.
    const Case cases[] = {
        {"Light", QStringLiteral("Light"), true, TriviaOptionState::right},
        {"Light", QStringLiteral("Dark"), true, TriviaOptionState::right},
        {"Dark", QStringLiteral("Dark"), true, TriviaOptionState::wrong},
        {"Water", QStringLiteral("Dark"), true, TriviaOptionState::plain},
        {"Dark", QStringLiteral("Dark"), false, TriviaOptionState::picked},
        {"Light", QStringLiteral("Light"), false, TriviaOptionState::picked},
        {"Light", std::nullopt, true, TriviaOptionState::right},
        {"Light", std::nullopt, false, TriviaOptionState::plain},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(triviaOptionState(QString::fromUtf8(c.option), answer, c.picked, c.answered), c.state)
            << c.option << " picked " << c.picked.value_or(QStringLiteral("-")).toStdString() << " answered " << c.answered;
    }
    // An explicit flag wins over the pick: false with a pick is still unanswered, and true without
    // one is answered. With no flag, having a pick decides.
    EXPECT_FALSE(triviaQuestionAnswered(std::nullopt, std::nullopt));
    EXPECT_TRUE(triviaQuestionAnswered(std::nullopt, QStringLiteral("Dark")));
    EXPECT_FALSE(triviaQuestionAnswered(false, QStringLiteral("Dark")));
    EXPECT_TRUE(triviaQuestionAnswered(true, std::nullopt));
}

TEST(TriviaQuestionLook, ColoursOverThePaletteAndOverAScene)
{
    AppColorSlots palette;
    // A null scene means the colours come from the palette, with the accent derived from the
    // surface the options sit on.
    const TriviaQuestionColors app = TriviaQuestionColors::of(nullptr, palette);
    EXPECT_EQ(app.text, palette.text);
    EXPECT_EQ(app.sourceText, palette.textMuted);
    EXPECT_EQ(app.optionFill, palette.surface);
    EXPECT_EQ(app.optionBorder, palette.border);
    EXPECT_EQ(app.accent, accentOn(palette.surface));
    EXPECT_EQ(app.difficultyColor(TriviaDifficulty::medium), Color::argb(0xFFC9962B));
    EXPECT_EQ(app.chipFill(TriviaDifficulty::easy), Color::argb(0xFF34C759).withOpacity(0.14));

    // The same palette is passed again, but with a scene these colours are fixed values, and the
    // chip fill is stronger: 0.18 opacity against 0.14.
    const TriviaQuestionColors scene = TriviaQuestionColors::of(&SceneForeground::instance(), palette);
    EXPECT_EQ(scene.text, Color::argb(0xFFF1EADB));
    EXPECT_EQ(scene.sourceText, Color::argb(0xFFA9A08E));
    EXPECT_EQ(scene.optionFill, Color::argb(0xBD162030));
    EXPECT_EQ(scene.optionBorder, Color::argb(0x33D6CDB8));
    EXPECT_EQ(scene.accent, Color::argb(0xFFA7B6C2));
    EXPECT_EQ(scene.difficultyColor(TriviaDifficulty::hard), Color::argb(0xFFF08A8E));
    EXPECT_EQ(scene.chipFill(TriviaDifficulty::hard), Color::argb(0xFFF08A8E).withOpacity(0.18));

    // A look lists fill, border and text. Right and wrong recolour border and text over the normal
    // fill; picked blends 12 percent of the accent into the fill and keeps the normal text colour.
    const struct
    {
        TriviaOptionState state;
        TriviaOptionLook look;
    } looks[] = {
        {TriviaOptionState::right, {scene.optionFill, TriviaQuestionColors::kRight, TriviaQuestionColors::kRight}},
        {TriviaOptionState::wrong, {scene.optionFill, TriviaQuestionColors::kWrong, TriviaQuestionColors::kWrong}},
        {TriviaOptionState::picked, {lerpColor(scene.optionFill, scene.accent, 0.12), scene.accent, scene.text}},
        {TriviaOptionState::plain, {scene.optionFill, scene.optionBorder, scene.text}},
    };
    for (const auto &c : looks) {
        EXPECT_EQ(scene.look(c.state), c.look) << int(c.state);
    }
}
