#pragma once

#include "models/topic_verse_ref.h"
#include "services/topics/topic_data.h"
#include "services/topics/topic_summaries.h"
#include "utils/task.h"

#include <QList>

#include <chrono>

// The hymns and letters an AI topic scan matched, as catalogue summaries: their ids are read
// from "hymn_catalog" / "letters_catalog" a hundred at a time. Ids without a catalogue row
// are left out. An empty match list or a build without a backend gives an empty list at
// once; any failure (each query gives up after kReadLimit) one log line and an empty list.
class TopicScanHydration
{
public:
    static constexpr int kChunkSize = 100;
    static constexpr std::chrono::seconds kReadLimit{15};

    explicit TopicScanHydration(TopicDataDeps deps = {});

    Task<QList<TopicHymnSummary>> hymns(QList<TopicScanContentMatch> matches) const;
    Task<QList<TopicLetterSummary>> letters(QList<TopicScanContentMatch> matches) const;

private:
    BackendReader m_backend;
};
