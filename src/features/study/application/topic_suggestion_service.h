#pragma once

#include "models/topic_suggestion.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class SupabaseClient;

struct TopicSuggestionDeps
{
    // Default: the process's backend client once it exists.
    SupabaseClient *client = nullptr;
};

// Asks the AI generation function ("generate_topics") for topics of one passage. Answers,
// empty ones too, are kept in memory for the run by the passage's reference label, across
// screens and users; failures are not kept. Two calls for the same label before the first
// answer both ask.
class TopicSuggestionService
{
public:
    static inline const QString kSignedOutMessage = QStringLiteral("Sign in to get AI topic suggestions.");
    static inline const QString kFailedMessage = QStringLiteral("Couldn't get suggestions \u2014 try again.");
    static inline const QString kWrongShapeMessage = QStringLiteral("No suggestions available for this passage.");

    static TopicSuggestionService &instance();
    TopicSuggestionService();
    explicit TopicSuggestionService(TopicSuggestionDeps deps);

    static Json requestBody(const QString &referenceLabel, const QString &text);
    // Reads a reply: StateError(kWrongShapeMessage) unless it holds an "output" object with
    // a "topics" list. Elements that are no object or have a blank name are skipped; a
    // "name" or "description" that is neither text nor null throws JsonDecodeError.
    static QList<TopicSuggestion> fromReply(const Json &reply);

    // The cached list for the label, else one request. Throws StateError with the sentence
    // to show, or the underlying failure.
    Task<QList<TopicSuggestion>> generate(QString referenceLabel, QString text);
    // The list held for the label; never asks.
    std::optional<QList<TopicSuggestion>> cached(const QString &referenceLabel) const;

private:
    TopicSuggestionDeps m_deps;
    QHash<QString, QList<TopicSuggestion>> m_cache;
};
