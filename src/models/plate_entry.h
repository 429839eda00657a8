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

// The line naming a plate's maker and date under its picture: the artist, or "Unknown
// maker" when blank or "Unknown", then ", " and the date unless it is blank or a camera's
// date.
//
// Stand-in: the plate records' own credit reading comes with the plates pack; `credit`
// above stays what the reader's inline plate block shows.
QString plateCreditLine(const PlateEntry &plate);
// A date that describes a photograph's metadata rather than the work: "according to …",
// "1 January 1970 …", one with a clock time (12:34:56) or one opening with an ISO date.
bool plateIsCameraDate(const QString &date);
