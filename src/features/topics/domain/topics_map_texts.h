#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"

#include <QString>
#include <QStringList>

#include <optional>

// The words of the topic map's stage and of the narrow cloud's card: the hover card's
// lines, "How the map is drawn", the card's share line and its relation to the topic the
// user stepped from, and the example verse chips.

// "168 verses · 100% cited by theologians".
QString topicsMapTooltipStats(const TopicCloudNode &node);

// "Selected" for the selected sphere; "Click to select" with no selection or when the
// selected topic's own links lack the hovered one (the other direction is not asked);
// else "Shares 12 verses with Grace, 3 of them cited by theologians".
QString topicsMapTooltipRelation(const TopicCloud &cloud, const TopicCloudNode &hovered, const TopicCloudNode *selected);

inline const QString kTopicsMapInfoTitle = QStringLiteral("How the map is drawn");
// The card's four paragraphs, in order.
const QStringList &topicsMapInfoParagraphs();

struct TopicsMapInfoFigure
{
    QString value;
    QString label;

    bool operator==(const TopicsMapInfoFigure &) const = default;
};
// The topics, the drawn (de-duplicated) connections and the backbone's verses, grouped.
QList<TopicsMapInfoFigure> topicsMapInfoFigures(const TopicCloud &cloud);

// "75% of its verses are cited by theologians; the rest are AI-tagged."
QString topicsCloudCardShareLine(const TopicCloudNode &node);
inline const QString kTopicsCloudCardNoSelection = QStringLiteral("Tap a sphere to see the topics that share the most Scripture with it.");

// The link between the topic stepped from and the selected one, as the earlier topic lists
// it, else as the selected one does; none when neither does.
const TopicCloudLink *topicsCloudRelationLink(const TopicCloud &cloud, const QString &previousId, const QString &selectedId);

// "Rom 3:24" (the full name when the book has no abbreviation) and "Read Romans 3:24".
QString topicsCloudVerseChipLabel(const TopicCloudVerse &verse);
QString topicsCloudVerseChipAccessibleLabel(const TopicCloudVerse &verse);
