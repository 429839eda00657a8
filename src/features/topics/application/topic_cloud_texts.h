#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"

#include <QString>

// The texts every view of the topic map writes counts and connections with.

// "1,234": the one thousands form of the app (groupedCount), never the locale's.
QString topicCloudCount(qint64 value);

// A connection in one line, shared verses first: "12 shared verses · 3 cited by
// theologians", "1 shared verse · all AI-tagged" when none of them is cited.
QString topicCloudLinkSummary(const TopicCloudLink &link);
