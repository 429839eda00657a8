#pragma once

#include "utils/task.h"

#include <QString>

#include <optional>

class QWidget;
class TickerProvider;

// What other features show of the topics (features/topics), filled by
// `installFeatureViews`.

// The one way into a topic scan: the scan sheet over the trimmed name and definition;
// completes with the id of the topic the matches were saved into (none when it was left
// without saving).
struct TopicAiScanView
{
    static constexpr const char *name = "topic scan sheet";
    using Signature = Task<std::optional<QString>>(QWidget *context, QString definition, QString name);
};

// The topics screen's history section: "Word vs. Definition Across History" over its
// animated strip.
struct TopicsHistorySectionView
{
    static constexpr const char *name = "topics history section";
    using Signature = QWidget *(TickerProvider *ticker, QWidget *parent);
};

// The topics screen's "How Topics Connect" section.
struct TopicsConnectionSectionView
{
    static constexpr const char *name = "topics connection section";
    using Signature = QWidget *(TickerProvider *ticker, QWidget *parent);
};
