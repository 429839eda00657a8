#pragma once

#include "features/devotional/application/devotional_store_deps.h"
#include "features/devotional/domain/devotional_profile.h"
#include "utils/task.h"

#include <QObject>

#include <functional>

// The user's devotional profile for the whole process, with the time of the user's last
// change, so that the backend sync can tell which side is newer.
//
// The profile and its change time are stored per user and always written together, in one
// batch. Changes happen in memory before the write, so a reader sees them at once; a write
// that fails reaches the caller of `save`, `update` or `applyRemoteProfile`.
class DevotionalProfileStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kProfileKey = QStringLiteral("devotional_profile");
    static inline const QString kChangedAtKey = QStringLiteral("devotional_profile_at");
    // The one-time migration that turned free order on for every existing profile.
    static inline const QString kFreeOrderMigratedKey = QStringLiteral("devotional_free_order_default_v2");

    static DevotionalProfileStore &instance();
    DevotionalProfileStore();
    explicit DevotionalProfileStore(DevotionalStoreDeps deps, QObject *parent = nullptr);

    // The default profile until loaded.
    const DevotionalProfile &profile() const { return m_profile; }
    // Epoch milliseconds of the user's last change; 0 = never changed.
    qint64 profileChangedAt() const { return m_changedAt; }
    bool isLoaded() const { return m_loaded; }

    // Reads the current user's profile and change time; every call reads again, so a new
    // user's are loaded. An unreadable profile is kept aside and read as the default one. A
    // calendar plan without a start starts today, and free order is turned on once per
    // user; neither counts as the user's change.
    Task<> initialize();
    // Stores a profile the user chose: nothing when it equals the current one. A profile
    // saved as skipped (the set-up skipped) keeps the old change time, so that it never
    // wins over the backend's copy.
    Task<> save(DevotionalProfile profile);
    // Saves `transform` of the current profile, no longer skipped: how every setting of the
    // devotional changes it.
    Task<> update(std::function<DevotionalProfile(const DevotionalProfile &)> transform);
    // A pulled profile: it wins only when the local change is strictly older, and then takes
    // its change time; either way the winner's unknown keys go over the other side's.
    // Answers whether the store changed.
    Task<bool> applyRemoteProfile(DevotionalProfile remote, qint64 remoteChangedAt);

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
