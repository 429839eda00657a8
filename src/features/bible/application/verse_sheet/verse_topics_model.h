#pragma once

#include "features/bible/domain/passage_copy.h"
#include "models/bible_models.h"
#include "models/study_records.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class BibleStudyStore;

// What the verse sheet's Topics tab and the range sheet's Topics and Studies tabs show,
// worked out afresh from the study store at every rebuild (ids compared exactly, names
// case-insensitively).

// One study (stored passage) holding the verse, with its topics in the store's order.
struct StudyTopicsGroup
{
    BiblePassage passage;
    QList<Topic> topics;
};

struct VerseTopicsModel
{
    // The passages containing the verse, in the store's order.
    QList<StudyTopicsGroup> studies;
    // Ids of the topics on any of those studies.
    QSet<QString> assignedIds;
    // Lower-cased names of the assigned and the backbone topics: what the suggestions leave out.
    QSet<QString> knownNames;
    // The store's topics named by a backbone id and on no study of the verse, in store order.
    QList<Topic> backbone;
    // Backbone first, then each study's topics; a topic on two studies keeps its first place.
    QList<Topic> allTopics;
    // How many of `allTopics` are selected; selected ids no longer on the tab do not count.
    int selectedCount = 0;
    bool weighBarShown = false;

    QStringList assignedIdList() const;
};

VerseTopicsModel buildVerseTopicsModel(const BibleStudyStore &store, const QString &bookId, int chapter, int verse,
    const QSet<QString> &backboneIds, const QSet<QString> &selectedIds, bool expanded);

// The selected topics to weigh, in the tab's order, at most the first six.
QList<Topic> topicsToWeigh(const QList<Topic> &allTopics, const QSet<QString> &selectedIds);
inline constexpr int kMaxWeighedTopics = 6;

// The first topic, in store order, named `name` in any letter case.
std::optional<QString> topicIdNamed(const QList<Topic> &topics, const QString &name);

// One topic of a range with the number of the range's verses it occurs on.
struct RangeTopicCount
{
    Topic topic;
    int verses = 0;
};
// The topics of every stored passage touching a verse of the range, highest count first
// (equal counts keep their first sighting's order).
QList<RangeTopicCount> rangeTopicCounts(const BibleStudyStore &store, const StudyRange &range);
// Lower-cased names of those topics.
QSet<QString> rangeTopicNames(const QList<RangeTopicCount> &counts);
// The stored passages overlapping the range, each once, in first-seen order by verse.
QList<BiblePassage> rangeStudies(const BibleStudyStore &store, const StudyRange &range);

// The count shown on a range topic chip: "×3", empty for a single verse.
QString rangeTopicCountText(int verses);
