/*
 * Builds ids from the clock passed in and remembers the last value used in function-local statics,
 * one for each of the two id forms.
 */
#include "services/study/mint_id.h"

#include "utils/clock.h"

#include <algorithm>

namespace {

// All access is on the UI thread.
struct MintState
{
    qint64 lastMs = -1;
    int counter = 0;
};

MintState &mintState()
{
    static MintState state;
    return state;
}

qint64 &lastBase36Micros()
{
    static qint64 last = -1;
    return last;
}

} // namespace

QString mintId(const QString &prefix, const Clock &clock)
{
    MintState &state = mintState();
    const qint64 now = clock.nowUs() / 1000;
    QString id = prefix + QLatin1Char('-') + QString::number(now);
    if (now == state.lastMs) {
        id += QLatin1Char('-') + QString::number(++state.counter);
    } else {
        state.lastMs = now;
        // The plain id counts as number 1, so in millisecond 1000 the ids run "a-1000",
        // "b-1000-2".
        state.counter = 1;
    }
    return id;
}

QString mintBase36Id(const QString &prefix, const Clock &clock)
{
    qint64 &last = lastBase36Micros();
    // With the clock standing at 5000, three calls use 5000, 5001 and 5002.
    last = std::max(clock.nowUs(), last + 1);
    return prefix + QString::number(last, 36);
}
