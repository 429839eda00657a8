#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <utility>

// A reply's citation of one section of a confession or catechism.
struct AiChatConfessionCite
{
    QString documentId;
    QString sectionId;
    QString label;

    static constexpr int kMaxPerReply = 6;

    // Whether a document id may become a route: "^[a-z0-9][a-z0-9._-]{1,63}$".
    static bool isDocumentId(const QString &documentId);

    // The route that opens the section: "/confessions/<document>?section=<section>", the
    // section encoded as a URI component and the document as one path segment.
    QString appRoute() const;

    // The stored form's "documentId", "sectionId" and "label", trimmed, unchecked.
    static AiChatConfessionCite fromJson(const Json &json);
    Json toJson() const;

    // The reply without its first confessions block, trimmed, and its citations: "doc"
    // (lower-cased, a document id), "section" and "label" set, each document and section
    // once, at most 6. A block that does not read gives none. Defined with the block grammar.
    static std::pair<QString, QList<AiChatConfessionCite>> extract(const QString &reply);

    bool operator==(const AiChatConfessionCite &) const = default;
};
