/*
 * Builds the topic map's count and connection texts, both numbers of a connection passing through
 * the same grouping function.
 */
#include "features/topics/application/topic_cloud_texts.h"

#include "utils/number_text.h"

QString topicCloudCount(qint64 value)
{
    return groupedCount(value);
}

QString topicCloudLinkSummary(const TopicCloudLink &link)
{
    // Only exactly 1 takes the singular, so 0 reads as plural.
    const QString shared = topicCloudCount(link.sharedVerses) + QStringLiteral(" shared ")
        + (link.sharedVerses == 1 ? QStringLiteral("verse") : QStringLiteral("verses"));
    const QString cited = link.citedVerses != 0 ? topicCloudCount(link.citedVerses) + QStringLiteral(" cited by theologians")
                                                : QStringLiteral("all AI-tagged");
    return shared + QStringLiteral(" · ") + cited;
}
