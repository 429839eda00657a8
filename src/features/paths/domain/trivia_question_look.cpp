/*
 * Works out how a trivia question looks and reads without touching a widget. Whether the question
 * is answered feeds the state of each option row, and that state picks the row's colours from a
 * set built once for either a scene or the app palette. Nothing is stored between calls.
 */
#include "features/paths/domain/trivia_question_look.h"

QString triviaDifficultyLabel(TriviaDifficulty difficulty, StudyLanguage language)
{
    const bool es = language == StudyLanguage::es;
    switch (difficulty) {
    case TriviaDifficulty::easy:
        return es ? QStringLiteral("Fácil") : QStringLiteral("Easy");
    case TriviaDifficulty::medium:
        return es ? QStringLiteral("Media") : QStringLiteral("Medium");
    // Hard shares the final return, which also gives the function a result on every path.
    case TriviaDifficulty::hard:
        break;
    }
    return es ? QStringLiteral("Difícil") : QStringLiteral("Hard");
}

QString triviaOptionLetter(int index)
{
    if (index < 0) {
        return QStringLiteral("?");
    }
    // 65 is the character code of "A", so index 2 gives 67, "C".
    return QString(QChar(65 + index));
}

QString triviaOptionText(int index, const QString &option)
{
    return triviaOptionLetter(index) + QStringLiteral(".  ") + option;
}

bool triviaQuestionAnswered(std::optional<bool> revealed, const std::optional<QString> &picked)
{
    // A given false keeps the question open even after a pick.
    return revealed ? *revealed : picked.has_value();
}

TriviaOptionState triviaOptionState(const QString &option, const QString &answer, const std::optional<QString> &picked, bool answered)
{
    // The right option is marked even when another was picked: with answer "Ruth" and pick
    // "Esther", Ruth is right, Esther wrong and the rest plain.
    if (answered && option == answer) {
        return TriviaOptionState::right;
    }
    if (answered && picked == option) {
        return TriviaOptionState::wrong;
    }
    // Reached with a matching pick only while the question is unanswered.
    if (picked == option) {
        return TriviaOptionState::picked;
    }
    return TriviaOptionState::plain;
}

TriviaQuestionColors TriviaQuestionColors::of(const SceneForeground *foreground, const AppColorSlots &palette)
{
    if (foreground) {
        // Values follow the declared order of the fields, so reordering those would mix up the
        // colours.
        return {foreground->text, foreground->textMuted, foreground->surface, foreground->border, foreground->accent,
            foreground->difficulty, 0.18};
    }
    return {palette.text, palette.textMuted, palette.surface, palette.border, accentOn(palette.surface),
        {Color::argb(0xFF34C759), Color::argb(0xFFC9962B), Color::argb(0xFFE5484D)}, 0.14};
}

Color TriviaQuestionColors::difficultyColor(TriviaDifficulty difficulty) const
{
    // `this->` is needed because the parameter hides the array of the same name, which is ordered
    // easy, medium, hard.
    return difficulty == TriviaDifficulty::easy  ? this->difficulty[0]
        : difficulty == TriviaDifficulty::medium ? this->difficulty[1]
                                                 : this->difficulty[2];
}

Color TriviaQuestionColors::chipFill(TriviaDifficulty difficulty) const
{
    return difficultyColor(difficulty).withOpacity(chipAlpha);
}

TriviaOptionLook TriviaQuestionColors::look(TriviaOptionState state) const
{
    switch (state) {
    case TriviaOptionState::right:
        // Right and wrong use fixed colours for border and text, on a scene and on the palette
        // alike; the fill stays that of a plain row.
        return {optionFill, kRight, kRight};
    case TriviaOptionState::wrong:
        return {optionFill, kWrong, kWrong};
    case TriviaOptionState::picked:
        return {lerpColor(optionFill, accent, 0.12), accent, text};
    case TriviaOptionState::plain:
        break;
    }
    return {optionFill, optionBorder, text};
}
