#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// The last chapter the user read, to reopen the reader there.
struct ReadingProgress
{
    QString translationId = QStringLiteral("kjv");
    QString bookId = QStringLiteral("genesis");
    int chapter = 1;
    std::optional<int> verse;
    // Epoch milliseconds; 0 when unknown.
    qint64 updatedAt = 0;

    // Missing keys take the defaults above; a value of the wrong type throws
    // JsonDecodeError naming the key.
    static ReadingProgress fromJson(const Json &json);
    // All five keys, a missing verse as null.
    Json toJson() const;

    // "/bible?book=john&chapter=3&verse=16&translation=kjv" (no verse parameter without one).
    QString routeLocation() const;

    bool operator==(const ReadingProgress &) const = default;
};
