/*
 * Formats and compares the values behind the player's controls without keeping state. Only
 * HymnListenTally remembers anything between calls: the last reported position and a running sum.
 */
#include "features/hymns/application/hymn_score_player_rules.h"

#include "services/hymns/hymn_instruments.h"

#include <algorithm>
#include <cmath>

namespace HymnScorePlayerRules {

const QList<double> &speeds()
{
    static const QList<double> offered = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
    return offered;
}

QString rateLabel(double rate)
{
    const QString number = rate == std::floor(rate) ? QString::number(qint64(rate)) : QString::number(rate, 'g', 6);
    return number + QChar(0x00D7);
}

bool rateSelected(double chip, double rate)
{
    return std::abs(chip - rate) < 0.001;
}

QString clockLabel(qint64 milliseconds)
{
    const qint64 seconds = std::max<qint64>(0, milliseconds / 1000);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

double sliderValue(qint64 positionMs, qint64 durationMs)
{
    if (durationMs <= 0) {
        return 0;
    }
    return std::clamp(double(positionMs) / double(durationMs), 0.0, 1.0);
}

const QList<QString> &toggleLabels()
{
    static const QList<QString> labels = {kHymnPiano, kHymnOrgan};
    return labels;
}

} // namespace HymnScorePlayerRules

std::optional<double> HymnListenTally::take(qint64 positionMs, qint64 durationMs)
{
    const qint64 step = positionMs - m_lastMs;
    // Moves on even when the step is refused, so after a jump from 10 s to 60 s a report at 60.2 s
    // adds just 200 ms.
    m_lastMs = positionMs;
    if (step <= 0 || step > kMaxStepMs || durationMs <= 0) {
        return std::nullopt;
    }
    m_listenedMs += step;
    // Stretches heard twice are added twice, so the sum can pass the duration and the share is
    // capped.
    return std::clamp(double(m_listenedMs) / double(durationMs), 0.0, 1.0);
}
