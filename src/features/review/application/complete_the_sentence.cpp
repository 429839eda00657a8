/*
 * Works out the state and texts of a fill-in-the-blank question without touching a widget. A tap
 * goes through `select`, which either changes the selection at once or starts a flight; during a
 * flight no word is selected and further taps are ignored until the caller reports its end with
 * `land`. `check` then locks the question against taps, and `whyNotes` explains the choice from
 * the exercise's glosses and the built-in ones.
 */
#include "features/review/application/complete_the_sentence.h"

#include "services/daily/daily_content_service.h"

#include <QRegularExpression>

#include <cmath>
#include <numbers>

namespace CompleteTheSentence {

QString daySaltedSeed(const QString &cardId, const QDate &localDate)
{
    return cardId + QLatin1Char('#') + QString::number(DailyContentService::dayOrdinal(localDate));
}

std::optional<QString> sourceLabel(const ReviewCard &card)
{
    const QString source = card.source;
    QString extra = card.extra.value_or(QString());
    if (!source.isEmpty() && !extra.isEmpty()) {
        static const QRegularExpression abbreviation(QStringLiteral("^[A-Z0-9]{2,6}\\s+"));
        // With a source present, "WCF 1.4" shrinks to "1.4"; without one the abbreviation stays in
        // the label.
        extra.remove(abbreviation);
    }
    QStringList parts;
    for (const QString &part : {source, extra}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts.join(QStringLiteral(" · "));
}

QPointF flightCentre(QPointF from, QPointF to, double t)
{
    const QPointF straight = from + (to - from) * t;
    // Widget y grows downwards, so subtracting lifts the word: by nothing at either end and by the
    // full 56 at t = 0.5.
    return straight - QPointF(0, kFlightRise * std::sin(std::numbers::pi * t));
}

double flightScale(double t)
{
    return 0.85 + 0.15 * t;
}

SelectStep QuestionState::select(const QString &word, bool measurable)
{
    if (!acceptsTaps()) {
        return {};
    }
    if (!measurable) {
        m_selected = m_selected == word ? std::nullopt : std::optional<QString>(word);
        return {SelectStep::Kind::toggled, std::nullopt};
    }
    if (m_selected == word) {
        m_selected.reset();
        m_flight = Flight{word, false};
        return {SelectStep::Kind::flight, m_flight};
    }
    // Another word in the blank goes back to its tile at once, without a flight.
    m_selected.reset();
    m_flight = Flight{word, true};
    return {SelectStep::Kind::flight, m_flight};
}

void QuestionState::land()
{
    if (!m_flight) {
        return;
    }
    m_selected = m_flight->intoBlank ? std::optional<QString>(m_flight->word) : std::nullopt;
    m_flight.reset();
}

bool QuestionState::check(const QString &answer)
{
    m_checked = true;
    // With no word in the blank this is false even for an empty answer, since an optional without
    // a value equals no string.
    return m_selected == answer;
}

bool QuestionState::isGhost(const QString &word) const
{
    if (m_checked) {
        return false;
    }
    return m_selected == word || (m_flight && m_flight->word == word);
}

QString noteLine(const QString &word, const QString &gloss)
{
    static const QRegularExpression trailing(QStringLiteral("[.\\s]+$"));
    QString text = gloss.trimmed();
    // The gloss's own closing stops go first, so that "grace." ends in one full stop and not two.
    text.remove(trailing);
    return QLatin1Char('"') + word + QLatin1Char('"') + QStringLiteral(" — ") + text + QLatin1Char('.');
}

QList<WhyNote> whyNotes(const SentenceExercise &exercise, const QString &selected, bool spanish)
{
    QList<WhyNote> notes;
    const bool right = selected == exercise.answer;
    if (!right && !selected.isEmpty()) {
        std::optional<QString> gloss;
        // An entry in the exercise wins even when it is blank: the built-in gloss is then not
        // looked up and the word gets no note.
        if (exercise.glosses.contains(selected)) {
            gloss = exercise.glosses.value(selected);
        } else {
            gloss = glossForWord(selected, spanish);
        }
        if (gloss && !gloss->trimmed().isEmpty()) {
            notes.append({selected, noteLine(selected, *gloss), false});
        }
    }
    std::optional<QString> answerGloss;
    if (exercise.glosses.contains(exercise.answer)) {
        answerGloss = exercise.glosses.value(exercise.answer);
    } else if (right) {
        // A right choice skipped the block above, so the word is still noted only once.
        answerGloss = glossForWord(exercise.answer, spanish);
    }
    if (answerGloss && !answerGloss->trimmed().isEmpty()) {
        notes.append({exercise.answer, noteLine(exercise.answer, *answerGloss), true});
    }
    return notes;
}

} // namespace CompleteTheSentence
