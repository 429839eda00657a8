/*
 * Settles the duration and position first, then derives the slider range and the label from them.
 */
#include "features/journal/application/journal_play_bar_rules.h"

#include <algorithm>
#include <limits>

QString _fmt(qint64 milliseconds)
{
    // Negative times count as zero. 3725000 ms is 3725 s: 1 hour, then 125 s left as 2 minutes and
    // 5 seconds, so "1:02:05".
    const qint64 total = std::max<qint64>(0, milliseconds) / 1000;
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;
    const qint64 seconds = total % 60;
    if (hours >= 1)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
}

JournalPlayBarValues journalPlayBarValues(const JournalPlayBarInputs &inputs)
{
    JournalPlayBarValues values;
    values.playing = inputs.current && inputs.storePlaying;
    values.sliderEnabled = inputs.current;
    values.durationMs = std::max<qint64>(0, inputs.entryDurationMs.value_or(0));
    if (inputs.current && inputs.storeDurationMs > 0)
        values.durationMs = inputs.storeDurationMs;
    values.positionMs = inputs.current ? std::max<qint64>(0, inputs.storePositionMs) : 0;
    // A zero length keeps the default slider, 0 of 1. Longer lengths are capped at the int maximum
    // before narrowing; the label still shows the position and duration without the slider's
    // limits.
    if (values.durationMs > 0) {
        values.sliderMaximum = int(std::min<qint64>(values.durationMs, std::numeric_limits<int>::max()));
        values.sliderValue = int(std::clamp<qint64>(values.positionMs, 0, values.sliderMaximum));
    }
    values.label = _fmt(values.positionMs) + QStringLiteral(" / ") + _fmt(values.durationMs);
    return values;
}
