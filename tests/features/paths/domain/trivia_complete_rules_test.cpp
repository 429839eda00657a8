/*
 * Checks what the screen after a trivia round says and which colours it takes. The texts depend on
 * the score, the language, whether a chapter was played and whether a next one exists. The colours
 * are chosen in two steps: first a presentation is picked from the flags and the scene's ink, then
 * a colour set is built for that presentation. The last test follows both steps, so a new
 * presentation needs cases in each half.
 */
#include "features/paths/domain/trivia_complete_rules.h"

#include <gtest/gtest.h>

TEST(TriviaCompleteRules, JudgementTakesTheFirstRuleThatApplies)
{
    // A perfect round is tested first, then a share of three fifths, and only below that does it
    // matter whether a chapter was played. With 6 of 10, 6 × 5 = 30 reaches 10 × 3 = 30, so both
    // kinds of round read the same. With 5 of 10, 25 falls short and the two texts part.
    const struct
    {
        int correct;
        int total;
        bool chapter;
        StudyLanguage language;
        const char *judgement;
    } cases[] = {
        {10, 10, true, StudyLanguage::en, "Every answer right."},
        {6, 10, true, StudyLanguage::en, "Well read. The verses behind the misses are one tap away."},
        {6, 10, false, StudyLanguage::en, "Well read. The verses behind the misses are one tap away."},
        {5, 10, true, StudyLanguage::en, "Read the chapter again, then come back to it."},
        {5, 10, false, StudyLanguage::en, "Worth another round."},
        // No questions is not perfect, but 0 × 5 ≥ 0 × 3 still reads as well read.
        {0, 0, false, StudyLanguage::en, "Well read. The verses behind the misses are one tap away."},
        {10, 10, false, StudyLanguage::es, "Todas las respuestas correctas."},
        {7, 10, false, StudyLanguage::es, "Bien leído. Los versículos tras los fallos están a un toque."},
        {1, 10, true, StudyLanguage::es, "Vuelve a leer el capítulo y regresa después."},
        {1, 10, false, StudyLanguage::es, "Vale otra ronda."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(triviaCompleteJudgement(c.correct, c.total, c.chapter, c.language), QString::fromUtf8(c.judgement))
            << c.correct << "/" << c.total << " chapter " << c.chapter;
    }
    EXPECT_TRUE(triviaRoundPerfect(10, 10));
    // Equal numbers are not enough: a round without questions is not perfect.
    EXPECT_FALSE(triviaRoundPerfect(0, 0));
    EXPECT_FALSE(triviaRoundPerfect(9, 10));
}

TEST(TriviaCompleteRules, TextsInBothLanguages)
{
    // The flag says whether a chapter was played. Otherwise it was a mixed round with its own
    // wording.
    EXPECT_EQ(triviaCompleteKicker(true, StudyLanguage::en), QStringLiteral("Chapter finished"));
    EXPECT_EQ(triviaCompleteKicker(false, StudyLanguage::en), QStringLiteral("Round finished"));
    EXPECT_EQ(triviaCompleteKicker(true, StudyLanguage::es), QStringLiteral("Capítulo terminado"));
    EXPECT_EQ(triviaCompleteKicker(false, StudyLanguage::es), QStringLiteral("Ronda terminada"));
    EXPECT_EQ(triviaCompleteScore(7, 10, StudyLanguage::en), QStringLiteral("7 of 10"));
    EXPECT_EQ(triviaCompleteScore(7, 10, StudyLanguage::es), QStringLiteral("7 de 10"));

    // A given next chapter decides the label whatever the flag says, and its name is inserted as
    // it stands, so Spanish text keeps "Genesis 4". The flag matters only when there is no next
    // chapter.
    const QString genesis4 = QStringLiteral("Genesis 4");
    EXPECT_EQ(triviaCompletePrimaryLabel(genesis4, true, StudyLanguage::en), QStringLiteral("Next: Genesis 4"));
    EXPECT_EQ(triviaCompletePrimaryLabel(genesis4, false, StudyLanguage::es), QStringLiteral("Siguiente: Genesis 4"));
    EXPECT_EQ(triviaCompletePrimaryLabel(std::nullopt, true, StudyLanguage::en), QStringLiteral("Play it again"));
    EXPECT_EQ(triviaCompletePrimaryLabel(std::nullopt, false, StudyLanguage::en), QStringLiteral("Another round"));
    EXPECT_EQ(triviaCompletePrimaryLabel(std::nullopt, true, StudyLanguage::es), QStringLiteral("Jugar de nuevo"));
    EXPECT_EQ(triviaCompletePrimaryLabel(std::nullopt, false, StudyLanguage::es), QStringLiteral("Otra ronda"));
}

TEST(TriviaCompleteRules, PresentationAndColours)
{
    const SceneForeground *ink = &SceneForeground::instance();
    // The first flag rules: when it is false the result is plain, even with scene ink at hand.
    EXPECT_EQ(triviaCompletePresentation(false, ink, true), TriviaCompletePresentation::plain);
    EXPECT_EQ(triviaCompletePresentation(true, ink, true), TriviaCompletePresentation::scene);
    EXPECT_EQ(triviaCompletePresentation(true, nullptr, false), TriviaCompletePresentation::scene);
    // The night landscape needs both a missing ink and the last flag. With ink present, the same
    // flag still gives the scene.
    EXPECT_EQ(triviaCompletePresentation(true, nullptr, true), TriviaCompletePresentation::nightLand);

    AppColorSlots palette;
    const TriviaCompleteColors plain = TriviaCompleteColors::of(TriviaCompletePresentation::plain, nullptr, palette);
    EXPECT_EQ(plain.quietLink, palette.textSecondary);
    EXPECT_EQ(plain.separator, palette.textMuted);
    // An empty shadow or review fill means that nothing is drawn for it, which is different from a
    // transparent colour.
    EXPECT_FALSE(plain.quietShadow);
    EXPECT_FALSE(plain.reviewFill);
    // The text colour is derived from the fill, so it stays readable when the palette's primary
    // changes.
    EXPECT_EQ(plain.primaryText, legibleOn(palette.primary));

    // Here quiet links and separators take the full text colour instead of the softer ones, and a
    // shadow in the background colour stands behind them.
    const TriviaCompleteColors night = TriviaCompleteColors::of(TriviaCompletePresentation::nightLand, nullptr, palette);
    EXPECT_EQ(night.quietLink, palette.text);
    EXPECT_EQ(night.separator, palette.text);
    EXPECT_EQ(night.quietShadow, palette.background);
    EXPECT_EQ(night.reviewFill, palette.surface);

    // With a scene the colours come from its ink and not from the palette passed along, which is
    // why fixed values are expected.
    const TriviaCompleteColors scene = TriviaCompleteColors::of(TriviaCompletePresentation::scene, ink, palette);
    EXPECT_EQ(scene.quietLink, Color::argb(0xFFCFC6B5));
    EXPECT_EQ(scene.separator, Color::argb(0xFFA9A08E));
    EXPECT_EQ(scene.reviewFill, Color::argb(0xBD162030));
    EXPECT_EQ(scene.primaryFill, Color::argb(0xFF2F7D4A));
    EXPECT_EQ(scene.primaryText, Color::argb(0xFFFFFFFF));
    EXPECT_FALSE(scene.quietShadow);
}
