#pragma once

#include <QByteArray>

// Decodes one complete gzip stream (RFC 1952) held in memory. Bytes that are not a valid,
// complete gzip stream throw FormatError.
QByteArray gunzip(const QByteArray &bytes);
