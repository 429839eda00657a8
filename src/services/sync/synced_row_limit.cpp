#include "services/sync/synced_row_limit.h"

namespace {

// What a note row holds beside its content (ids, title, times, topics), generously.
constexpr qsizetype kNoteRowAllowance = 4096;

} // namespace

bool syncedRowTooLarge(const Json &row)
{
    return toJsonBytes(row).size() > kMaxSyncedRowBytes;
}

bool noteContentTooLargeToSync(const QString &content)
{
    // UTF-8 takes at most three bytes per UTF-16 unit and JSON escapes at most six: only a
    // content near the limit needs measuring.
    if (content.size() * 6 + kNoteRowAllowance <= kMaxSyncedRowBytes) {
        return false;
    }
    return toJsonBytes(Json(content.toStdString())).size() + kNoteRowAllowance > kMaxSyncedRowBytes;
}

bool isRowTooLargeRefusal(const BackendHttpError &error)
{
    return error.status() == 413 || error.code().startsWith(QStringLiteral("54"));
}
