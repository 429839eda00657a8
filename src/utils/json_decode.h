#pragma once

#include "utils/json.h"
#include "utils/task.h"

// Texts of this many characters or more are decoded on a background worker.
inline constexpr qsizetype kBackgroundDecodeThreshold = 131072;

// Decodes a JSON object. A text of kBackgroundDecodeThreshold characters or more is
// parsed on a short-lived worker thread (only the text goes out, only the finished
// value comes back); a shorter one is parsed at once on the calling loop. Malformed
// text, or a value that is not an object, fails with FormatError.
Task<Json> decodeJsonMap(QString text);

// The bytes read as UTF-8, refusing a malformed sequence with FormatError "<what> is not
// UTF-8" instead of replacing it: for hosted documents that must arrive whole.
QString decodeUtf8Strictly(const QByteArray &bytes, const QString &what);
