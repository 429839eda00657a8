/*
 * Loads, changes and stores one user's devotional profile, holding the working copy in memory.
 * Each path that changes the profile sets the members first, then writes profile and change time
 * through `persist`, then emits `changed`. `update` goes through `save`, while `initialize` and
 * `applyRemoteProfile` write on their own because they set the change time by other rules. Storage
 * keys come from the session at the moment of use, so `initialize` has to run again after a change
 * of user.
 */
#include "features/devotional/application/devotional_profile_store.h"

#include "features/devotional/domain/devotional_day_marks.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/clock.h"
#include "utils/errors.h"

namespace {

const QString kProfileStoreTag = QStringLiteral("DevotionalProfileStore");

// A calendar plan the stored profile is in but that has no start yet starts today.
DevotionalProfile withPlanStartsFilledIn(const DevotionalProfile &profile, const QString &todayKey)
{
    // Fills only a start that is missing, so a running plan keeps its place. Three modes share the
    // weekly start; `rovoder` has its own.
    DevotionalProfile::Changes changes;
    const ScriptureReadingMode mode = profile.readingMode;
    const bool weekly
        = mode == ScriptureReadingMode::genreWeekly || mode == ScriptureReadingMode::ntYear || mode == ScriptureReadingMode::psalmsProverbs;
    if (weekly && !profile.weeklyPlanStart) {
        changes.weeklyPlanStart = todayKey;
    }
    if (mode == ScriptureReadingMode::rovoder && !profile.rovoderPlanStart) {
        changes.rovoderPlanStart = todayKey;
    }
    return profile.copyWith(changes);
}

} // namespace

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

Task<> DevotionalProfileStore::initialize()
{
    // Starting from the default keeps the previous user's profile from showing through when the
    // new user has nothing stored.
    m_profile = DevotionalProfile::defaultProfile();
    const QString key = UserSession::key(kProfileKey);
    const auto text = PerUserJsonStore::readStoredText(m_prefs, key, kProfileStoreTag);
    if (text && !text->isEmpty()) {
        try {
            m_profile = DevotionalProfile::fromJson(parseJsonObject(*text));
        } catch (const std::exception &error) {
            // Kept aside before anything is written over it.
            PerUserJsonStore::keepDamagedValue(m_prefs, key, kProfileStoreTag, errorMessage(error));
            m_profile = DevotionalProfile::defaultProfile();
        }
    }
    m_changedAt = m_prefs.getInt(UserSession::key(kChangedAtKey)).value_or(0);
    m_loaded = true;

    const DevotionalProfile filled = withPlanStartsFilledIn(m_profile, devotionalDateKey(m_clock.now()));
    // Written with the change time just read, so this fill-in cannot make the local copy look
    // newer to the sync.
    if (filled != m_profile) {
        m_profile = filled;
        persist();
    }

    // The marker goes first: a failed write of the profile must not run the migration again
    // over a later choice of the user's.
    const QString migrated = UserSession::key(kFreeOrderMigratedKey);
    if (m_prefs.getBool(migrated) != true) {
        m_prefs.setBool(migrated, true);
        if (!m_profile.freeOrder) {
            m_profile = m_profile.copyWith({.freeOrder = true});
            persist();
        }
    }
    Q_EMIT changed();
    co_return;
}

Task<> DevotionalProfileStore::save(DevotionalProfile profile)
{
    // Before loading, `m_profile` is only the default, so equality with it says nothing about the
    // store and the write goes ahead.
    if (m_loaded && profile == m_profile) {
        co_return;
    }
    m_profile = std::move(profile);
    if (!m_profile.skipped) {
        m_changedAt = m_clock.nowMs();
    }
    persist();
    Q_EMIT changed();
}

Task<> DevotionalProfileStore::update(std::function<DevotionalProfile(const DevotionalProfile &)> transform)
{
    DevotionalProfile next = transform(m_profile).copyWith({.skipped = false});
    auto saving = save(std::move(next));
    co_await saving;
}

Task<bool> DevotionalProfileStore::applyRemoteProfile(DevotionalProfile remote, qint64 remoteChangedAt)
{
    // With a local time of 500, a remote 501 is taken, while a remote 500 leaves the local profile
    // in place.
    if (m_changedAt < remoteChangedAt) {
        m_profile = remote.copyWith({.unknownJson = DevotionalProfile::mergeUnknownJson(m_profile.unknownJson, remote.unknownJson)});
        m_changedAt = remoteChangedAt;
    } else {
        // Even when the local side wins, it can gain unknown keys from the remote one. That alone
        // is stored, under the old change time; if nothing was gained, there is no write and no
        // signal.
        DevotionalProfile kept
            = m_profile.copyWith({.unknownJson = DevotionalProfile::mergeUnknownJson(remote.unknownJson, m_profile.unknownJson)});
        if (kept == m_profile) {
            co_return false;
        }
        m_profile = std::move(kept);
    }
    persist();
    Q_EMIT changed();
    co_return true;
}

void DevotionalProfileStore::persist()
{
    m_prefs.setValues({{UserSession::key(kProfileKey), toJsonString(m_profile.toJson())}, {UserSession::key(kChangedAtKey), m_changedAt}});
}
