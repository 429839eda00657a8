#pragma once

#include "features/bible/application/marks/verse_bookmark.h"
#include "features/bible/application/pending_removals.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <optional>

class Clock;
class PreferenceStore;

struct VerseBookmarkStoreDeps
{
    PreferenceStore *prefs = nullptr; // default: the app's store, looked up at each use
    const Clock *clock = nullptr; // default: the wall clock
};

// The verses the user bookmarked, in one of five colours, kept per user and mirrored to
// the synced rows of "bible_bookmarks". Deletions made while signed in stay pending until
// the server has seen them. The store writes and uploads only for the user it was loaded
// for: once the signed-in user changed, nothing reaches either user's data until
// `initialize` loads the new one.
class VerseBookmarkStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kCollection = QStringLiteral("bible_bookmarks");
    static inline const QString kSortKey = QStringLiteral("bible_bookmarks_sort");

    explicit VerseBookmarkStore(VerseBookmarkStoreDeps deps = {}, QObject *parent = nullptr);
    explicit VerseBookmarkStore(PreferenceStore *prefs, QObject *parent = nullptr);

    // Loads the list, the sort and the pending removals of the current user (again on
    // every call: this is how a change of user is applied), notifies, registers the pull
    // with the resume refresh and starts it.
    Task<> initialize();

    bool isInitialized() const { return m_initialized; }
    QList<VerseBookmark> bookmarks() const { return m_bookmarks; }
    int count() const { return int(m_bookmarks.size()); }
    BookmarkColorCounts colorCounts() const { return m_counts; }
    BookmarkSort sort() const { return m_sort; }
    std::optional<int> colorFilter() const { return m_colorFilter; }
    std::optional<int> colorOf(const QString &bookId, int chapter, int verse) const;
    const QString &userNamespace() const { return m_namespace; }
    const PendingRemovals &pendingRemovals() const { return m_pending; }

    // Adds the bookmark first in the list, or recolours it in place; the same colour
    // again changes nothing.
    void bookmark(const QString &bookId, int chapter, int verse, int color, const QString &translationId);
    void remove(const QString &id);
    // Ignores a colour it cannot narrow to (none of that colour, or only one colour).
    void setColorFilter(std::optional<int> color);
    void setSort(BookmarkSort sort);

    // Pulls the rows, merges them and sends what the server lacks. A result fetched for
    // another user than the current one is dropped.
    Task<> syncFromRemote();

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;
    QString listKey() const;
    bool syncsHere() const;
    bool canNarrowTo(int color) const;
    void set(QList<VerseBookmark> bookmarks);
    void persist();
    // The stored list; `problem` says why anything in it was left out (duplicates aside).
    static QList<VerseBookmark> decode(const std::optional<QString> &text, QString &problem);
    static SyncedRow row(const VerseBookmark &bookmark);

    PreferenceStore *m_prefs;
    const Clock &m_clock;
    QList<VerseBookmark> m_bookmarks;
    QHash<QString, int> m_colorById;
    BookmarkColorCounts m_counts{};
    bool m_initialized = false;
    BookmarkSort m_sort = BookmarkSort::bible;
    std::optional<int> m_colorFilter;
    PendingRemovals m_pending{kCollection};
    QString m_namespace;
};
