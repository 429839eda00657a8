#pragma once

#include <QByteArray>

// Decodes one complete gzip stream (RFC 1952) held in memory. Bytes that are not a valid,
// complete gzip stream throw FormatError.
QByteArray gunzip(const QByteArray &bytes);

// Encodes `bytes` as one gzip stream at the best compression. The header names no file and
// carries time 0, so the same bytes always give the same stream. zlib failing (out of
// memory) throws StateError.
QByteArray gzip(const QByteArray &bytes);
