/*
 * Turns a topic cloud's nodes, links and verses into the sentences shown to the user. The
 * functions take what they need as arguments, and the fixed info paragraphs are the one value kept
 * between calls. The hover line and the card's share line both take their percentage from
 * topicsMapCitedPercent, so the two agree for the same node. Counts of verses, topics and
 * connections go through groupedCount.
 */
#include "features/topics/domain/topics_map_texts.h"

#include "features/topics/domain/topics_map_panel_rules.h"
#include "services/bible/reference_format.h"
#include "utils/number_text.h"

QString topicsMapTooltipStats(const TopicCloudNode &node)
{
    return groupedCount(node.verseCount) + QStringLiteral(" verses · ") + QString::number(topicsMapCitedPercent(node))
        + QStringLiteral("% cited by theologians");
}

QString topicsMapTooltipRelation(const TopicCloud &cloud, const TopicCloudNode &hovered, const TopicCloudNode *selected)
{
    // Asked before the link lookup, so hovering the selected sphere does not search for a link
    // from a topic to itself.
    if (selected && selected->id == hovered.id) {
        return QStringLiteral("Selected");
    }
    const TopicCloudLink *link = selected ? cloud.linkBetween(selected->id, hovered.id) : nullptr;
    if (!link) {
        return QStringLiteral("Click to select");
    }
    // A link can only have been found with a selection, so selected is not null here.
    return QStringLiteral("Shares ") + groupedCount(link->sharedVerses) + QStringLiteral(" verses with ") + selected->name + QStringLiteral(", ")
        + groupedCount(link->citedVerses) + QStringLiteral(" of them cited by theologians");
}

const QStringList &topicsMapInfoParagraphs()
{
    // Built on the first call and kept until the program ends, so callers can hold on to the
    // reference.
    static const QStringList paragraphs = {
        QStringLiteral("Each sphere is a topic. Its size is the number of Bible verses linked to it; its shade is how many of those links come "
                       "from a confession proof-text or a theologian's citation rather than an AI tag."),
        QStringLiteral("Two topics connect when they share more verses than chance predicts. Each topic keeps its strongest connections. "
                       "Solid lines mean at least a quarter of the shared verses are cited; dashed lines are mostly AI-tagged."),
        QStringLiteral("Topics sit in a 3D cloud laid out ahead of time, so topics that share a lot of Scripture sit near each other. "
                       "Selecting one flies the camera to its far side: it becomes the nearest sphere, its connections fan out behind it, "
                       "and the rest fades with distance."),
        QStringLiteral("Drag to turn the cloud, scroll or pinch to move closer. \u201CAll topics\u201D pulls back and lets the cloud drift."),
    };
    return paragraphs;
}

QList<TopicsMapInfoFigure> topicsMapInfoFigures(const TopicCloud &cloud)
{
    return {
        {groupedCount(qint64(cloud.nodes().size())), QStringLiteral("topics with at least one connection")},
        {groupedCount(qint64(cloud.edges().size())), QStringLiteral("connections drawn")},
        {groupedCount(cloud.verses()), QStringLiteral("verses in the topic backbone")},
    };
}

QString topicsCloudCardShareLine(const TopicCloudNode &node)
{
    return QString::number(topicsMapCitedPercent(node)) + QStringLiteral("% of its verses are cited by theologians; the rest are AI-tagged.");
}

const TopicCloudLink *topicsCloudRelationLink(const TopicCloud &cloud, const QString &previousId, const QString &selectedId)
{
    // Each topic keeps its own strongest connections, so A may list B while B does not list A. The
    // earlier topic's list wins; the second lookup catches a pair that only the selected topic
    // lists.
    if (const TopicCloudLink *forward = cloud.linkBetween(previousId, selectedId)) {
        return forward;
    }
    return cloud.linkBetween(selectedId, previousId);
}

// The arg calls bind to the literal alone and not to the joined string, so they never touch the
// book name.
QString topicsCloudVerseChipLabel(const TopicCloudVerse &verse)
{
    // A book without an abbreviation keeps its full name.
    return abbreviateBookName(verse.bookName) + QStringLiteral(" %1:%2").arg(verse.chapter).arg(verse.verse);
}

QString topicsCloudVerseChipAccessibleLabel(const TopicCloudVerse &verse)
{
    return QStringLiteral("Read %1 %2:%3").arg(verse.bookName).arg(verse.chapter).arg(verse.verse);
}
