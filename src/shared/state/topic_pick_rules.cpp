/*
 * Holds the decisions behind picking topics as functions of their arguments: reading a colour,
 * filtering and sorting the picker's rows, hiding suggestions and choosing what the suggestions
 * card shows. Names are compared in lower case throughout, while the text that is shown or offered
 * for creation keeps its own case.
 */
#include "shared/state/topic_pick_rules.h"

#include <QRegularExpression>

#include <algorithm>

Color parseTopicColor(const QString &text, Color fallback)
{
    static const QRegularExpression shape(QStringLiteral("^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    if (!shape.match(text).hasMatch()) {
        return fallback;
    }
    const QString digits = text.mid(1);
    const uint value = digits.toUInt(nullptr, 16);
    return digits.size() == 6 ? Color::rgb(value) : Color::argb(value);
}

TopicPickerRows topicPickerRows(const QList<Topic> &topics, const QString &text)
{
    TopicPickerRows rows;
    rows.query = text.trimmed();
    const QString key = rows.query.toLower();
    bool exact = false;
    for (const Topic &topic : topics) {
        const QString name = topic.name.toLower();
        // Checked for each topic before the filter, so one exact name anywhere in the list is
        // enough to hide the create row. With "Grace" present, typing " grace " offers no new
        // topic.
        exact = exact || name == key;
        if (key.isEmpty() || name.contains(key)) {
            rows.matches.append(topic);
        }
    }
    // Stable, so topics whose names differ only in case keep the order they came in.
    std::stable_sort(rows.matches.begin(), rows.matches.end(),
        [](const Topic &a, const Topic &b) { return a.name.toLower() < b.name.toLower(); });
    rows.showCreate = !rows.query.isEmpty() && !exact;
    return rows;
}

QString topicCreateLabel(const QString &query)
{
    return QStringLiteral("Create \"%1\"").arg(query);
}

QList<TopicSuggestion> visibleTopicSuggestions(const QList<TopicSuggestion> &suggestions, const QSet<QString> &leaveOut)
{
    QList<TopicSuggestion> visible;
    for (const TopicSuggestion &suggestion : suggestions) {
        // Only the suggestion is lower-cased here; an entry of `leaveOut` that holds capitals
        // would match nothing.
        if (!leaveOut.contains(suggestion.name.toLower())) {
            visible.append(suggestion);
        }
    }
    return visible;
}

TopicSuggestionsView topicSuggestionsView(bool loading, bool failed, int suggestionCount, int visibleCount)
{
    TopicSuggestionsView view;
    view.showRefresh = suggestionCount > 0 && !loading;
    // The order of the tests decides: a running request hides an earlier error, and an error hides
    // suggestions still held, though Refresh stays available for them. With no error, five
    // suggestions of which none is visible give allAdded, while none at all gives prompt.
    if (loading) {
        view.body = TopicSuggestionsBody::loading;
    } else if (failed) {
        view.body = TopicSuggestionsBody::error;
    } else if (suggestionCount == 0) {
        view.body = TopicSuggestionsBody::prompt;
    } else if (visibleCount > 0) {
        view.body = TopicSuggestionsBody::chips;
    } else {
        view.body = TopicSuggestionsBody::allAdded;
    }
    return view;
}
