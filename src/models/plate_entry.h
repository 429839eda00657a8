#pragma once

#include <QString>

// One artwork plate anchored at a verse; the reader passes lists of them through to the
// artwork views.
struct PlateEntry
{
    QString id;
    QString title = {};
    QString artist = {};
    QString date = {};
    QString image = {};
    QString credit = {};
    QString licence = {};

    bool operator==(const PlateEntry &) const = default;
};
