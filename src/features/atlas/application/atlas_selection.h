#pragma once

#include "features/atlas/application/atlas_data.h"

#include <QList>
#include <QString>

#include <optional>

// What the atlas shows of a book, or of one chapter when `chapter` is given.
struct AtlasScope
{
    QString book;
    std::optional<int> chapter = {};

    // The book id, then a blank and the chapter when there is one.
    QString text() const;

    bool operator==(const AtlasScope &) const = default;
};
size_t qHash(const AtlasScope &scope, size_t seed = 0);

// An entity as the scope names it. In a book scope `refs` are the chapters that name it
// (a chapter once per row) and `byChapter` is true; in a chapter scope they are the verses
// (possibly none).
struct AtlasMention
{
    AtlasEntity entity;
    QList<int> refs = {};
    bool byChapter = false;

    bool operator==(const AtlasMention &) const = default;
};

struct AtlasSelection
{
    QList<AtlasMention> places;
    QList<AtlasMention> peoples;
    QList<AtlasJourney> journeys;

    bool operator==(const AtlasSelection &) const = default;
};

// The scope's places and peoples in list order and the journeys through it. A book lists
// the entities named in more chapters first, then the one first named earlier, and of
// entities tied on both the one met first; a chapter lists its rows as the file holds them,
// neither merged nor sorted. A journey belongs to a book when one of its ranges is in the
// book, to a chapter when one of its ranges covers it.
AtlasSelection selectAtlas(const AtlasData &data, const AtlasScope &scope);

// "nt" for the 27 New Testament book ids, "ot" for every other id.
QString atlasTestament(const QString &bookId);

enum class AtlasPinStyle {
    // A place at its own point.
    site,
    // A place marked at a nearby known site.
    approximate,
    // A people at its homeland.
    homeland,
    // A stop of the active journey.
    stop,
};

// One mark on the map; `label` is the number drawn in it.
struct AtlasPin
{
    int id = 0;
    double lat = 0;
    double lng = 0;
    QString label;
    QString name;
    AtlasPinStyle style = AtlasPinStyle::site;
    bool selected = false;

    bool operator==(const AtlasPin &) const = default;
};

// One journey's line through its placed stops, in travel order.
struct AtlasRoute
{
    QList<AtlasLatLng> points;
    bool active = false;

    bool operator==(const AtlasRoute &) const = default;
};

struct AtlasMarks
{
    QList<AtlasPin> pins;
    QList<AtlasRoute> routes;
};

// A pin per mention that has a position, numbered by its place in the list from 1: a
// mention without a position is skipped and the others keep their numbers, so a pin's
// number is always its row's.
QList<AtlasPin> atlasEntityPins(const QList<AtlasMention> &mentions, std::optional<int> selected);

// A route per journey and the pins of the active journey's placed stops, numbered by the
// stop's place in the journey (a place visited twice gets two pins). The active journey is
// named by its place in `journeys`, so two journeys of one id stay apart; none, or a place
// outside the list, leaves every route inactive and gives no pins.
AtlasMarks atlasJourneyMarks(const QList<AtlasJourney> &journeys, std::optional<qsizetype> active, std::optional<int> selected);
