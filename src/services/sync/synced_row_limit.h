#pragma once

#include "services/backend/backend_errors.h"
#include "utils/json.h"

#include <QString>

// The largest row the backend keeps, as its JSON text: the hosted tables refuse a larger
// one with error class 54, which the API answers with 413 (the local backend the same).
// Such a row can never be pushed, however often it is tried: a sync leaves it out and goes
// on with the rest, and the editor says so; the data stays on the device.
inline constexpr qsizetype kMaxSyncedRowBytes = 1048576;

// Whether the row, as the app sends it, is larger than the backend keeps.
bool syncedRowTooLarge(const Json &row);
// Whether a note whose stored content is `content` is too large to reach the backend: its
// content as the row carries it, with room for the row's other columns.
bool noteContentTooLargeToSync(const QString &content);
// Whether the backend refused a write because a row was too large.
bool isRowTooLargeRefusal(const BackendHttpError &error);
