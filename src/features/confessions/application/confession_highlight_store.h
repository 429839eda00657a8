#pragma once

#include "services/sync/row_sync_calls.h"
#include "utils/task.h"

#include <QObject>
#include <QString>
#include <QStringList>

class Clock;
class PreferenceStore;

struct ConfessionHighlightStoreDeps
{
    PreferenceStore *prefs = nullptr; // the app's store, looked up at each use
    const Clock *clock = nullptr; // the wall clock
    RowSyncCalls rowSync = {}; // UserRowSync's
};

// The confession sections the user highlighted, per user, mirrored to the synced rows of
// "confession_highlights". It has no operation that adds or removes one: the list comes
// from the device and from the server's rows, and what the server lacks is sent to it.
// The reader starts its loading each time it opens and reads it without listening. Like
// the reader store, it writes and uploads only for the namespace it was loaded for.
class ConfessionHighlightStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kCollection = QStringLiteral("confession_highlights");
    static inline const QString kHighlightsKey = QStringLiteral("confession_reader.highlights");

    static ConfessionHighlightStore &instance();
    explicit ConfessionHighlightStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
    explicit ConfessionHighlightStore(ConfessionHighlightStoreDeps deps, QObject *parent = nullptr);

    // Loads the current user's list once, notifies, registers the pull with the resume
    // refresh and starts it without waiting.
    Task<> initialize();
    Task<> reload();
    Task<> syncFromRemote();

    bool isInitialized() const { return m_initialized; }
    bool isHighlighted(const QString &documentId, const QString &sectionId) const;
    // The reference texts in stored order.
    const QStringList &highlights() const { return m_highlights; }

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;
    QString key() const;

    PreferenceStore *m_prefs;
    const Clock &m_clock;
    RowSyncCalls m_sync;
    bool m_initialized = false;
    QString m_namespace;
    QStringList m_highlights;
};
