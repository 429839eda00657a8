/*
 * Composes the texts for a finished path and for the card of the path that follows, in Spanish for
 * `es` and in English for any other language.
 */
#include "features/paths/domain/path_complete_rules.h"

PathCompleteTexts pathCompleteTexts(int number, int correct, int total, const StudyPath *nextPath, StudyLanguage language)
{
    const QString n = QString::number(number);
    if (language == StudyLanguage::es) {
        const QString back = QStringLiteral("Volver a Sendas");
        // The braces fill PathCompleteTexts by position: kicker, score, reminder, primary, back.
        // All five are strings, so reordering the fields would still compile and put the texts in
        // the wrong places.
        return {QStringLiteral("Senda ") + n + QStringLiteral(" completada"),
            QString::number(correct) + QStringLiteral(" de ") + QString::number(total) + QStringLiteral(" correctas a la primera"),
            QStringLiteral("Lo que fallaste vuelve en Repaso hasta que se fije."),
            nextPath ? QStringLiteral("Comenzar la senda ") + QString::number(nextPath->index) : back, back};
    }
    // Serves twice when nextPath is null: the primary and the back text are then the same.
    const QString back = QStringLiteral("Back to Paths");
    return {QStringLiteral("Path ") + n + QStringLiteral(" complete"),
        QString::number(correct) + QStringLiteral(" of ") + QString::number(total) + QStringLiteral(" right on the first try"),
        QStringLiteral("Anything you missed comes back in Review until it sticks."),
        nextPath ? QStringLiteral("Start path ") + QString::number(nextPath->index) : back, back};
}

QString pathUnlockedKicker(int number, StudyLanguage language)
{
    return (language == StudyLanguage::es ? QStringLiteral("Desbloqueada · senda ") : QStringLiteral("Unlocked · path "))
        + QString::number(number);
}

QString pathNextMeta(const StudyPath &path, StudyLanguage language)
{
    const qsizetype count = path.sections.size();
    const bool es = language == StudyLanguage::es;
    QString meta = path.rangeLabel + QStringLiteral(" · ") + QString::number(count)
        + (es ? QStringLiteral(" pregunta") : QStringLiteral(" question"));
    // The noun is added in the singular and this "s" fits both languages: 0 questions, 1 question,
    // 5 preguntas.
    if (count != 1) {
        meta += QLatin1Char('s');
    }
    return meta + (es ? QStringLiteral(" del catecismo") : QStringLiteral(" from the catechism"));
}
