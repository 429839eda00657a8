/*
 * Turns a round's result into the words and colours of its completion view, holding no state
 * between calls. The wording functions branch on the language and, where it matters, on whether a
 * chapter was played. Colours take two steps: triviaCompletePresentation picks a presentation and
 * TriviaCompleteColors::of turns it into colours. Both steps should get the same foreground
 * pointer, because each tests it for null on its own.
 */
#include "features/paths/domain/trivia_complete_rules.h"

bool triviaRoundPerfect(int correct, int total)
{
    // Without the first test, 0 of 0 would count as perfect, since the two numbers are equal.
    return total >= 1 && correct == total;
}

QString triviaCompleteKicker(bool isChapter, StudyLanguage language)
{
    if (language == StudyLanguage::es) {
        return isChapter ? QStringLiteral("Capítulo terminado") : QStringLiteral("Ronda terminada");
    }
    return isChapter ? QStringLiteral("Chapter finished") : QStringLiteral("Round finished");
}

QString triviaCompleteScore(int correct, int total, StudyLanguage language)
{
    return QString::number(correct) + (language == StudyLanguage::es ? QStringLiteral(" de ") : QStringLiteral(" of "))
        + QString::number(total);
}

QString triviaCompleteJudgement(int correct, int total, bool isChapter, StudyLanguage language)
{
    const bool es = language == StudyLanguage::es;
    if (triviaRoundPerfect(correct, total)) {
        return es ? QStringLiteral("Todas las respuestas correctas.") : QStringLiteral("Every answer right.");
    }
    // The 60 % limit multiplied out, which keeps it in whole numbers: 6 of 10 gives 30 >= 30 and
    // passes, 5 of 10 gives 25 >= 30 and falls through.
    if (correct * 5 >= total * 3) {
        return es ? QStringLiteral("Bien leído. Los versículos tras los fallos están a un toque.")
                  : QStringLiteral("Well read. The verses behind the misses are one tap away.");
    }
    if (isChapter) {
        return es ? QStringLiteral("Vuelve a leer el capítulo y regresa después.")
                  : QStringLiteral("Read the chapter again, then come back to it.");
    }
    return es ? QStringLiteral("Vale otra ronda.") : QStringLiteral("Worth another round.");
}

QString triviaCompletePrimaryLabel(const std::optional<QString> &nextLabel, bool isChapter, StudyLanguage language)
{
    const bool es = language == StudyLanguage::es;
    if (nextLabel) {
        return (es ? QStringLiteral("Siguiente: ") : QStringLiteral("Next: ")) + *nextLabel;
    }
    if (isChapter) {
        return es ? QStringLiteral("Jugar de nuevo") : QStringLiteral("Play it again");
    }
    return es ? QStringLiteral("Otra ronda") : QStringLiteral("Another round");
}

TriviaCompleteTexts triviaCompleteTexts(StudyLanguage language)
{
    if (language == StudyLanguage::es) {
        // The fields are filled in declaration order, so reordering TriviaCompleteTexts would swap
        // button texts here and in the English list without a compile error.
        return {QStringLiteral("Repasar lo que fallé"), QStringLiteral("Jugar de nuevo"), QStringLiteral("Listo"),
            QStringLiteral("Valorar Vellumar")};
    }
    return {
        QStringLiteral("Review what I missed"), QStringLiteral("Play it again"), QStringLiteral("Done"), QStringLiteral("Rate Vellumar")};
}

TriviaCompletePresentation triviaCompletePresentation(bool sceneCompletion, const SceneForeground *foreground, bool darkPalette)
{
    if (!sceneCompletion) {
        return TriviaCompletePresentation::plain;
    }
    // Night land needs both a null foreground and a dark palette; a scene that brings its own ink
    // stays scene even in the dark.
    return !foreground && darkPalette ? TriviaCompletePresentation::nightLand : TriviaCompletePresentation::scene;
}

TriviaCompleteColors TriviaCompleteColors::of(
    TriviaCompletePresentation presentation, const SceneForeground *foreground, const AppColorSlots &palette)
{
    const bool scenePresentation = presentation != TriviaCompletePresentation::plain;
    TriviaCompleteColors colors;
    // Only the pointer's presence counts; what it points to is not read. With a foreground the
    // colours are fixed and the palette is ignored, even for plain, and quietShadow stays unset.
    if (foreground) {
        colors.check = Color::argb(0xFF2F7D4A);
        colors.kicker = Color::argb(0xFFA9A08E);
        colors.title = Color::argb(0xFFCFC6B5);
        colors.score = Color::argb(0xFFF1EADB);
        colors.primaryFill = Color::argb(0xFF2F7D4A);
        colors.primaryText = Color::argb(0xFFFFFFFF);
        colors.reviewBorder = Color::argb(0x33D6CDB8);
        colors.reviewText = Color::argb(0xFFF1EADB);
        colors.quietLink = Color::argb(0xFFCFC6B5);
        colors.separator = Color::argb(0xFFA9A08E);
        colors.rateIcon = Color::argb(0xFFF1EADB);
        if (scenePresentation) {
            colors.reviewFill = Color::argb(0xBD162030);
        }
        return colors;
    }
    colors.check = palette.primary;
    colors.kicker = palette.textMuted;
    colors.title = palette.textSecondary;
    colors.score = palette.text;
    colors.primaryFill = palette.primary;
    // Derived from the fill, so the label follows whichever primary colour the palette brings.
    colors.primaryText = legibleOn(palette.primary);
    colors.reviewBorder = palette.border;
    colors.reviewText = palette.text;
    // Covers nightLand as well as scene, so only plain leaves reviewFill unset.
    if (scenePresentation) {
        colors.reviewFill = palette.surface;
    }
    colors.rateIcon = accentOn(palette.background);
    if (presentation == TriviaCompletePresentation::nightLand) {
        colors.quietLink = palette.text;
        colors.separator = palette.text;
        colors.quietShadow = palette.background;
    } else {
        colors.quietLink = palette.textSecondary;
        colors.separator = palette.textMuted;
    }
    return colors;
}
