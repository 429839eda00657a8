#include "features/ai_chat/domain/ai_chat_confession_cite.h"

#include "features/ai_chat/domain/ai_chat_record_text.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// The reserved characters encodeURIComponent leaves as they are, besides the unreserved.
const QByteArray kCiteUriComponentKept = QByteArrayLiteral("!~*'()");

} // namespace

bool AiChatConfessionCite::isDocumentId(const QString &documentId)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[a-z0-9][a-z0-9._-]{1,63}\\z"));
    return pattern.match(documentId).hasMatch();
}

QString AiChatConfessionCite::appRoute() const
{
    return QStringLiteral("/confessions/") + QString::fromLatin1(QUrl::toPercentEncoding(documentId)) + QStringLiteral("?section=")
        + QString::fromLatin1(QUrl::toPercentEncoding(sectionId, kCiteUriComponentKept));
}

AiChatConfessionCite AiChatConfessionCite::fromJson(const Json &json)
{
    return AiChatConfessionCite{aiChatText(json, "documentId"), aiChatText(json, "sectionId"), aiChatText(json, "label")};
}

Json AiChatConfessionCite::toJson() const
{
    return Json{{"documentId", ss(documentId)}, {"sectionId", ss(sectionId)}, {"label", ss(label)}};
}
