#pragma once

#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>

#include <chrono>
#include <optional>

// What the complete-the-sentence question decides, apart from how it is drawn.
namespace CompleteTheSentence {

inline constexpr std::chrono::milliseconds kRevealScroll{260};
inline constexpr std::chrono::milliseconds kFlightDelay{150};
inline constexpr std::chrono::milliseconds kFlight{520};
inline constexpr double kFlightRise = 56;
inline constexpr double kMinBlankWidth = 64;

// The seed of a card's own exercise: the card id, "#" and the day ordinal, so that an
// unprepared card asks the same all day and something new the next.
QString daySaltedSeed(const QString &cardId, const QDate &localDate);

// The source and the extra joined by " · "; with both, one leading abbreviation
// ("WCF ") is taken off the extra; none when both are empty.
std::optional<QString> sourceLabel(const ReviewCard &card);

// The word's centre at progress t (after the curve) on its way from one centre to the
// other, raised on an arc peaking at mid-flight, and its scale.
QPointF flightCentre(QPointF from, QPointF to, double t);
double flightScale(double t);

// A word on its way: into the blank, or back to its tile.
struct Flight
{
    QString word;
    bool intoBlank = true;

    bool operator==(const Flight &) const = default;
};

// What a tap on a tile or on the blank led to.
struct SelectStep
{
    enum class Kind { ignored, toggled, flight };
    Kind kind = Kind::ignored;
    std::optional<Flight> flight;

    bool operator==(const SelectStep &) const = default;
};

// One question's state: choosing → flying → choosing … → checked.
class QuestionState
{
public:
    const std::optional<QString> &selected() const { return m_selected; }
    const std::optional<Flight> &flight() const { return m_flight; }
    bool checked() const { return m_checked; }
    bool revealing() const { return m_revealing; }

    // Taps count only before the check, with no flight and no reveal scroll.
    bool acceptsTaps() const { return !m_checked && !m_flight && !m_revealing; }
    void setRevealing(bool revealing) { m_revealing = revealing; }

    // A tap on `word` (a tile, or the blank with its word). Unmeasurable views toggle at
    // once; the word in the blank leaves it at once and flies back; any other word in
    // the blank leaves it at once and `word` flies in, reaching the blank on `land`.
    SelectStep select(const QString &word, bool measurable);
    // The flight ended: the word is in the blank (or none after a flight back).
    void land();
    // Check was pressed; whether the word in the blank is the answer.
    bool check(const QString &answer);

    // The word shows as a ghost on its tile: it is in the blank or flying.
    bool isGhost(const QString &word) const;

private:
    std::optional<QString> m_selected;
    std::optional<Flight> m_flight;
    bool m_checked = false;
    bool m_revealing = false;
};

// A note of the why panel: "\"word\" — gloss.".
struct WhyNote
{
    QString word;
    QString text;
    bool isAnswer = false;

    bool operator==(const WhyNote &) const = default;
};
QString noteLine(const QString &word, const QString &gloss);
// The chosen word's note first (when it is not the answer: the exercise's gloss, else the
// built-in one), then the answer's (the exercise's gloss; the built-in one too only when
// the choice was right).
QList<WhyNote> whyNotes(const SentenceExercise &exercise, const QString &selected, bool spanish);

} // namespace CompleteTheSentence
