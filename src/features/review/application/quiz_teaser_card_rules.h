#pragma once

#include "features/review/application/quiz_teaser.h"

#include <QString>

#include <optional>

// What a quiz teaser card says and decides, apart from how it is drawn: its badge, its
// status line and button after the inline answer, the blank's width and the punctuation
// that sticks to the blank. The inline answer is never graded.
namespace QuizTeaserCardRules {

inline const QString kCompactKicker = QStringLiteral("COMPLETE THE SENTENCE");

// The answered state of the card: nothing picked, a right pick or a wrong one.
enum class Pick { none, right, wrong };

// "3 due" when any are due, else "12 learned" from 1 learned, else none.
std::optional<QString> badgeText(int dueCount, int learnedCount);
// The due disc's tag: the count, "99+" from 100; none below 1.
std::optional<QString> dueDiscText(int dueCount);

Pick pickOf(const std::optional<QuizTeaser> &teaser, const std::optional<QString> &picked);

// "8 questions · about 3 minutes · 45 doctrines" with nothing picked; "Right. Keep it going
// in a full round." after a right pick; "It's \"answer\". A round will drill it." after a
// wrong one.
QString statusText(Pick pick, int questionCount, const QString &detail, const QString &answer);
// `timer_outlined`, `check_circle_rounded`, `info_outline`.
QString statusIcon(Pick pick);
// "Keep going" after a right pick, else "Start a round".
QString buttonLabel(Pick pick);

// The empty blank's width for an answer at a font size: length × size × 0.53 + 14,
// between 3.25 × size and 150. Once revealed the least width is 0 (the blank hugs the
// answer): `revealedMinimum`.
double blankWidth(const QString &answer, double fontSize);
inline constexpr double kRevealedMinimumWidth = 0;

// The punctuation that opens the text after the blank (. , ; : ! ? ) ] ’ ” "), set on the
// blank's line, and the rest of that text.
struct BlankTail
{
    QString punctuation;
    QString rest;

    bool operator==(const BlankTail &) const = default;
};
BlankTail leadingPunctuation(const QString &after);

// The word picked on a card, kept only while the card shows the same teaser: a teaser of
// another card (or a change to or from none) forgets it.
class PickedWord
{
public:
    const std::optional<QString> &picked() const { return m_picked; }
    // Whether the word was taken: only the first pick counts.
    bool pick(const QString &word);
    // Whether the pick was forgotten.
    bool teaserChanged(const std::optional<QuizTeaser> &teaser);

private:
    std::optional<QString> m_cardId;
    bool m_seen = false;
    std::optional<QString> m_picked;
};

} // namespace QuizTeaserCardRules
