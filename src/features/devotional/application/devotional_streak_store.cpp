/*
 * Keeps the user's devotional record: banked days, step counts and step ids by day, and the steps
 * done today. initialize() reads it from preferences under per-user keys. setStepDone() and
 * mergeRemote() load it first if needed, change it in memory, then write it whole through
 * persist() and emit changed(). Today's set belongs to the day in m_todayKey, and setStepDone()
 * empties it when the clock has moved to another day.
 */
#include "features/devotional/application/devotional_streak_store.h"

#include "features/devotional/domain/devotional_json.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/clock.h"
#include "utils/json.h"

namespace {

// Lenient: what cannot be read is left out, after the stored text is kept aside.
Json readJson(PreferenceStore &prefs, const QString &baseKey, Json::value_t shape)
{
    const QString key = UserSession::key(baseKey);
    const QString tag = QStringLiteral("DevotionalStreakStore");
    const std::optional<Json> json = PerUserJsonStore::readStoredJson(prefs, key, tag);
    if (!json) {
        return nullptr;
    }
    if (json->type() != shape) {
        PerUserJsonStore::keepDamagedValue(prefs, key, tag,
            shape == Json::value_t::array ? QStringLiteral("expected a JSON list") : QStringLiteral("expected a JSON object"));
        return nullptr;
    }
    return *json;
}

} // namespace

using namespace DevotionalJson;

DevotionalStreakStore &DevotionalStreakStore::instance()
{
    static DevotionalStreakStore store;
    return store;
}

DevotionalStreakStore::DevotionalStreakStore()
    : DevotionalStreakStore(DevotionalStoreDeps{})
{ }

