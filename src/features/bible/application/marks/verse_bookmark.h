#pragma once

#include "services/sync/user_row_sync.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// One bookmarked verse. A bookmark marks a verse position whatever translation is shown;
// the translation it was made in is only remembered.
struct VerseBookmark
{
    QString bookId;
    int chapter = 1;
    int verse = 1;
    // 0–4: "Crimson", "Gold", "Blue", "Green", "Violet".
    int color = 0;
    qint64 createdAt = 0;
    // The merge compares it: the later copy of a bookmark wins.
    qint64 updatedAt = 0;
    // Empty when unknown; then it is not written.
    QString translationId;

    QString id() const;
    VerseBookmark recolored(int newColor, qint64 at) const;

    // "bookId", "chapter", "verse", "color", "createdAt", "updatedAt", then "translationId"
    // only when it is not empty.
    Json toJson() const;
    // Never throws: nothing for an entry without a book, chapter or verse; a colour outside
    // 0–4 reads as 0, a missing update time as the creation time.
    static std::optional<VerseBookmark> fromJson(const Json &value);

    bool operator==(const VerseBookmark &) const = default;
};

// "john.3.16": also the id of the bookmark's synced row.
QString verseBookmarkId(const QString &bookId, int chapter, int verse);

inline constexpr int kBookmarkColorCount = 5;
using BookmarkColorCounts = std::array<int, kBookmarkColorCount>;

enum class BookmarkSort {
    bible,
    newest,
    color,
};

QString bookmarkSortName(BookmarkSort sort);
// `bible` for any name it does not know.
BookmarkSort bookmarkSortNamed(const std::optional<QString> &name);

struct BookmarkMerge
{
    QList<VerseBookmark> bookmarks;
    bool changed = false;
    // Pending removals the server has settled.
    QSet<QString> forget;
    QList<VerseBookmark> toPush;
    // Local deletions the server still holds live rows for.
    QSet<QString> toTombstone;
};

// The later copy of each bookmark wins; equal times keep the local one without uploading
// it; a tombstone at or after the local change deletes it. The result is ordered newest
// first (equal creation times by id), and a mere reordering counts as a change.
BookmarkMerge mergeBookmarks(const QList<VerseBookmark> &local, const QList<SyncedRow> &rows, const QHash<QString, qint64> &removedAt);

// Canonical order of the given book ids; books it lacks come after, by id.
QList<VerseBookmark> bookmarksInBibleOrder(const QList<VerseBookmark> &bookmarks, const QStringList &bookOrder);

struct BookmarkGroup
{
    QList<VerseBookmark> bookmarks;
    // The colour the group holds; none for an ungrouped list.
    std::optional<int> color;
};

QList<BookmarkGroup> listBookmarks(
    const QList<VerseBookmark> &bookmarks, const QStringList &bookOrder, std::optional<int> colorFilter, BookmarkSort sort);
BookmarkColorCounts bookmarkColorCounts(const QList<VerseBookmark> &bookmarks);
// More than one colour in use: only then can the list be filtered or grouped by colour.
bool bookmarksVaryInColor(const BookmarkColorCounts &counts);
