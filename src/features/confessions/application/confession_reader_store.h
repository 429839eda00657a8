#pragma once

#include "features/bible/application/pending_removals.h"
#include "features/confessions/application/confession_reading_places.h"
#include "features/confessions/domain/confession_bookmark_ref.h"
#include "services/sync/row_sync_calls.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Clock;
class PreferenceStore;
class Scheduler;

struct ConfessionReaderStoreDeps
{
    PreferenceStore *prefs = nullptr; // the app's store, looked up at each use
    const Clock *clock = nullptr; // the wall clock
    Scheduler *scheduler = nullptr; // the places' write timer; the app's
    RowSyncCalls rowSync = {}; // UserRowSync's
};

// What the confession reader remembers per user from one run to the next: the saved
// sections and documents (newest first, mirrored to the synced rows of
// "confession_bookmarks"), the twelve sections read last (this device only) and the
// reading place of each document open in a pinned creed tab.
//
// The lists belong to the namespace they were loaded for: they are written, uploaded and
// tombstoned only while that is still the current one, and a pull that returns after a
// change of user is dropped. A bookmark removed while signed in stays a pending removal
// ("confession_bookmarks_removed_<namespace>") until a pull finds the server's tombstone,
// so that a tombstone that never arrived cannot bring it back.
class ConfessionReaderStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kCollection = QStringLiteral("confession_bookmarks");
    static inline const QString kBookmarksKey = QStringLiteral("confession_reader.bookmarks");
    static inline const QString kRecentKey = QStringLiteral("confession_reader.recent");
    static inline const QString kPlacesKey = QStringLiteral("confession_reader.places");
    static constexpr int kMaxRecent = 12;

    explicit ConfessionReaderStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
    explicit ConfessionReaderStore(ConfessionReaderStoreDeps deps, QObject *parent = nullptr);

    // Loads the current user's lists and places once, notifies, registers the pull with
    // the resume refresh and starts it without waiting.
    Task<> initialize();
    // Loads again for the user now current (a pending place is first written under the
    // previous user's key).
    Task<> reload();
    // Merges the server's bookmarks into the list and sends what the server lacks.
    Task<> syncFromRemote();

    bool isInitialized() const { return m_initialized; }
    const QString &userNamespace() const { return m_namespace; }

    bool isBookmarked(const QString &documentId, const QString &sectionId) const;
    bool isDocumentBookmarked(const QString &documentId) const;
    // Saves the section at the head of the list, or unsaves it.
    Task<> toggleBookmark(QString documentId, QString sectionId);
    Task<> toggleDocumentBookmark(QString documentId);
    // Puts the section at the head of the recent sections.
    Task<> recordRecent(QString documentId, QString sectionId);

    // The reference texts, newest first.
    const QStringList &bookmarks() const { return m_bookmarks; }
    const QStringList &recent() const { return m_recent; }
    // The saved sections, newest first; whole-document bookmarks are not among them.
    QList<ConfessionBookmarkRef> sectionBookmarks() const;
    // The document's recently read section ids, most recent first.
    QStringList recentSectionIdsForDocument(const QString &documentId) const;
    ConfessionReadingPlaces &places() { return m_places; }
    const PendingRemovals &pendingRemovals() const { return m_pending; }

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;
    QString keyFor(const QString &baseKey) const;
    bool syncsHere() const;
    // Reads the stored lists first when they have not been read.
    Task<> ensureInitialized();
    void writeBookmarks();

    PreferenceStore *m_prefs;
    const Clock &m_clock;
    RowSyncCalls m_sync;
    bool m_initialized = false;
    QString m_namespace;
    QStringList m_bookmarks;
    QStringList m_recent;
    ConfessionReadingPlaces m_places;
    PendingRemovals m_pending{kCollection};
};
