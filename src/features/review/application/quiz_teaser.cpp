/*
 * Shortens a question's text for a small surface and sums up a deck's progress and a round's
 * length, each from its arguments alone.
 */
#include "features/review/application/quiz_teaser.h"

#include <QRegularExpression>

#include <cmath>

TeaserWindow teaserWindow(const SentenceExercise &exercise, int before, int after)
{
    static const QRegularExpression trailing(QStringLiteral("[\\s,;:]+$"), QRegularExpression::UseUnicodePropertiesOption);
    const QChar ellipsis(0x2026);
    TeaserWindow window{exercise.before, exercise.after};

    if (window.before.size() > before) {
        qsizetype start = window.before.size() - before;
        // With 100 characters and a limit of 80 the search starts at 20: a space at 25 makes the
        // text begin at 26, and with no space it begins at 20, even inside a word.
        const qsizetype space = window.before.indexOf(QLatin1Char(' '), start);
        if (space >= 0) {
            start = space + 1;
        }
        window.before = ellipsis + window.before.mid(start);
    }
    if (window.after.size() > after) {
        // The search includes the position at the limit itself, so a word ending exactly there is
        // kept whole.
        const qsizetype space = window.after.lastIndexOf(QLatin1Char(' '), after);
        const qsizetype cut = space > 0 ? space : after;
        window.after = window.after.left(cut).remove(trailing) + ellipsis;
    }
    return window;
}

QuizProgress quizProgress(const QList<std::optional<LeitnerState>> &states, const QDateTime &now)
{
    const QString today = Leitner::dayKey(now);
    QuizProgress progress;
    for (const std::optional<LeitnerState> &state : states) {
        if (!state) {
            continue;
        }
        if (state->box >= 5) {
            ++progress.learned;
        } else if (state->due.isEmpty() || state->due <= today) {
            ++progress.due;
        }
    }
    return progress;
}

int quizRoundMinutes(int questions)
{
    // Four questions give 1.33 and so 1 minute, five give 1.67 and so 2.
    return std::max(1, int(std::round(questions / 3.0)));
}
