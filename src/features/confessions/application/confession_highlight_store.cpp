/*
 * Keeps one user's highlighted sections in memory, backed by preferences and merged with synced
 * rows. Initialising loads the local list first and announces it, so readers need not wait for the
 * network, and then starts a pull. The pull merges the remote rows, saves and announces the list
 * only if it changed, and uploads what the merge says is to be pushed.
 */
#include "features/confessions/application/confession_highlight_store.h"

#include "features/confessions/application/confession_ref_lists.h"
#include "features/confessions/domain/confession_bookmark_ref.h"
#include "features/confessions/domain/confession_ref_merge.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QPointer>

namespace {

const QString kHighlightStoreTag = QStringLiteral("ConfessionHighlightStore");

} // namespace

ConfessionHighlightStore &ConfessionHighlightStore::instance()
{
    static ConfessionHighlightStore store;
    return store;
}

ConfessionHighlightStore::ConfessionHighlightStore(PreferenceStore *prefs, QObject *parent)
    : ConfessionHighlightStore(ConfessionHighlightStoreDeps{prefs}, parent)
{ }

ConfessionHighlightStore::ConfessionHighlightStore(ConfessionHighlightStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_prefs(deps.prefs)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_sync(deps.rowSync.resolved())
    , m_namespace(UserSession::currentNamespace())
{ }

PreferenceStore &ConfessionHighlightStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

QString ConfessionHighlightStore::key() const
{
    // Uses the namespace noted at loading, not the current one, so a user switch cannot redirect a
    // write to another user's list.
    return kHighlightsKey + QLatin1Char('_') + m_namespace;
}

Task<> ConfessionHighlightStore::initialize()
{
    if (m_initialized) {
        co_return;
    }
    // Read again here because the user may have changed since construction or the last load.
    m_namespace = UserSession::currentNamespace();
    m_highlights = readConfessionRefList(prefs(), key(), kHighlightStoreTag);
    // Set before the signal and the pull: listeners see a loaded store, and the pull returns at
    // once without it.
    m_initialized = true;
    Q_EMIT changed();

    UserRowSyncRefresh::registerStore(kCollection, this);
    fireAndForget(syncFromRemote(), kHighlightStoreTag);
}

Task<> ConfessionHighlightStore::reload()
{
    m_initialized = false;
    auto loading = initialize();
    co_await loading;
}

bool ConfessionHighlightStore::isHighlighted(const QString &documentId, const QString &sectionId) const
{
    return m_highlights.contains(ConfessionRefCodec::_encode(documentId, sectionId));
}

Task<> ConfessionHighlightStore::syncFromRemote()
{
    if (!m_initialized || m_namespace != UserSession::currentNamespace()) {
        co_return;
    }
    const QString noted = UserSession::currentNamespace();
    // The store may be destroyed while the fetch is suspended, so the check after it tests this
    // pointer before touching any member.
    const QPointer<ConfessionHighlightStore> alive(this);
    auto fetching = m_sync.fetchAll(kCollection);
    const std::optional<QList<SyncedRow>> rows = co_await fetching;
    if (!alive || !rows || !m_initialized || UserSession::currentNamespace() != noted || m_namespace != noted) {
        co_return;
    }
    const ConfessionRefMerge merge = mergeConfessionRefs(m_highlights, *rows);
    if (merge.changed) {
        m_highlights = merge.refs;
        writeConfessionRefList(prefs(), key(), m_highlights, kHighlightStoreTag);
        Q_EMIT changed();
    }
    // Runs even when the local list did not change, as the server may still lack some of its
    // entries.
    QList<SyncedRow> push = confessionRefRows(merge.toPush, QDateTime::fromMSecsSinceEpoch(m_clock.nowMs()));
    if (!push.isEmpty()) {
        fireAndForget(m_sync.upsertAll(kCollection, std::move(push)), kHighlightStoreTag);
    }
}
