#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// A web link offered with a reply.
struct AiChatResource
{
    QString label;
    QString url;

    static constexpr int kMaxPerReply = 4;

    // The sites a reply may link to; a link must be https on one of them or a subdomain.
    static const QStringList &allowedDomains();
    static bool hostAllowed(const QString &url);

    // "label" and "url" trimmed, no host check; a member that is no text throws.
    static AiChatResource fromJson(const Json &json);
    Json toJson() const;

    // The reply without its first resources block, trimmed, and the links it holds: at
    // most 4, each with a label and an allowed https address, each address once. A block
    // that does not read gives none. Defined with the block grammar.
    static std::pair<QString, QList<AiChatResource>> extract(const QString &reply);

    bool operator==(const AiChatResource &) const = default;
};
