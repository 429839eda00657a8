#pragma once

#include <QList>
#include <QString>

#include <optional>

// The small rules of the score player's controls.
namespace HymnScorePlayerRules {

// The speeds the speed sheet offers, in order; 1.0 is marked "Normal".
const QList<double> &speeds();
// A whole rate as a whole number, any other as a decimal, then "×": "1×", "0.25×".
QString rateLabel(double rate);
// A chip stands for the current rate when the two differ by less than 0.001.
bool rateSelected(double chip, double rate);
// Whole seconds, truncated, a negative time as 0; minutes without leading zeros: "3:07".
QString clockLabel(qint64 milliseconds);
// The slider's place for a position: position ÷ duration within 0 … 1, 0 while the
// duration is 0.
double sliderValue(qint64 positionMs, qint64 durationMs);

// The instrument toggle always shows these two segments, whatever the sources are.
const QList<QString> &toggleLabels();

} // namespace HymnScorePlayerRules

// How much of a recording was listened to: steps forward of at most 1.5 s between two
// position reports count; seeks, backward jumps and gaps do not.
class HymnListenTally
{
public:
    static constexpr qint64 kMaxStepMs = 1500;

    // Takes a reported position; answers the share listened so far (0 … 1) when the step
    // counted and the duration is known, else none.
    std::optional<double> take(qint64 positionMs, qint64 durationMs);
    // After a recording ended: the next report counts from the start.
    void rewind() { m_lastMs = 0; }

    qint64 listenedMs() const { return m_listenedMs; }
    qint64 lastMs() const { return m_lastMs; }

private:
    qint64 m_listenedMs = 0;
    qint64 m_lastMs = 0;
};
