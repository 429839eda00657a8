#include "services/letters/recent_letters_store.h"

#include "services/preferences/kept_aside_values.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/errors.h"
#include "utils/json.h"

namespace {

const QString kRecentLettersTag = QStringLiteral("RecentLetters");

// The text stored under `key`; none when absent or empty, and none after keeping the row
// aside when it holds no text.
std::optional<QString> recentLettersStoredText(PreferenceStore &store, const QString &key)
{
    const std::optional<PreferenceValue> stored = store.value(key);
    if (!stored) {
        if (store.contains(key)) {
            KeptAsideValues::keep(store, key, kRecentLettersTag, QStringLiteral("the stored row reads as no value"));
        }
        return std::nullopt;
    }
    const QString *text = std::get_if<QString>(&*stored);
    if (!text) {
        KeptAsideValues::keep(store, key, kRecentLettersTag, QStringLiteral("the stored row is not text"));
        return std::nullopt;
    }
    if (text->isEmpty()) {
        return std::nullopt;
    }
    return *text;
}

} // namespace

RecentLettersStore &RecentLettersStore::instance()
{
    static RecentLettersStore store;
    return store;
}

RecentLettersStore::RecentLettersStore(PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
{ }

PreferenceStore &RecentLettersStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

QCoro::Task<> RecentLettersStore::initialize()
{
    read();
    co_return;
}

void RecentLettersStore::read()
{
    PreferenceStore &store = prefs();
    m_namespace = UserSession::currentNamespace();
    const QString key = UserSession::key(kKey);
    QStringList ids;
    if (const std::optional<QString> stored = recentLettersStoredText(store, key)) {
        // A value that does not read is an empty list; it stays stored until the next
        // record, with a copy kept aside before that write.
        try {
            const Json value = parseJson(*stored);
            if (value.is_array()) {
                for (const Json &element : value) {
                    if (element.is_string()) {
                        ids.append(qs(element.get<std::string>()));
                    }
                }
            } else {
                KeptAsideValues::keep(store, key, kRecentLettersTag, QStringLiteral("not a list"));
            }
        } catch (const std::exception &error) {
            KeptAsideValues::keep(store, key, kRecentLettersTag, errorMessage(error));
        }
    }
    m_ids = std::move(ids);
    m_loaded = true;
    Q_EMIT changed();
}

QCoro::Task<> RecentLettersStore::record(QString letterId)
{
    if (letterId.isEmpty()) {
        co_return;
    }
    if (!m_loaded || m_namespace != UserSession::currentNamespace()) {
        auto loading = initialize();
        co_await loading;
    }
    QStringList ids{letterId};
    for (const QString &id : std::as_const(m_ids)) {
        if (id != letterId) {
            ids.append(id);
        }
    }
    m_ids = ids.mid(0, kMaxIds);
    Q_EMIT changed();
    prefs().setString(kKey + QLatin1Char('_') + m_namespace, toJsonString(jsonStringList(m_ids)));
}
