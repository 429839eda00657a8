/*
 * Turns the loaded library, its index and the topic associations into plain values for the hymns
 * home to draw. buildHymnsExploreData does the main work: it narrows the library to the playable
 * hymns, then takes both the picks and the hymn of the day from that narrowed list. Its topics can
 * feed hymnRailChips, and its playable list hymnTraditionGroups. Nothing here keeps state between
 * calls.
 */
#include "features/hymns/domain/hymn_explore_rules.h"

#include "features/hymns/domain/featured_hymns.h"
#include "features/hymns/domain/hymn_index.h"
#include "models/letters/tradition_color.h"
#include "services/hymns/hymn_data_service.h"
#include "shared/state/app_colors.h"
#include "shared/state/hymn_card_rules.h"

#include <QSet>

#include <algorithm>

int hymnFilterBadgeCount(const HymnFilterState &state)
{
    return int(state.selectedTraditions.size() + state.selectedKinds.size());
}

QString hymnTopicsQuery(const QString &text)
{
    return text.trimmed().toLower();
}

// Only the topic name is lower-cased here, so the query must have gone through hymnTopicsQuery
// first: "grace" finds "Amazing Grace", while "Grace" would find nothing.
QList<HymnTopicCount> filterHymnTopics(const QList<HymnTopicCount> &tally, const QString &query)
{
    if (query.isEmpty()) {
        return tally;
    }
    QList<HymnTopicCount> kept;
    for (const HymnTopicCount &entry : tally) {
        if (entry.topic.name.toLower().contains(query)) {
            kept.append(entry);
        }
    }
    return kept;
}

QString hymnTopicsEmptyMessage(const QString &query)
{
    if (query.isEmpty()) {
        return QStringLiteral("No hymn topics are available yet.");
    }
    return QStringLiteral("No topics match \"") + query + QStringLiteral("\".");
}

Color hymnTopicAccent(const Topic &topic)
{
    return parseHymnHexColor(topic.color).value_or(AppColors::primary());
}

QList<HymnRailChip> hymnRailChips(const QList<HymnTopicCount> &topics)
{
    QList<HymnRailChip> chips;
    chips.reserve(topics.size());
    for (const HymnTopicCount &entry : topics) {
        chips.append({entry.topic.id, entry.topic.name, hymnTopicAccent(entry.topic)});
    }
    return chips;
}

HymnsExploreData buildHymnsExploreData(const HymnLibrary &library, const HymnIndex &index, const QHash<QString, QStringList> &hymnTopicIds,
    const QStringList &recentIds, const Clock *clock)
{
    HymnsExploreData data;
    data.topics = hymnTopicTally(hymnTopicIds, HymnTopicTallyShape::exploreBand);

    // Maps a hymn id to its position in data.playable, so a recent id is found without a scan.
    // Positions stay right while the list grows; pointers might not, because appending can
    // reallocate it.
    QHash<QString, qsizetype> playableAt;
    for (const Hymn &hymn : library.hymns) {
        if (index.isPlayable(hymn.id)) {
            playableAt.insert(hymn.id, data.playable.size());
            data.playable.append(hymn);
        }
    }

    // Built by walking recentIds rather than the library, which keeps the newest-first order.
    QList<Hymn> recent;
    for (const QString &id : recentIds) {
        const auto at = playableAt.constFind(id);
        if (at != playableAt.constEnd()) {
            recent.append(data.playable.at(*at));
        }
    }
    data.recent = !recent.isEmpty();
    // Recent and featured hymns are never mixed: one playable recent hymn gives a row of one. With
    // eight recent ones, the cut below keeps the first six.
    data.picks = data.recent ? recent
                             : featuredHymns(
                                 data.playable, [&index](const Hymn &hymn) { return index.traditionsFor(hymn.id); }, clock);
    if (data.picks.size() > HymnsExploreData::kPickLimit) {
        data.picks.resize(HymnsExploreData::kPickLimit);
    }

    data.hymnOfTheDay = HymnOfTheDayService(clock).hymnForDay(data.playable);
    return data;
}

QList<HymnTraditionGroup> hymnTraditionGroups(const QList<Hymn> &playable, const std::function<QStringList(const Hymn &)> &traditionsOf)
{
    QList<HymnTraditionGroup> groups;
    QHash<QString, qsizetype> groupAt;
    for (const Hymn &hymn : playable) {
        for (const QString &tradition : traditionsOf(hymn)) {
            auto at = groupAt.constFind(tradition);
            if (at == groupAt.constEnd()) {
                // The size is read before the append, so it is the index the new group is about to
                // take.
                at = groupAt.insert(tradition, groups.size());
                groups.append(HymnTraditionGroup{tradition, {}});
            }
            groups[*at].hymns.append(hymn);
        }
    }
    if (groups.size() < 2) {
        return {};
    }
    // Both steps are stable and their order matters: size is settled first, then the partition
    // moves the Catholic groups back without disturbing it. Baptist 3, Catholic 5, Reformed 4 end
    // as Reformed 4, Baptist 3, Catholic 5.
    std::stable_sort(groups.begin(), groups.end(),
        [](const HymnTraditionGroup &a, const HymnTraditionGroup &b) { return a.hymns.size() > b.hymns.size(); });
    std::stable_partition(
        groups.begin(), groups.end(), [](const HymnTraditionGroup &group) { return !isCatholicTradition(group.tradition); });
    return groups;
}

Color hymnKindColor(HymnKind kind)
{
    switch (kind) {
    case HymnKind::hymn:
        return Color::argb(0xFF7E9CD8);
    case HymnKind::psalm:
        return Color::argb(0xFFE0A63C);
    case HymnKind::canticle:
        return Color::argb(0xFF2DA66F);
    case HymnKind::doxology:
        return Color::argb(0xFF9A6BD8);
    }
    // Reached only by a value outside the four enumerators, which then gets the hymn colour.
    return Color::argb(0xFF7E9CD8);
}

QStringList hymnTileTopicIds(const QStringList &topicIds)
{
    QStringList ids;
    for (const Topic &topic : hymnTopicChips(topicIds).shown) {
        ids.append(topic.id);
    }
    return ids;
}
