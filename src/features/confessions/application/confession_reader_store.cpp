/*
 * Keeps the reader's lists in memory, stored in the preferences under keys that end in the user
 * namespace and, for bookmarks, mirrored to the synced rows. Loading fills memory first and starts
 * a pull afterwards; a bookmark change is made in memory, stored, announced and only then sent.
 * Remote sends are not awaited, so a local change does not wait for the server. Pulled rows are
 * merged with the list and the pending removals, and what the merge decides goes back out as rows
 * and tombstones.
 */
#include "features/confessions/application/confession_reader_store.h"

#include "features/confessions/application/confession_ref_lists.h"
#include "features/confessions/domain/confession_ref_merge.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QPointer>

namespace {

const QString kReaderStoreTag = QStringLiteral("ConfessionReaderStore");

} // namespace

ConfessionReaderStore::ConfessionReaderStore(PreferenceStore *prefs, QObject *parent)
    : ConfessionReaderStore(ConfessionReaderStoreDeps{prefs}, parent)
{ }

// Binds the clock by reference, so one passed in must outlive the store. Nothing is read yet: the
// lists stay empty until initialize.
ConfessionReaderStore::ConfessionReaderStore(ConfessionReaderStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_prefs(deps.prefs)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_sync(deps.rowSync.resolved())
    , m_namespace(UserSession::currentNamespace())
    , m_places(deps.scheduler)
{ }

PreferenceStore &ConfessionReaderStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

// For the recent list and a namespace "u1" this gives "confession_reader.recent_u1".
QString ConfessionReaderStore::keyFor(const QString &baseKey) const
{
    return baseKey + QLatin1Char('_') + m_namespace;
}

bool ConfessionReaderStore::syncsHere() const
{
    return m_namespace == UserSession::currentNamespace();
}

Task<> ConfessionReaderStore::initialize()
{
    if (m_initialized) {
        co_return;
    }
    m_namespace = UserSession::currentNamespace();
    PreferenceStore &store = prefs();
    m_bookmarks = readConfessionRefList(store, keyFor(kBookmarksKey), kReaderStoreTag);
    m_recent = readConfessionRefList(store, keyFor(kRecentKey), kReaderStoreTag, kMaxRecent);
    m_places.load(store, keyFor(kPlacesKey));
    m_pending.load(store, m_namespace);
    // Raised before the signal and the pull: a slot that toggles a bookmark would otherwise load
    // again, and syncFromRemote returns at once while it is false.
    m_initialized = true;
    Q_EMIT changed();

    UserRowSyncRefresh::registerStore(kCollection, this);
    fireAndForget(syncFromRemote(), kReaderStoreTag);
}

Task<> ConfessionReaderStore::reload()
{
    // initialize returns at once while this flag stands, so without lowering it the former user's
    // lists would stay in place.
    m_initialized = false;
    auto loading = initialize();
    co_await loading;
}

bool ConfessionReaderStore::isBookmarked(const QString &documentId, const QString &sectionId) const
{
    return m_bookmarks.contains(ConfessionRefCodec::_encode(documentId, sectionId));
}

bool ConfessionReaderStore::isDocumentBookmarked(const QString &documentId) const
{
    return isBookmarked(documentId, ConfessionRefCodec::kWholeDocument);
}

Task<> ConfessionReaderStore::ensureInitialized()
{
    // Writing before the stored lists are read would replace them.
    if (!m_initialized) {
        auto loading = initialize();
        co_await loading;
    }
}

void ConfessionReaderStore::writeBookmarks()
{
    writeConfessionRefList(prefs(), keyFor(kBookmarksKey), m_bookmarks, kReaderStoreTag);
}

Task<> ConfessionReaderStore::toggleBookmark(QString documentId, QString sectionId)
{
    const QString ref = ConfessionRefCodec::_encode(documentId, sectionId);
    // A pair whose encoding cannot be read back is ignored before anything is loaded, changed or
    // announced.
    if (!ConfessionRefCodec::_decode(ref)) {
        co_return;
    }
    auto ready = ensureInitialized();
    co_await ready;
    QStringList copy = m_bookmarks;
    // The count of removed entries decides the direction: with 1 and 2 stored, toggling 2 leaves
    // 1, while toggling 3 gives 3, 1, 2.
    const bool removed = copy.removeAll(ref) > 0;
    if (!removed) {
        copy.prepend(ref);
    }
    m_bookmarks = ConfessionRefCodec::_sanitizeRefs(copy);
    const bool here = syncsHere();
    if (here) {
        writeBookmarks();
    }
    Q_EMIT changed();
    // After a change of user the toggle stays in memory, since the session's storage and rows now
    // belong to someone else.
    if (!here) {
        co_return;
    }
    const qint64 now = m_clock.nowMs();
    if (removed) {
        // Signed out, nothing reaches the server, so nothing can come back from it.
        if (m_namespace != UserSession::kSignedOutNamespace) {
            m_pending.add(ref, now);
        }
        fireAndForget(m_sync.tombstone(kCollection, ref), kReaderStoreTag);
    } else {
        // A saved reference must leave the pending removals, or the next pull would hand it to the
        // merge as removed.
        m_pending.forget({ref});
        fireAndForget(m_sync.upsert(kCollection, Json::object(), ref, QDateTime::fromMSecsSinceEpoch(now)), kReaderStoreTag);
    }
}

Task<> ConfessionReaderStore::toggleDocumentBookmark(QString documentId)
{
    auto toggling = toggleBookmark(std::move(documentId), ConfessionRefCodec::kWholeDocument);
    co_await toggling;
}

Task<> ConfessionReaderStore::recordRecent(QString documentId, QString sectionId)
{
    const QString ref = ConfessionRefCodec::_encode(documentId, sectionId);
    if (!ConfessionRefCodec::_decode(ref)) {
        co_return;
    }
    auto ready = ensureInitialized();
    co_await ready;
    QStringList copy = m_recent;
    // Taking the old entry out first moves a section read again to the front instead of listing it
    // twice.
    copy.removeAll(ref);
    copy.prepend(ref);
    m_recent = ConfessionRefCodec::_sanitizeRefs(copy, kMaxRecent);
    if (syncsHere()) {
        writeConfessionRefList(prefs(), keyFor(kRecentKey), m_recent, kReaderStoreTag);
    }
    Q_EMIT changed();
}

QList<ConfessionBookmarkRef> ConfessionReaderStore::sectionBookmarks() const
{
    QList<ConfessionBookmarkRef> refs;
    for (const QString &bookmark : m_bookmarks) {
        std::optional<ConfessionBookmarkRef> ref = ConfessionRefCodec::_decode(bookmark);
        if (ref && !ref->isWholeDocument()) {
            refs.append(std::move(*ref));
        }
    }
    return refs;
}

QStringList ConfessionReaderStore::recentSectionIdsForDocument(const QString &documentId) const
{
    QStringList ids;
    for (const QString &recent : m_recent) {
        const std::optional<ConfessionBookmarkRef> ref = ConfessionRefCodec::_decode(recent);
        if (ref && ref->documentId == documentId) {
            ids.append(ref->sectionId);
        }
    }
    return ids;
}

Task<> ConfessionReaderStore::syncFromRemote()
{
    if (!m_initialized || !syncsHere()) {
        co_return;
    }
    const QString noted = UserSession::currentNamespace();
    const QPointer<ConfessionReaderStore> alive(this);
    auto fetching = m_sync.fetchAll(kCollection);
    const std::optional<QList<SyncedRow>> rows = co_await fetching;
    // alive is tested first because the later tests read members of a store that may have been
    // destroyed during the fetch. A fetch that answered no list is dropped too, since merging it
    // as an empty one would claim the server holds nothing.
    if (!alive || !rows || !m_initialized || UserSession::currentNamespace() != noted || m_namespace != noted) {
        co_return;
    }
    const QHash<QString, qint64> pending = m_pending.removedAt();
    QSet<QString> pendingIds;
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        pendingIds.insert(it.key());
    }
    const ConfessionRefMerge merge = mergeConfessionRefs(m_bookmarks, *rows, pendingIds);
    if (merge.changed) {
        m_bookmarks = merge.refs;
        writeBookmarks();
        Q_EMIT changed();
    }
    m_pending.forget(merge.forget);

    QList<SyncedRow> push = confessionRefRows(merge.toPush, QDateTime::fromMSecsSinceEpoch(m_clock.nowMs()));
    if (!push.isEmpty()) {
        fireAndForget(m_sync.upsertAll(kCollection, std::move(push)), kReaderStoreTag);
    }
    for (const QString &ref : merge.toTombstone) {
        fireAndForget(m_sync.tombstone(kCollection, ref), kReaderStoreTag);
    }
}
