#pragma once

#include "utils/json.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// The devotional state that travels: streak days and steps, the profile with its change
// time, and the reading plan. One backend row per user.
struct DevotionalRemoteState
{
    QSet<QString> bankedDays;
    QMap<QString, int> dayStepCounts;
    std::optional<QString> todayKey;
    QSet<QString> todaySteps;
    // The profile's JSON; none while the profile was never changed.
    std::optional<Json> profile;
    // Epoch milliseconds; 0 or less means never.
    qint64 profileUpdatedAt = 0;
    QMap<QString, int> completed;
    std::optional<QString> activeBookId;

    bool operator==(const DevotionalRemoteState &) const = default;
};
