#pragma once

#include "features/hymns/domain/hymn_filters.h"
#include "utils/color.h"

#include <QList>
#include <QString>

// The rules of the hymns home's header, its filter and topic sheets and the drifting
// topic rail.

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
