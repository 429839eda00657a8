#pragma once

#include "models/study_records.h"

#include <QList>
#include <QString>
#include <QStringList>

class BibleStudyStore;
class QWidget;

// What other features show of the analytics (features/analytics), filled by
// `installFeatureViews`.

// The topics-by-reference radar of a passage and its links over the topics given.
struct TopicsByReferenceRadarView
{
    static constexpr const char *name = "topics by reference radar";
    using Signature = QWidget *(QString passageId, QList<ReferenceLink> references, QStringList topicIds, BibleStudyStore *store);
};