DevotionalStreakStore::DevotionalStreakStore(DevotionalStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_prefs(deps.prefs ? *deps.prefs : PreferenceStore::instance())
    , m_clock(deps.clock ? *deps.clock : Clock::system())
{ }

QString DevotionalStreakStore::dateKey(const QDateTime &moment)
{
    return devotionalDateKey(moment);
}

bool DevotionalStreakStore::isTodayBanked() const
{
    // The key comes from the clock at each call and not from m_todayKey, so a new day reads as not
    // banked even before the rollover.
    return m_banked.contains(dateKey(m_clock.now()));
}

QDateTime DevotionalStreakStore::now() const
{
    return m_clock.now();
}

int DevotionalStreakStore::currentStreak() const
{
    return devotionalCurrentStreak(m_banked, m_clock.now());
}

QList<DevotionalDayMark> DevotionalStreakStore::weekMarks() const
{
    return devotionalWeekMarks(m_banked, m_counts, m_clock.now(), m_todaySteps);
}

QList<DevotionalDayMark> DevotionalStreakStore::monthMarks() const
{
    return devotionalMonthMarks(m_banked, m_counts, m_clock.now(), m_todaySteps);
}

Task<> DevotionalStreakStore::initialize()
{
    m_banked = textSet(readJson(m_prefs, kBankedKey, Json::value_t::array));
    m_counts = intMap(readJson(m_prefs, kCountsKey, Json::value_t::object));
    const QDateTime now = m_clock.now();
    QMap<QString, QSet<QString>> ids;
    const Json storedIds = readJson(m_prefs, kIdsKey, Json::value_t::object);
    if (storedIds.is_object()) {
        for (auto it = storedIds.begin(); it != storedIds.end(); ++it) {
            // A day whose entry is not a list is left out on its own; the other days are kept.
            if (it->is_array()) {
                ids.insert(qs(it.key()), textSet(*it));
            }
        }
    }
    m_ids = pruneDayStepIds(ids, now);
    m_todayKey = dateKey(now);
    m_todaySteps.clear();
    const Json today = readJson(m_prefs, kTodayKey, Json::value_t::object);
    // Stored steps return only if they were saved under today's key. A set saved yesterday is
    // ignored here, so today starts empty.
    if (today.is_object() && today.value("date", Json()) == ss(m_todayKey)) {
        m_todaySteps = textSet(today.value("ids", Json()));
    }
    syncTodayHistory(m_todayKey);
    m_loaded = true;
    Q_EMIT changed();
    co_return;
}

void DevotionalStreakStore::rolloverIfNeeded(const QString &key)
{
    // Must run before today's set is read or changed, or yesterday's steps would count for the new
    // day. The old day's entries in m_counts and m_ids are left in place.
    if (m_todayKey != key) {
        m_todayKey = key;
        m_todaySteps.clear();
    }
}

void DevotionalStreakStore::syncTodayHistory(const QString &key)
{
    // A day without steps has no entry at all, rather than a count of 0 or an empty list.
    if (m_todaySteps.isEmpty()) {
        m_counts.remove(key);
        m_ids.remove(key);
    } else {
        m_counts.insert(key, int(m_todaySteps.size()));
        m_ids.insert(key, m_todaySteps);
    }
}

Task<bool> DevotionalStreakStore::setStepDone(QString stepId)
{
    // Loading comes first because persist() writes the whole record: without it, the stored
    // history would be replaced by the still empty members.
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
    const QString key = dateKey(m_clock.now());
    rolloverIfNeeded(key);
    if (m_todaySteps.contains(stepId)) {
        co_return false;
    }
    // Read before the rule is applied below, which may add the key. The step that first meets the
    // rule finds false here and returns true; the next one finds the day banked and returns false.
    const bool wasBanked = m_banked.contains(key);
    m_todaySteps.insert(stepId);
    syncTodayHistory(key);
    if (meetsBankRule()) {
        m_banked.insert(key);
    } else {
        m_banked.remove(key);
    }
    persist();
    Q_EMIT changed();
    co_return meetsBankRule() && !wasBanked;
}

Task<bool> DevotionalStreakStore::claimReturnCelebration()
{
    // A store that has not been loaded answers false and does not load itself. The day of a
    // successful claim is stored under a per-user key, so further claims on that day give false.
    if (!m_loaded || !isTodayBanked()) {
        co_return false;
    }
    const QString key = UserSession::key(kReturnCelebratedKey);
    const QString today = dateKey(m_clock.now());
    if (m_prefs.getString(key) == today) {
        co_return false;
    }
    m_prefs.setString(key, today);
    co_return true;
}

// Merges by union and takes nothing away: missing days and steps are added, and the larger count
// wins. A local count of 3 with a remote 5 becomes 5, while a remote 2 leaves it at 3. Merging the
// same data again finds nothing new, so nothing is written or signalled.
Task<bool> DevotionalStreakStore::mergeRemote(
    QSet<QString> bankedDays, QMap<QString, int> dayStepCounts, QString todayKey, QSet<QString> todaySteps)
{
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
    // This local flag hides the signal of the same name, which is why the signal is emitted
    // through this-> below.
    bool changed = false;
    for (const QString &day : bankedDays) {
        if (!m_banked.contains(day)) {
            m_banked.insert(day);
            changed = true;
        }
    }
    for (auto it = dayStepCounts.cbegin(); it != dayStepCounts.cend(); ++it) {
        if (m_counts.value(it.key(), 0) < it.value()) {
            m_counts.insert(it.key(), it.value());
            changed = true;
        }
    }
    // Remote steps join today's set only when both sides mean the same day, so steps from another
    // day cannot slip into it.
    if (todayKey == m_todayKey) {
        for (const QString &step : todaySteps) {
            if (!m_todaySteps.contains(step)) {
                m_todaySteps.insert(step);
                changed = true;
            }
        }
        // The union can exceed both counts: local steps a and b with remote steps b and c give
        // three, so a count of 2 is raised to 3.
        if (m_counts.value(m_todayKey, 0) < m_todaySteps.size()) {
            m_counts.insert(m_todayKey, int(m_todaySteps.size()));
            changed = true;
        }
        if (changed && !m_todaySteps.isEmpty()) {
            m_ids.insert(m_todayKey, m_todaySteps);
        }
        // The joined steps may meet the rule although neither side met it alone.
        if (meetsBankRule() && !m_banked.contains(m_todayKey)) {
            m_banked.insert(m_todayKey);
            changed = true;
        }
    }
    if (changed) {
        persist();
        Q_EMIT this->changed();
    }
    co_return changed;
}

void DevotionalStreakStore::persist()
{
    const auto text = [](const Json &value) { return PreferenceValue(Utf8Text{toJsonBytes(value)}); };
    // One batch: a failed write leaves the four values as they were, never a count that
    // disagrees with its ids.
    m_prefs.setValues({
        {UserSession::key(kBankedKey), text(sortedList(m_banked))},
        {UserSession::key(kCountsKey), text(intObject(m_counts))},
        {UserSession::key(kIdsKey), text(listObject(m_ids))},
        {UserSession::key(kTodayKey), text(Json{{"date", ss(m_todayKey)}, {"ids", sortedList(m_todaySteps)}})},
    });
}
