/*
 * Masks secrets in a copy of the text in successive passes: known values first, then credential
 * headers, bearer tokens and named token fields, with the patterns keeping the label and replacing
 * the value.
 */
#include "services/network/redaction.h"

#include <QRegularExpression>

namespace Redaction {

QString redact(const QString &text, const QStringList &knownSecrets)
{
    QString out = text;
    for (const QString &secret : knownSecrets) {
        // Very short values would mask ordinary words; real keys and tokens are long.
        if (secret.size() >= 8) {
            out.replace(secret, kMask);
        }
    }
    // The optional bearer group takes the scheme word along, so "Authorization: Bearer abc"
    // becomes "Authorization: [redacted]"; without it only the word "Bearer" would be masked here.
    static const QRegularExpression header(
        QStringLiteral(R"((\b(?:authorization|apikey|x-api-key)\b\s*["']?\s*[:=]\s*["']?)(?:bearer\s+)?[^\s"'&,;}]+)"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(header, QStringLiteral("\\1") + kMask);
    static const QRegularExpression bearer(
        QStringLiteral(R"(\b(bearer\s+)[A-Za-z0-9._~+/=-]+)"), QRegularExpression::CaseInsensitiveOption);
    out.replace(bearer, QStringLiteral("\\1") + kMask);
    // The value ends at a separator: "password=abc&x=1" becomes "password=[redacted]&x=1".
    static const QRegularExpression tokenFields(
        QStringLiteral(R"((\b(?:access_token|refresh_token|code_verifier|password)\b\s*["']?\s*[:=]\s*["']?)[^\s"'&,;}]+)"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(tokenFields, QStringLiteral("\\1") + kMask);
    return out;
}

} // namespace Redaction
