#pragma once

#include <QList>

#include <numeric>

// Whether streamed dimension shares may be shown as settled: never for none; at once when a
// later part of the result has begun to arrive; else when they add up to 100 or more.
inline bool analysisAggregationComplete(const QList<int> &percents, bool laterPartArrived)
{
    if (percents.isEmpty()) {
        return false;
    }
    if (laterPartArrived) {
        return true;
    }
    return std::accumulate(percents.begin(), percents.end(), 0) >= 100;
}
