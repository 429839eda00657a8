#pragma once

#include "features/study/application/analysis/topic_verse_weight_service.h"
#include "models/bible_models.h"
#include "models/study_records.h"

#include <QList>
#include <QString>

#include <optional>

class BibleStudyStore;

// What a passage card shows of the study built on its passage, gathered from the study
// store on every build.
struct PassageCardData
{
    QList<Topic> topics;
    // Only links whose other passage still exists.
    QList<ReferenceLink> references;
    QList<StudyNote> notes;
    // The latest note update or kept link creation, epoch milliseconds; 0 for none.
    qint64 lastActivity = 0;
    std::optional<TopicVerseWeight> weight;
    // The passage's reference diagram.
    QString route;
};

// "/diagram/<id>", with "?mode=<mode>" when a mode is given.
QString passageCardRoute(const QString &passageId, const std::optional<QString> &mode);

PassageCardData gatherPassageCard(const BibleStudyStore &store, const BiblePassage &passage, const std::optional<QString> &mode,
    const TopicVerseWeightService &weights = TopicVerseWeightService::instance());
