#pragma once

#include <QString>

#include <optional>

// One artwork plate anchored at a verse; the reader passes lists of them through to the
// artwork views.
//
// Stand-in: `year`, `medium` and `source` are the fields the trivia journeys choose their
// pictures by; the plate record's decoding comes with the plates pack.
struct PlateEntry
{
    QString id;
    QString title = {};
    QString artist = {};
    QString date = {};
    QString image = {};
    QString credit = {};
    QString licence = {};
    // The year the work was made, when known.
    std::optional<int> year = {};
    // "painting", "map", "diagram", ...; may be empty.
    QString medium = {};
    // The collection's key: "met", "cleveland", "aic", "commons", "pdba", ...
    QString source = {};

    bool operator==(const PlateEntry &) const = default;
};
