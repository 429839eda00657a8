#pragma once

#include "services/sync/user_row_sync.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// One place the reader keeps open, like a browser tab.
struct ReaderTab
{
    QString id;
    QString bookId;
    int chapter = 1;
    int verse = 1;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;

    // The same tab (id, creation time) at another place.
    ReaderTab movedTo(qint64 at, const QString &newBookId, int newChapter, int newVerse) const;
    bool isAt(const QString &otherBookId, int otherChapter) const { return bookId == otherBookId && chapter == otherChapter; }

    // "id", "bookId", "chapter", "verse", "createdAt", "updatedAt".
    Json toJson() const;
    // Nothing without an id, a book or a chapter above 0; a verse below 1 reads as 1.
    // A row's id, when given, replaces the stored one.
    static std::optional<ReaderTab> fromJson(const Json &value, const std::optional<QString> &rowId = std::nullopt);

    bool operator==(const ReaderTab &) const = default;
};

struct ReaderTabMerge
{
    bool changed = false;
    QList<ReaderTab> tabs;
    QList<ReaderTab> toPush;
    QSet<QString> toTombstone;
    QSet<QString> forget;
};

// The later copy of a tab wins (by the `updatedAt` in the row's data); a deletion at or
// after the local change drops it; a tab closed here after its last remote change is
// tombstoned again. The result is ordered by creation, then id.
ReaderTabMerge mergeReaderTabs(const QList<ReaderTab> &local, const QList<SyncedRow> &rows, const QHash<QString, qint64> &removedAt);
