#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"

#include <QString>

#include <vector>

inline constexpr int kTopicsMapSearchMaxResults = 8;

// The cloud's topics whose name contains the query (case aside), those starting with it
// first and each group by verse count, largest first; at most eight. The order among
// equal keys is not defined. An empty query matches every topic, so its first answer is
// the topic with the most verses.
std::vector<const TopicCloudNode *> topicsMapSearchRank(const TopicCloud &cloud, const QString &query);

// What the drop-down says when nothing matches: No topic on the map matches “query”.
QString topicsMapSearchEmptyText(const QString &query);
