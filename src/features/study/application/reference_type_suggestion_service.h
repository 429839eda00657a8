#pragma once

#include "models/study_records.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QString>

#include <optional>

class SupabaseClient;

// What the AI makes of the relationship between two passages: a type, or none when it
// judges them unrelated, and a short reason when it gave one.
struct ReferenceTypeSuggestion
{
    std::optional<ReferenceType> type;
    std::optional<QString> reason;

    bool operator==(const ReferenceTypeSuggestion &) const = default;
};

struct ReferenceTypeSuggestionDeps
{
    // Default: the process's backend client once it exists.
    SupabaseClient *client = nullptr;
};

// Asks the AI generation function ("suggest_reference_type") how a source passage relates
// to a target passage. Answers are kept in memory for the run by the pair of reference
// labels, across screens and users; failures are not kept. Two calls for the same pair
// before the first answer both ask.
class ReferenceTypeSuggestionService
{
public:
    static inline const QString kSignedOutMessage = QStringLiteral("Sign in to get AI suggestions.");
    static inline const QString kFailedMessage = QStringLiteral("Couldn't get a suggestion \u2014 try again.");
    static inline const QString kWrongShapeMessage = QStringLiteral("Couldn't suggest a type \u2014 try again.");

    static ReferenceTypeSuggestionService &instance();
    ReferenceTypeSuggestionService();
    explicit ReferenceTypeSuggestionService(ReferenceTypeSuggestionDeps deps);

    // "John 1:1→Genesis 1:1".
    static QString pairKey(const QString &sourceRef, const QString &targetRef);
    // The request body for the pair.
    static Json requestBody(const QString &sourceRef, const QString &sourceText, const QString &targetRef, const QString &targetText);
    // Reads a reply: StateError(kWrongShapeMessage) unless it holds an "output" object with
    // a non-blank "reference_type" text; a "reason" that is neither text nor null throws
    // JsonDecodeError.
    static ReferenceTypeSuggestion fromReply(const Json &reply);

    // The cached answer for the pair, else one request. Throws StateError with the sentence
    // to show, or the underlying failure.
    Task<ReferenceTypeSuggestion> suggest(QString sourceRef, QString sourceText, QString targetRef, QString targetText);
    std::optional<ReferenceTypeSuggestion> cached(const QString &sourceRef, const QString &targetRef) const;

private:
    ReferenceTypeSuggestionDeps m_deps;
    QHash<QString, ReferenceTypeSuggestion> m_cache;
};
