#pragma once

#include "features/devotional/application/devotional_store_deps.h"
#include "features/devotional/domain/devotional_profile.h"

#include <QCoroTask>
#include <QObject>

// The user's devotional profile for the whole process, with the time of the user's last
// change, so that sync can tell which side wins.
//
// Stand-in: loading, saving and the merge of pulled profiles are the store's own; the
// plan-start back-fill and the one-time free-order migration at load are not here yet.
class DevotionalProfileStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kProfileKey = QStringLiteral("devotional_profile");
    static inline const QString kChangedAtKey = QStringLiteral("devotional_profile_at");

    static DevotionalProfileStore &instance();
    DevotionalProfileStore();
    explicit DevotionalProfileStore(DevotionalStoreDeps deps, QObject *parent = nullptr);

    const DevotionalProfile &profile() const { return m_profile; }
    // Epoch milliseconds of the user's last change; 0 = never changed.
    qint64 profileChangedAt() const { return m_changedAt; }
    bool isLoaded() const { return m_loaded; }

    // Reads the current user's profile (unreadable: the default); every call reloads.
    QCoro::Task<> initialize();
    // Stores a profile chosen by the user; one saved as skipped keeps the old change time.
    QCoro::Task<> save(DevotionalProfile profile);
    // A strictly newer remote profile replaces the local one; otherwise only unknown keys
    // the remote adds are taken. Answers whether anything changed.
    QCoro::Task<bool> applyRemoteProfile(DevotionalProfile remote, qint64 remoteChangedAt);

Q_SIGNALS:
    void changed();

private:
    void persist();

    PreferenceStore &m_prefs;
    const Clock &m_clock;
    DevotionalProfile m_profile = DevotionalProfile::defaultProfile();
    qint64 m_changedAt = 0;
    bool m_loaded = false;
};
