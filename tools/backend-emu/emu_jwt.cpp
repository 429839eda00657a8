/*
 * Signs and verifies HS256 tokens, and supplies the URL-safe base64, random text and byte
 * comparison that go with them. Signing joins encoded header and claims with a dot and appends the
 * HMAC of exactly that text. Verifying undoes this step by step, then remembers the claims under
 * the full token text, so a repeated token costs one lookup. Expiry is left out of that memory and
 * judged anew on each call.
 */
#include "emu_jwt.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUuid>

namespace {

// Gives the 32 raw bytes of the MAC. Qt's function takes the message first and the key second, the
// reverse of this helper.
QByteArray hmac(const QByteArray &key, const QByteArray &data)
{
    return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

int base64UrlValue(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '-') {
        return 62;
    }
    if (c == '_') {
        return 63;
    }
    return -1;
}

} // namespace

std::optional<QByteArray> base64UrlDecodeStrict(const QByteArray &text)
{
    // A lone last character carries fewer than 8 bits: no encoder writes it.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    QByteArray out;
    out.reserve(text.size() * 3 / 4);
    quint32 bits = 0;
    int count = 0;
    for (const char c : text) {
        const int value = base64UrlValue(c);
        if (value < 0) {
            return std::nullopt;
        }
        // Old bits may run off the top of the 32-bit word: fewer than 8 are ever still needed.
        // "QQ" is 16, 16, so bits is 1040 and count 12; 1040 >> 4 gives 65, 'A', and the 4 bits
        // left are zero. "QR" leaves a 1 there and is refused.
        bits = (bits << 6) | quint32(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.append(char((bits >> count) & 0xff));
        }
    }
    // The unused low bits of the last character must be zero, so that one byte string
    // has exactly one encoding.
    if ((bits & ((1u << count) - 1)) != 0) {
        return std::nullopt;
    }
    return out;
}

QByteArray base64UrlEncode(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// The text is longer than the count given: 32 bytes become 43 characters.
QByteArray randomToken(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i) {
        raw[i] = char(QRandomGenerator::system()->bounded(256));
    }
    return base64UrlEncode(raw);
}

QString randomUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

EmuJwt::EmuJwt(QByteArray secret)
    : m_secret(std::move(secret))
{ }

QByteArray EmuJwt::sign(const Json &claims) const
{
    const Json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const QByteArray signingInput = base64UrlEncode(toJsonBytes(header)) + '.' + base64UrlEncode(toJsonBytes(claims));
    return signingInput + '.' + base64UrlEncode(hmac(m_secret, signingInput));
}

// Tests the shape only: "a..b" passes here, and verify() still has to decode it.
bool EmuJwt::looksLikeJwt(const QByteArray &token)
{
    return token.count('.') == 2 && !token.startsWith('.') && !token.endsWith('.');
}

// A token is already expired in the second `exp` names: with exp 1000 it holds at 999 and not at
// 1000. A missing or non-numeric `exp` counts as expired, so sign() callers must put one in the
// claims.
EmuJwt::Status EmuJwt::expiryOf(const Json &claims, qint64 nowSeconds) const
{
    const auto exp = claims.find("exp");
    if (exp == claims.end() || !exp->is_number() || exp->get<double>() <= double(nowSeconds)) {
        return Status::Expired;
    }
    return Status::Valid;
}

EmuJwt::Verified EmuJwt::verify(const QByteArray &token, qint64 nowSeconds) const
{
    Verified result;
    const auto known = m_verified.find(token.toStdString());
    if (known != m_verified.end()) {
        result.claims = known->second;
        result.status = expiryOf(result.claims, nowSeconds);
        return result;
    }
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3) {
        return result;
    }
    const auto header = base64UrlDecodeStrict(parts[0]);
    const auto payload = base64UrlDecodeStrict(parts[1]);
    const auto signature = base64UrlDecodeStrict(parts[2]);
    if (!header || !payload || !signature) {
        return result;
    }
    try {
        const Json headerJson = parseJsonObject(*header);
        if (headerJson.value("alg", std::string()) != "HS256") {
            result.status = Status::BadSignature;
            return result;
        }
        if (!constantTimeEquals(hmac(m_secret, parts[0] + '.' + parts[1]), *signature)) {
            result.status = Status::BadSignature;
            return result;
        }
        // The payload is parsed only once the signature holds. JSON that fails to parse throws,
        // and the status is then still Malformed.
        result.claims = parseJsonObject(*payload);
    } catch (const std::exception &) {
        return result;
    }
    // Bounded: a run that sees many tokens starts the memory over.
    if (m_verified.size() >= 4096) {
        m_verified.clear();
    }
    // Expired tokens are remembered too, since only the signature and claims are settled here.
    m_verified.emplace(token.toStdString(), result.claims);
    result.status = expiryOf(result.claims, nowSeconds);
    return result;
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}
