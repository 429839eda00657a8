/*
 * Holds the list of sites a reply may link to, checks an address against it, and converts links to
 * and from JSON without that check.
 */
#include "features/ai_chat/domain/ai_chat_resource.h"

#include "features/ai_chat/domain/ai_chat_record_text.h"

#include <QUrl>

const QStringList &AiChatResource::allowedDomains()
{
    // Theological reference libraries the assistant cites.
    static const QStringList domains = {QStringLiteral("ccel.org"), QStringLiteral("biblehub.com"), QStringLiteral("blueletterbible.org")};
    return domains;
}

bool AiChatResource::hostAllowed(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme() != QLatin1String("https")) {
        return false;
    }
    const QString host = parsed.host().toLower();
    if (host.isEmpty()) {
        return false;
    }
    for (const QString &domain : allowedDomains()) {
        if (host == domain || host.endsWith(QLatin1Char('.') + domain)) {
            return true;
        }
    }
    return false;
}

AiChatResource AiChatResource::fromJson(const Json &json)
{
    return AiChatResource{aiChatText(json, "label"), aiChatText(json, "url")};
}

Json AiChatResource::toJson() const
{
    return Json{{"label", ss(label)}, {"url", ss(url)}};
}
