#pragma once

#include "utils/json.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <unordered_map>

// HS256 JSON Web Tokens, as the hosted auth service signs them.
class EmuJwt
{
public:
    explicit EmuJwt(QByteArray secret);

    QByteArray sign(const Json &claims) const;

    enum class Status { Valid, Expired, BadSignature, Malformed };
    struct Verified
    {
        Status status = Status::Malformed;
        Json claims; // filled for Valid and Expired
    };
    // Checks the signature first, then `exp` against `nowSeconds`.
    Verified verify(const QByteArray &token, qint64 nowSeconds) const;

    // Whether the text has the three-part shape of a JWT at all.
    static bool looksLikeJwt(const QByteArray &token);

private:
    Status expiryOf(const Json &claims, qint64 nowSeconds) const;

    QByteArray m_secret;
    // The claims of tokens whose signature held: one text always verifies alike against
    // one secret, and a client sends the same token with every request.
    mutable std::unordered_map<std::string, Json> m_verified;
};

QByteArray base64UrlEncode(const QByteArray &bytes);
// The one decoding a JWT segment has: the URL alphabet only, no padding, and zero unused
// bits in the last character. Anything else is none.
std::optional<QByteArray> base64UrlDecodeStrict(const QByteArray &text);
// Compares secrets without leaking through timing where they first differ.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b);
// Random bytes as URL-safe text, for ids, keys and tokens.
QByteArray randomToken(int bytes);
QString randomUuid();
