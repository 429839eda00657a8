#include "features/devotional/application/devotional_reading_plan_store.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/domain/devotional_json.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/json.h"

DevotionalReadingPlanStore &DevotionalReadingPlanStore::instance()
{
    static DevotionalReadingPlanStore store;
    return store;
}

DevotionalReadingPlanStore::DevotionalReadingPlanStore()
    : DevotionalReadingPlanStore(DevotionalStoreDeps{})
{ }

DevotionalReadingPlanStore::DevotionalReadingPlanStore(DevotionalStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_prefs(deps.prefs ? *deps.prefs : PreferenceStore::instance())
    , m_clock(deps.clock ? *deps.clock : Clock::system())
{ }

QCoro::Task<> DevotionalReadingPlanStore::initialize()
{
    m_completed.clear();
    m_activeBookId.reset();
    m_pinnedDayKey.clear();
    m_pinnedBookId.reset();
    m_pinnedChapter = 0;
    const QString key = UserSession::key(kPlanKey);
    const auto text = PerUserJsonStore::readStoredText(m_prefs, key, QStringLiteral("DevotionalReadingPlanStore"));
    if (text && !text->isEmpty()) {
        // Reads in order and stops at the first value of the wrong type.
        try {
            const Json json = parseJsonObject(*text);
            m_activeBookId = JsonRead::optionalString(json, "activeBookId");
            if (const Json *completed = JsonRead::optionalObject(json, "completed")) {
                for (auto it = completed->begin(); it != completed->end(); ++it) {
                    m_completed.insert(qs(it.key()), int(JsonRead::asTruncatedInt(*it, it.key())));
                }
            }
            m_pinnedDayKey = JsonRead::stringOr(json, "pinnedDayKey", QString());
            m_pinnedBookId = JsonRead::optionalString(json, "pinnedBookId");
            m_pinnedChapter = int(JsonRead::truncatedIntOr(json, "pinnedChapter", 0));
        } catch (const std::exception &error) {
            PerUserJsonStore::keepDamagedValue(m_prefs, key, QStringLiteral("DevotionalReadingPlanStore"), errorMessage(error));
        }
    }
    m_loaded = true;
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> DevotionalReadingPlanStore::startBook(QString bookId)
{
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
    if (m_activeBookId == bookId) {
        co_return;
    }
    m_activeBookId = bookId;
    m_pinnedDayKey = DevotionalStreakStore::dateKey(m_clock.now());
    m_pinnedBookId = bookId;
    m_pinnedChapter = m_completed.value(bookId, 0) + 1;
    persist();
    Q_EMIT changed();
}

QCoro::Task<> DevotionalReadingPlanStore::markChapterRead(QString bookId, int chapter)
{
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
    if (m_completed.value(bookId, 0) >= chapter) {
        co_return;
    }
    m_completed.insert(bookId, chapter);
    persist();
    Q_EMIT changed();
}

QCoro::Task<bool> DevotionalReadingPlanStore::mergeRemote(std::optional<QString> activeBookId, QMap<QString, int> completed)
{
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
    bool any = false;
    for (auto it = completed.cbegin(); it != completed.cend(); ++it) {
        if (it.value() > m_completed.value(it.key(), 0)) {
            m_completed.insert(it.key(), it.value());
            any = true;
        }
    }
    if (!m_activeBookId && activeBookId) {
        m_activeBookId = activeBookId;
        any = true;
    }
    if (any) {
        persist();
        Q_EMIT changed();
    }
    co_return any;
}

void DevotionalReadingPlanStore::persist()
{
    const Json json = {{"activeBookId", m_activeBookId ? Json(ss(*m_activeBookId)) : Json(nullptr)},
        {"completed", DevotionalJson::intObject(m_completed)}, {"pinnedDayKey", ss(m_pinnedDayKey)},
        {"pinnedBookId", m_pinnedBookId ? Json(ss(*m_pinnedBookId)) : Json(nullptr)}, {"pinnedChapter", m_pinnedChapter}};
    m_prefs.setString(UserSession::key(kPlanKey), toJsonString(json));
}
