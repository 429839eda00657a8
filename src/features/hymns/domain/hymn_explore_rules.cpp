#include "features/hymns/domain/hymn_explore_rules.h"

#include "shared/state/app_colors.h"

int hymnFilterBadgeCount(const HymnFilterState &state)
{
    return int(state.selectedTraditions.size() + state.selectedKinds.size());
}

QString hymnTopicsQuery(const QString &text)
{
    return text.trimmed().toLower();
}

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
