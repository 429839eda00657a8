#include "features/devotional/application/devotional_profile_store.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "shared/state/per_user_json_store.h"
#include "utils/clock.h"
#include "utils/errors.h"

DevotionalProfileStore &DevotionalProfileStore::instance()
{
    static DevotionalProfileStore store;
    return store;
}

DevotionalProfileStore::DevotionalProfileStore()
    : DevotionalProfileStore(DevotionalStoreDeps{})
{ }

DevotionalProfileStore::DevotionalProfileStore(DevotionalStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_prefs(deps.prefs ? *deps.prefs : PreferenceStore::instance())
    , m_clock(deps.clock ? *deps.clock : Clock::system())
{ }

QCoro::Task<> DevotionalProfileStore::initialize()
{
    m_profile = DevotionalProfile::defaultProfile();
    const QString key = UserSession::key(kProfileKey);
    const auto text = PerUserJsonStore::readStoredText(m_prefs, key, QStringLiteral("DevotionalProfileStore"));
    if (text && !text->isEmpty()) {
        try {
            m_profile = DevotionalProfile::fromJson(parseJsonObject(*text));
        } catch (const std::exception &error) {
            PerUserJsonStore::keepDamagedValue(m_prefs, key, QStringLiteral("DevotionalProfileStore"), errorMessage(error));
            m_profile = DevotionalProfile::defaultProfile();
        }
    }
    m_changedAt = m_prefs.getInt(UserSession::key(kChangedAtKey)).value_or(0);
    m_loaded = true;
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> DevotionalProfileStore::save(DevotionalProfile profile)
{
    if (m_loaded && profile == m_profile) {
        co_return;
    }
    m_profile = std::move(profile);
    if (!m_profile.skipped()) {
        m_changedAt = m_clock.nowMs();
    }
    persist();
    Q_EMIT changed();
}

QCoro::Task<bool> DevotionalProfileStore::applyRemoteProfile(DevotionalProfile remote, qint64 remoteChangedAt)
{
    DevotionalProfile next;
    if (m_changedAt < remoteChangedAt) {
        next = remote.withUnknownJson(DevotionalProfile::mergeUnknownJson(m_profile.unknownJson(), remote.unknownJson()));
        m_changedAt = remoteChangedAt;
    } else {
        next = m_profile.withUnknownJson(DevotionalProfile::mergeUnknownJson(remote.unknownJson(), m_profile.unknownJson()));
        if (next == m_profile) {
            co_return false;
        }
    }
    m_profile = std::move(next);
    persist();
    Q_EMIT changed();
    co_return true;
}

void DevotionalProfileStore::persist()
{
    m_prefs.setString(UserSession::key(kProfileKey), toJsonString(m_profile.toJson()));
    m_prefs.setInt(UserSession::key(kChangedAtKey), m_changedAt);
}
