#pragma once

#include "data/passage_topic_map.h"
#include "models/bible_models.h"
#include "models/markup.h"
#include "models/study_records.h"
#include "utils/json.h"

#include <QList>

// A ready-made set of study data (the onboarding sample) that fills an empty study
// library: passages, links, notes, marks and the topics of each passage, but no topics.
// SamplePackService downloads the onboarding sample.
struct StudyPack
{
    QList<BiblePassage> passages;
    QList<ReferenceLink> references;
    QList<StudyNote> notes;
    QList<Markup> markups;
    PassageTopicMap passageTopics;

    bool isEmpty() const;

    // {"format": "study-pack-v1", "passages", "references", "notes", "markups",
    // "passageTopics"}; an absent or null list is empty. Another format fails with
    // FormatError "Unsupported study pack format: <format>" ("(missing)" when absent); a
    // list or record of the wrong shape fails with JsonDecodeError. Of "passageTopics" only
    // the lists are kept, and of each only its texts.
    static StudyPack fromJson(const Json &json);
};
