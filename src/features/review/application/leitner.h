#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Where one card stands in the review: its Leitner box, the day it is due again and when
// it was graded (the version two devices compare).
struct LeitnerState
{
    // 1 (new or failed) to 5 (learned); stored values are not range-checked.
    int box = 1;
    // The day key ("2026-03-05") from which the card is due; "" is always due.
    QString due;
    // When the grading that made this state happened, ms since the epoch; 0 when unknown.
    qint64 g = 0;

    // {"box", "due"} and "g" only above 0.
    Json toJson() const;
    // Any number for "box" and "g", truncated; a missing or null "box", "due" or "g" reads as
    // 1, "" or 0. Throws JsonDecodeError for a value of the wrong type.
    static LeitnerState fromJson(const Json &json);
    // A stored box as an int: not range-checked, but one beyond an int's range must not wrap.
    static int boxOf(qint64 stored);

    bool operator==(const LeitnerState &) const = default;
};

// The grading and due rules of the review: pure functions of a state and the time.
namespace Leitner {

// Days until a card entering box 1..5 is due again.
inline constexpr int kIntervalDays[5] = {0, 1, 3, 7, 14};

// The calendar date of the moment in its own zone as "yyyy-MM-dd"; callers hand in local
// time (the store reads its clock's now in local time).
QString dayKey(const QDateTime &moment);

// A right answer moves the card one box up (a card never graded enters box 2), at most to
// box 5, due the box's interval later: that many 24-hour days added to `now`, read as a
// local date (across a change of the clocks that can differ from adding calendar days).
// A wrong answer puts it in box 1, due today. `g` is `now` in ms.
LeitnerState grade(const std::optional<LeitnerState> &state, bool correct, const QDateTime &now);

// Whether the card is due at `now`: never graded, no due day, or due on a day up to today's
// (day keys compared as text).
bool isDue(const std::optional<LeitnerState> &state, const QDateTime &now);

} // namespace Leitner
