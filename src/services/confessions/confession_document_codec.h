#pragma once

#include "models/confession_document.h"
#include "utils/task.h"

#include <QByteArray>
#include <QString>

// The one reader of the confession document format. Every key is optional (missing or
// null takes its default); a key present with another JSON type (a number for a text, an
// object for a list, 1.0 for an integer) fails the whole document with JsonDecodeError,
// so one bad proof fails the document. Unknown keys are ignored.

// The document an object holds, decoded on the calling thread.
ConfessionDocument confessionDocumentFromJson(const Json &json);

// Parses `text` (an object at the top) and decodes it on a background worker; the
// finished document is handed back on the UI loop. Bad JSON fails with FormatError.
Task<ConfessionDocument> decodeConfessionDocument(QString text);

// The same for bytes: one gzip stream first when `gzipped`, then UTF-8 with malformed
// sequences replaced rather than refused. Bytes that are not gzip with the flag set, or
// gzip without it, fail.
Task<ConfessionDocument> decodeConfessionDocumentBytes(QByteArray bytes, bool gzipped);
