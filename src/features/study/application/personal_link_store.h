#pragma once

#include "features/study/application/personal_link_span.h"
#include "features/study/application/personal_records_store.h"
#include "utils/task.h"

#include <QList>

// What the user's synced link lists (hymn links, letter links) share: the list of one
// kind of link (`Link`, with `id`, `createdAt`, `toJson` and `fromJson`) loaded once for
// the current user, the links that hold a verse, a new link appended and uploaded, and the
// pull that merges the backend's rows. `Store` is the concrete store, which names its
// collection (`kCollection`); the two instances are made in the .cpp.
template<typename Link, typename Store>
class PersonalLinkStore : public PersonalRecordsStore
{
public:
    // Loads the current user's links once (a value that does not decode loads as none),
    // notifies, registers the pull with the resume refresh and starts it.
    Task<> initialize();
    // For a change of user: loads again whatever was loaded.
    Task<> reload();

    const QList<Link> &refs() const { return m_refs; }
    // The links whose range holds the verse; the book id compared exactly.
    QList<Link> forVerse(const QString &bookId, int chapter, int verse) const;
    // Merges the backend's rows of the collection and uploads what it lacks. Nothing while
    // signed out, or when the user changed since the store was loaded.
    Task<> syncFromRemote();

protected:
    using PersonalRecordsStore::PersonalRecordsStore;

    // The new link appended, saved and announced, then uploaded in the background while the
    // store's user is the current one.
    void appendLink(const Link &link);
    // Replaces the list; `save` writes it and notifies.
    void replaceRefs(QList<Link> refs, bool save = true);

    QList<Link> m_refs;

private:
    template<typename S>
    friend void loadPersonalLinkStore(S *store);
    template<typename S>
    friend Task<> syncPersonalLinkStore(S *store);
};
