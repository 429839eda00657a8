#pragma once

#include "features/hymns/domain/hymn_filters.h"
#include "models/hymns/hymn_library.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Clock;
class HymnIndex;

// The rules of the hymns home's header, its filter and topic sheets, the drifting topic
// rail and the explore band shown while nothing is searched or filtered.

// The filter button's badge: the chosen traditions and kinds (the topic is not counted);
// the button is active above 0.
int hymnFilterBadgeCount(const HymnFilterState &state);

// The topics sheet's query: the text trimmed and lower-cased.
QString hymnTopicsQuery(const QString &text);
// The tally's topics whose lower-cased name contains the (already normalised) query; an
// empty query keeps them all, in the tally's order.
QList<HymnTopicCount> filterHymnTopics(const QList<HymnTopicCount> &tally, const QString &query);
// The sheet's text when no topic is left: the query named, or that there are none at all.
QString hymnTopicsEmptyMessage(const QString &query);

// A topic's colour on the topics sheet and the rail: its stored colour read as hex, the
// primary colour when that fails.
Color hymnTopicAccent(const Topic &topic);

// One chip of the drifting rail.
struct HymnRailChip
{
    QString topicId;
    QString name;
    Color color;

    bool operator==(const HymnRailChip &) const = default;
};
QList<HymnRailChip> hymnRailChips(const QList<HymnTopicCount> &topics);

// What the explore band shows, prepared afresh on every build of the hymns home.
struct HymnsExploreData
{
    static constexpr qsizetype kPickLimit = 6;

    // The tally's 14 most used topics, ties in no fixed order.
    QList<HymnTopicCount> topics;
    // The library's playable hymns, in library order (the tradition rows group them).
    QList<Hymn> playable;
    // None without playable hymns.
    std::optional<Hymn> hymnOfTheDay;
    // At most six: the recently played ones when any is in the library, else featured.
    QList<Hymn> picks;
    // True: the picks are recently played hymns ("Recently Played"); false: "Featured".
    bool recent = false;
};

// `recentIds` newest first; ids that name no playable hymn are passed over. The clock
// (left out, the system's) decides the local date of the hymn of the day and the
// featured picks.
HymnsExploreData buildHymnsExploreData(const HymnLibrary &library, const HymnIndex &index, const QHash<QString, QStringList> &hymnTopicIds,
    const QStringList &recentIds, const Clock *clock = nullptr);

// One tradition row of the band: the tradition's wire name and every playable hymn that
// has it, in library order.
struct HymnTraditionGroup
{
    QString tradition;
    QList<Hymn> hymns;

    bool operator==(const HymnTraditionGroup &) const = default;
};

// The band's tradition rows: a hymn joins the group of each of its traditions; largest
// group first (ties in first-seen order), Catholic names moved to the end keeping their
// order. Fewer than two traditions give no rows at all.
QList<HymnTraditionGroup> hymnTraditionGroups(const QList<Hymn> &playable, const std::function<QStringList(const Hymn &)> &traditionsOf);

// A row's cards: the first ten hymns of its group.
inline constexpr qsizetype kHymnCategoryRowCards = 10;

// The kind badge's colour on a category card (opaque): hymn blue, psalm amber, canticle
// green, doxology violet.
Color hymnKindColor(HymnKind kind);

// The topic strip of a tile: the first three distinct ids the built-in table knows.
QStringList hymnTileTopicIds(const QStringList &topicIds);
