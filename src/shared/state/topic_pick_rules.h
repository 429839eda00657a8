#pragma once

#include "models/study_records.h"
#include "models/topic_suggestion.h"
#include "utils/color.h"

#include <QList>
#include <QSet>
#include <QString>

// The rules of the topic picker, the AI topic-suggestions card and topic colours.

// A topic's colour text: "#" and six hexadecimal digits is an opaque colour, "#" and
// eight keeps the first two as alpha. Any other text ("teal", "#12345", "123456", "")
// gives `fallback`, never a partial value.
Color parseTopicColor(const QString &text, Color fallback);

// What the picker lists for the typed text.
struct TopicPickerRows
{
    // The text trimmed; the create row offers it as the new topic's name.
    QString query;
    // Topics whose name holds the query in any case (all for an empty query), sorted by
    // their lower-cased names.
    QList<Topic> matches;
    // A non-empty query that no topic is named exactly (in any case).
    bool showCreate = false;
};
TopicPickerRows topicPickerRows(const QList<Topic> &topics, const QString &text);
// The create row's label: Create "gracious".
QString topicCreateLabel(const QString &query);

// The suggestions whose lower-cased name is not in `leaveOut` (lower-cased names), in
// their order.
QList<TopicSuggestion> visibleTopicSuggestions(const QList<TopicSuggestion> &suggestions, const QSet<QString> &leaveOut);

// What the suggestions card shows, the first that applies.
enum class TopicSuggestionsBody { loading, error, prompt, chips, allAdded };
struct TopicSuggestionsView
{
    TopicSuggestionsBody body = TopicSuggestionsBody::prompt;
    // "Refresh" in the header: suggestions held and no request running.
    bool showRefresh = false;
};
TopicSuggestionsView topicSuggestionsView(bool loading, bool failed, int suggestionCount, int visibleCount);
