#pragma once

#include "features/analyze/domain/analyze_records.h"
#include "features/study/application/analysis/multi_reference_weight_args.h"
#include "features/study/application/analysis/reference_weight_args.h"
#include "features/study/application/analysis/topic_verse_weight.h"
#include "models/featured_verse.h"
#include "models/study_records.h"

#include <QList>
#include <QSet>
#include <QString>

class BibleStudyStore;

// What the hub's three launches hand their analyses, worked out apart from the sheets.

// The study link a hub type looks for: prophecy is fulfillment, thematic is related, the
// others keep their name.
ReferenceType analyzeLinkType(AnalyzeHub::ReferenceType type);
// `verseEnd` when given, else the first verse.
int analyzeLastVerse(const PassageRef &passage);

// The topics a verse is weighed against: the store's topics whose id is in `verseTopicIds`
// (store order), then the topics of each stored passage holding the verse (store order),
// each topic once at its first place; the first six. A topic without a description goes
// as "".
QList<TopicWeightInput> analyzeTopicCandidates(
    const BibleStudyStore &store, const QString &bookId, int chapter, int verse, const QSet<QString> &verseTopicIds);
inline constexpr int kAnalyzeMaxTopics = 6;

// The reference weighing of `first` (the source) against `second` with the second's text
// read in `translationId`.
ReferenceWeightArgs analyzeReferenceArgs(const PassageRef &first, const PassageRef &second, const QString &secondText,
    AnalyzeHub::ReferenceType type, const QString &translationId);
// The deep synthesis anchored on the first passage, one reference per further passage
// (texts left to the view).
MultiReferenceWeightArgs analyzeSynthesisArgs(
    const QList<PassageRef> &passages, AnalyzeHub::ReferenceType type, const QString &translationId);
