#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// How widely a position is held.
enum class AssistantPositionPrevalence { dominant, common, minority, contested };

// "dominant", "common" and "minority" (trimmed, any case) give those; anything else
// `contested`.
AssistantPositionPrevalence assistantPositionPrevalenceFrom(const QString &text);
QString assistantPositionPrevalenceName(AssistantPositionPrevalence prevalence);

// One position held on a disputed question.
struct AssistantPosition
{
    QString label;
    QString summary;
    AssistantPositionPrevalence prevalence = AssistantPositionPrevalence::contested;
    QStringList proponents; // at most 5 names

    static constexpr int kMaxProponents = 5;

    // "label", "summary" trimmed; "prevalence" read by its name (a non-text value is
    // contested); "proponents" each element's text form trimmed, empty ones dropped, the
    // first 5 (none unless a list).
    static AssistantPosition fromJson(const Json &json);
    Json toJson() const;

    bool operator==(const AssistantPosition &) const = default;
};

// A question and the positions held on it, offered with a reply.
struct AssistantPositions
{
    QString question;
    QList<AssistantPosition> positions;

    static constexpr int kMinPositions = 2;
    static constexpr int kMaxPositions = 4;

    // "question" and every object of "positions", with no filter and no count limits.
    static AssistantPositions fromJson(const Json &json);
    Json toJson() const;

    // The reply without its first positions block, trimmed, and its positions: the first 4
    // labelled ones, none when fewer than 2. A block that does not read gives none. Defined
    // with the block grammar.
    static std::pair<QString, std::optional<AssistantPositions>> extract(const QString &reply);

    bool operator==(const AssistantPositions &) const = default;
};
