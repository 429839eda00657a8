#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/study_records.h"
#include "services/topics/topic_summaries.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct TopicScriptureSources;

// The orbit of one topic, from what the topic's screen has gathered: the topic at the
// centre ("t"), up to five passages that stand for it ("p:0" to "p:4"), four church letters
// ("l:0" to "l:3") and three hymns ("h:0" to "h:2") tagged with it, and the five topics
// most often tagged together with it ("r:0" to "r:4"), every link with its sentence.

inline constexpr int kTopicOrbitPassageLimit = 5;
inline constexpr int kTopicOrbitLetterLimit = 4;
inline constexpr int kTopicOrbitHymnLimit = 3;
inline constexpr int kTopicOrbitRelatedLimit = 5;

// What the map is built from. The confessional list of `sources` is not used; the
// related topics are counted over every letter and hymn given, not only those placed.
struct TopicOrbitInputs
{
    const Topic &topic;
    const TopicScriptureSources &sources;
    const QList<TopicLetterSummary> &letters;
    const QList<TopicHymnSummary> &hymns;
    const QList<LetterScriptureRef> &letterReferences;
    // Letter (hymn) id -> its topic ids, from the topic associations; empty while they
    // have not loaded.
    const QHash<QString, QStringList> &letterTopicIds;
    const QHash<QString, QStringList> &hymnTopicIds;
    // Every topic the study store knows.
    const QHash<QString, Topic> &topicsById;
};

// The laid-out map, seeded by the topic id on the rings 0, 250, 360. Letters citing a
// placed passage come first, then by how they attest the topic ("word", "definition",
// the rest) and age; one per author; the four placed are shown oldest first. A topic
// with nothing around it gives the root alone.
std::shared_ptr<const OrbitGraph> buildTopicOrbitGraph(const TopicOrbitInputs &inputs);
