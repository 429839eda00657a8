/*
 * Runs the shared life of a synced link list: the first load reads the records and starts a pull,
 * and later changes replace the whole list, save it and emit changed(). Load and pull are free
 * templates that need the concrete store, hence the casts of this.
 */
#include "features/study/application/personal_link_store.h"

#include "features/study/application/personal_hymn_refs_store.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "features/study/application/personal_link_sync.h"
#include "utils/async.h"

template<typename Link, typename Store>
Task<> PersonalLinkStore<Link, Store>::initialize()
{
    if (!isLoaded()) {
        loadPersonalLinkStore(static_cast<Store *>(this));
    }
    co_return;
}

template<typename Link, typename Store>
Task<> PersonalLinkStore<Link, Store>::reload()
{
    // Clearing the flag is what lets initialize() load again; the old links stay in m_refs until
    // the load replaces them.
    setLoaded(false);
    auto loading = initialize();
    co_await loading;
}

template<typename Link, typename Store>
QList<Link> PersonalLinkStore<Link, Store>::forVerse(const QString &bookId, int chapter, int verse) const
{
    return personalLinksCovering(m_refs, bookId, chapter, verse);
}

template<typename Link, typename Store>
Task<> PersonalLinkStore<Link, Store>::syncFromRemote()
{
    auto syncing = syncPersonalLinkStore(static_cast<Store *>(this));
    co_await syncing;
}

template<typename Link, typename Store>
void PersonalLinkStore<Link, Store>::appendLink(const Link &link)
{
    QList<Link> refs = m_refs;
    refs.append(link);
    replaceRefs(std::move(refs));
    if (isCurrentUser()) {
        fireAndForget(UserRowSync::upsert(Store::kCollection, link.toJson(), link.id, link.createdAt), tag());
    }
}

template<typename Link, typename Store>
void PersonalLinkStore<Link, Store>::replaceRefs(QList<Link> refs, bool save)
{
    m_refs = std::move(refs);
    // The load passes false: its list was just read from storage, and it emits changed() itself
    // once the store is marked loaded.
    if (save) {
        writeStoredRecords(m_refs);
        Q_EMIT changed();
    }
}

// The bodies above are visible only here, so a new kind of link needs its own line or its callers
// fail to link.
template class PersonalLinkStore<PersonalHymnRef, PersonalHymnRefsStore>;
template class PersonalLinkStore<PersonalLetterRef, PersonalLetterRefsStore>;
