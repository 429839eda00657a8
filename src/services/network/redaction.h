#pragma once

#include <QString>
#include <QStringList>

// Keeps credentials out of anything that may reach a log or a screen: header lines and
// query parameters named Authorization or apikey, bearer tokens, and any of the known
// secret values given (the publishable key, the session's tokens).
namespace Redaction {

inline const QString kMask = QStringLiteral("[redacted]");

QString redact(const QString &text, const QStringList &knownSecrets = {});

} // namespace Redaction
