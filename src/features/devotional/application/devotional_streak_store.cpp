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
    return m_banked.contains(dateKey(m_clock.now()));
}

int DevotionalStreakStore::currentStreak() const
{
    return devotionalCurrentStreak(m_banked, m_clock.now());
}

QList<DevotionalDayMark> DevotionalStreakStore::weekMarks() const
{
    return devotionalWeekMarks(m_banked, m_counts, m_clock.now(), m_todaySteps);
}

QCoro::Task<> DevotionalStreakStore::initialize()
{
    m_banked = textSet(readJson(m_prefs, kBankedKey, Json::value_t::array));
    m_counts = intMap(readJson(m_prefs, kCountsKey, Json::value_t::object));
    m_ids.clear();
    const Json ids = readJson(m_prefs, kIdsKey, Json::value_t::object);
    if (ids.is_object()) {
        for (auto it = ids.begin(); it != ids.end(); ++it) {
            m_ids.insert(qs(it.key()), textSet(*it));
        }
    }
    m_todayKey = dateKey(m_clock.now());
    m_todaySteps.clear();
    const Json today = readJson(m_prefs, kTodayKey, Json::value_t::object);
    if (today.is_object() && today.value("date", Json()) == ss(m_todayKey)) {
        m_todaySteps = textSet(today.value("ids", Json()));
    }
    syncTodayHistory();
    m_loaded = true;
    Q_EMIT changed();
    co_return;
}

void DevotionalStreakStore::rolloverIfNeeded(const QString &key)
{
    if (m_todayKey != key) {
        m_todayKey = key;
        m_todaySteps.clear();
    }
}

void DevotionalStreakStore::syncTodayHistory()
{
    if (m_todaySteps.isEmpty()) {
        m_counts.remove(m_todayKey);
        m_ids.remove(m_todayKey);
    } else {
        m_counts.insert(m_todayKey, int(m_todaySteps.size()));
        m_ids.insert(m_todayKey, m_todaySteps);
    }
}

QCoro::Task<bool> DevotionalStreakStore::setStepDone(QString stepId)
{
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
    rolloverIfNeeded(dateKey(m_clock.now()));
    if (m_todaySteps.contains(stepId)) {
        co_return false;
    }
    const bool wasBanked = m_banked.contains(m_todayKey);
    m_todaySteps.insert(stepId);
    syncTodayHistory();
    m_banked.insert(m_todayKey);
    persist();
    Q_EMIT changed();
    co_return !wasBanked;
}

QCoro::Task<bool> DevotionalStreakStore::mergeRemote(
    QSet<QString> bankedDays, QMap<QString, int> dayStepCounts, QString todayKey, QSet<QString> todaySteps)
{
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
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
    if (todayKey == m_todayKey) {
        for (const QString &step : todaySteps) {
            if (!m_todaySteps.contains(step)) {
                m_todaySteps.insert(step);
                changed = true;
            }
        }
        if (m_counts.value(m_todayKey, 0) < m_todaySteps.size()) {
            m_counts.insert(m_todayKey, int(m_todaySteps.size()));
            changed = true;
        }
        if (changed && !m_todaySteps.isEmpty()) {
            m_ids.insert(m_todayKey, m_todaySteps);
        }
        if (!m_todaySteps.isEmpty() && !m_banked.contains(m_todayKey)) {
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
    m_prefs.setString(UserSession::key(kBankedKey), toJsonString(sortedList(m_banked)));
    m_prefs.setString(UserSession::key(kCountsKey), toJsonString(intObject(m_counts)));
    Json ids = Json::object();
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it) {
        ids[ss(it.key())] = sortedList(it.value());
    }
    m_prefs.setString(UserSession::key(kIdsKey), toJsonString(ids));
    m_prefs.setString(UserSession::key(kTodayKey), toJsonString(Json{{"date", ss(m_todayKey)}, {"ids", sortedList(m_todaySteps)}}));
}
