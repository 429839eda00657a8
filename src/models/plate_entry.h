#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// One artwork plate (a painting, print, object or historical map) anchored at a passage,
// as one object of the plates index decodes it. Every text is trimmed; an absent or null
// key gives the default.
struct PlateEntry
{
    // The passage as the reader sees it: "Genesis 1" or "Genesis 1:3".
    QString ref = {};
    QString bookId = {};
    // From `ref`; 0 when it does not end in a number.
    int chapter = 0;
    // From `ref`; none when it names a whole chapter.
    std::optional<int> verse = {};
    QString title = {};
    // "Unknown" counts as no maker.
    QString artist = {};
    // Free text: a year, a period, "c. 1650".
    QString dateText = {};
    // The year the work was made, when known.
    std::optional<int> year = {};
    // "oil on canvas", "map", ...; may be empty.
    QString medium = {};
    QString culture = {};
    // The collection's key: "met", "cleveland", "aic", "commons", "pdba", ...
    QString source = {};
    // The plate's id within its collection.
    QString sourceId = {};
    QString licence = QStringLiteral("Public domain");
    // The plate's page at its collection.
    QString pageUrl = {};
    // The full-size picture: "image_full", else "image_web".
    QString imageUrl = {};

    // Throws JsonDecodeError when a text key holds something other than text.
    static PlateEntry fromJson(const Json &json);

    struct RefParts
    {
        int chapter = 0;
        std::optional<int> verse = {};

        bool operator==(const RefParts &) const = default;
    };
    // The chapter, and verse when there is one, that end the trimmed text ("…12" or
    // "…12:3"); chapter 0 without such an ending.
    static RefParts parseRef(const QString &ref);
    // A date that describes a photograph's metadata rather than the work: "according to …",
    // "1 January 1970 …", one with a clock time (12:34:56) or one opening with an ISO date.
    static bool isCameraDate(const QString &text);

    // The thumbnail's path inside the plates pack.
    QString thumbAsset() const;
    // The maker ("Unknown maker" when there is none), then ", " and the date unless it is
    // blank or a camera's.
    QString credit() const;
    // The medium, sentence-cased, and the culture, joined by " · "; empty when neither.
    QString provenance() const;
    // The collection's display name; the key itself when it is not one of the known five.
    QString collection() const;
    // The Creative Commons deed of a "CC BY…" licence; empty for any other.
    QString licenceUrl() const;
    // Whether `artist` names a maker.
    bool hasKnownMaker() const;

    bool operator==(const PlateEntry &) const = default;
};
