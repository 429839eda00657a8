/*
 * Holds the recently opened word ids in memory and writes them to the preferences under a key made
 * for the current user. `initialize` and `record` share a single first read, while `reload` reads
 * again at once. `read` sets the list, its namespace and the loaded flag together, and `record`
 * checks that namespace before it changes anything.
 */
#include "features/lexicon/application/recent_lexemes_store.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/json.h"
#include "utils/log.h"

RecentLexemesStore &RecentLexemesStore::instance()
{
    static RecentLexemesStore store;
    return store;
}

RecentLexemesStore::RecentLexemesStore()
    : RecentLexemesStore(RecentLexemesStoreDeps{})
{ }

RecentLexemesStore::RecentLexemesStore(RecentLexemesStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{ }

PreferenceStore &RecentLexemesStore::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

QStringList RecentLexemesStore::decode(const std::optional<QString> &stored)
{
    QStringList ids;
    if (!stored || stored->isEmpty()) {
        return ids;
    }
    Json value;
    try {
        value = parseJson(*stored);
    } catch (const std::exception &) {
        return ids;
    }
    if (!value.is_array()) {
        return ids;
    }
    for (const Json &element : value) {
        if (element.is_string()) {
            ids.append(qs(element.get<std::string>()));
        }
    }
    return ids;
}

Task<> RecentLexemesStore::initialize()
{
    if (m_loaded) {
        co_return;
    }
    // The future stays stored, so callers arriving during the wait join the same read.
    if (!m_firstRead) {
        m_firstRead = share(firstRead());
    }
    const SharedFuture<void> reading = *m_firstRead;
    co_await reading;
}

Task<> RecentLexemesStore::firstRead()
{
    if (m_deps.beforeFirstRead) {
        auto waiting = m_deps.beforeFirstRead();
        co_await waiting;
    }
    // A `reload` may have filled the list during the wait; reading again would only repeat the
    // signal.
    if (!m_loaded) {
        read();
    }
}

Task<> RecentLexemesStore::reload()
{
    read();
    co_return;
}

void RecentLexemesStore::read()
{
    m_namespace = UserSession::currentNamespace();
    m_ids = decode(prefs().getString(UserSession::key(kKey)));
    m_loaded = true;
    Q_EMIT changed();
}

Task<> RecentLexemesStore::record(QString strong)
{
    if (strong.isEmpty()) {
        co_return;
    }
    // Taken before the wait below, to be compared with the user found after it.
    const QString recordedFor = UserSession::currentNamespace();
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
    // The first test catches a user who changed during the wait, the second a list still belonging
    // to the previous user because no reload has run yet.
    if (UserSession::currentNamespace() != recordedFor || m_namespace != recordedFor) {
        debugPrint(QStringLiteral("[RecentLexemes] dropped a word opened before the change of user"));
        co_return;
    }
    if (!m_ids.isEmpty() && m_ids.first() == strong) {
        co_return;
    }
    // Recording c over a, b, c gives c, a, b. A new id over eight makes nine, and the cut below
    // drops the last.
    QStringList ids{strong};
    for (const QString &id : std::as_const(m_ids)) {
        if (id != strong) {
            ids.append(id);
        }
    }
    m_ids = ids.mid(0, kMaxIds);
    Q_EMIT changed();
    prefs().setString(UserSession::key(kKey), toJsonString(jsonStringList(m_ids)));
}
