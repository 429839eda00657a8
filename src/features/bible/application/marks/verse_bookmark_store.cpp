/*
 * Holds one user's bookmarks in memory, saves them as JSON in the preferences and exchanges them
 * with the synced rows. A local change builds a new list, installs it through `set`, notifies,
 * saves, updates the pending removals and then sends the one affected row. A pull merges the
 * fetched rows into the list and sends back what the merge asks for. The namespace captured when
 * loading selects the storage key and decides whether anything is sent, so `initialize` has to run
 * again after a change of user.
 */
#include "features/bible/application/marks/verse_bookmark_store.h"

#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"

// The clock is held by reference, so one passed in has to outlive the store.
VerseBookmarkStore::VerseBookmarkStore(VerseBookmarkStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_prefs(deps.prefs)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_namespace(UserSession::currentNamespace())
{ }

VerseBookmarkStore::VerseBookmarkStore(PreferenceStore *prefs, QObject *parent)
    : VerseBookmarkStore(VerseBookmarkStoreDeps{prefs, nullptr}, parent)
{ }

PreferenceStore &VerseBookmarkStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

// Uses the namespace the list was loaded for, not the current one, so a save made after a change
// of user cannot overwrite the new user's list.
QString VerseBookmarkStore::listKey() const
{
    return kCollection + QLatin1Char('_') + m_namespace;
}

// Guards the uploads and the pull: once another user is signed in, this list is no longer
// exchanged.
bool VerseBookmarkStore::syncsHere() const
{
    return m_namespace == UserSession::currentNamespace();
}

std::optional<int> VerseBookmarkStore::colorOf(const QString &bookId, int chapter, int verse) const
{
    const auto found = m_colorById.constFind(verseBookmarkId(bookId, chapter, verse));
    if (found == m_colorById.cend()) {
        return std::nullopt;
    }
    return *found;
}

Task<> VerseBookmarkStore::initialize()
{
    // Has to come first, because listKey() and the loading of pending removals below both depend
    // on it.
    m_namespace = UserSession::currentNamespace();
    PreferenceStore &store = prefs();
    std::optional<QString> sortName;
    std::optional<QString> listText;
    try {
        sortName = store.getString(kSortKey);
        listText = PerUserJsonStore::readStoredText(store, listKey(), QStringLiteral("VerseBookmarkStore"));
    } catch (...) {
        // An unreadable store loads as empty.
    }
    m_sort = bookmarkSortNamed(sortName);
    // The filter is not stored. Without the reset, `set` would keep the previous one whenever the
    // new list happens to allow it.
    m_colorFilter.reset();
    QString problem;
    set(decode(listText, problem));
    // Handled while the damaged text is still stored: the next persist() writes only the entries
    // that decoded under the same key.
    if (!problem.isEmpty()) {
        PerUserJsonStore::keepDamagedValue(store, listKey(), QStringLiteral("VerseBookmarkStore"), problem);
    }
    m_pending.load(store, m_namespace);
    // Set before the pull starts, since syncFromRemote returns at once without it.
    m_initialized = true;
    Q_EMIT changed();

    UserRowSyncRefresh::registerStore(kCollection, this);
    // Not awaited, so loading finishes with the stored list and does not depend on the server
    // answering.
    fireAndForget(syncFromRemote(), QStringLiteral("VerseBookmarkStore"));
    co_return;
}

// Missing or empty text is an empty list without a problem. Text that does not parse or is not a
// list gives an empty list and a problem. A single bad entry is skipped and reported while the
// others are kept; of duplicates the first stays.
QList<VerseBookmark> VerseBookmarkStore::decode(const std::optional<QString> &text, QString &problem)
{
    QList<VerseBookmark> list;
    if (!text || text->isEmpty()) {
        return list;
    }
    try {
        const Json stored = parseJson(*text);
        if (!stored.is_array()) {
            problem = QStringLiteral("expected a JSON list");
            return list;
        }
        QSet<QString> seen;
        for (const Json &entry : stored) {
            std::optional<VerseBookmark> bookmark = entry.is_object() ? VerseBookmark::fromJson(entry) : std::nullopt;
            if (!bookmark) {
                problem = QStringLiteral("a bookmark that does not decode");
                continue;
            }
            if (seen.contains(bookmark->id())) {
                continue;
            }
            seen.insert(bookmark->id());
            list.append(std::move(*bookmark));
        }
    } catch (const std::exception &error) {
        problem = errorMessage(error);
        return {};
    }
    return list;
}

// The one place that replaces the list, so the colour lookup and the counts cannot drift from it.
// Saving and notifying are left to the caller.
void VerseBookmarkStore::set(QList<VerseBookmark> bookmarks)
{
    m_bookmarks = std::move(bookmarks);
    m_colorById.clear();
    m_colorById.reserve(m_bookmarks.size());
    for (const VerseBookmark &bookmark : m_bookmarks) {
        m_colorById.insert(bookmark.id(), bookmark.color);
    }
    m_counts = bookmarkColorCounts(m_bookmarks);
    // Needs the fresh counts. Removing the last bookmark of the filtered colour clears the filter,
    // which would otherwise leave an empty view.
    if (m_colorFilter && !canNarrowTo(*m_colorFilter)) {
        m_colorFilter.reset();
    }
}

bool VerseBookmarkStore::canNarrowTo(int color) const
{
    // The range test comes first because the colour is used as an index. With counts 2, 0, 1, 0, 0
    // only colours 0 and 2 pass; with 3, 0, 0, 0, 0 none does.
    return color >= 0 && color < kBookmarkColorCount && m_counts[size_t(color)] > 0 && bookmarksVaryInColor(m_counts);
}

void VerseBookmarkStore::persist()
{
    try {
        Json list = Json::array();
        for (const VerseBookmark &bookmark : m_bookmarks) {
            list.push_back(bookmark.toJson());
        }
        prefs().setString(listKey(), toJsonString(list));
    } catch (...) {
        // Memory holds the new list; the next change writes it again.
    }
}

SyncedRow VerseBookmarkStore::row(const VerseBookmark &bookmark)
{
    // The row carries the same update time as its JSON, so tombstones and bookmark copies are
    // compared on one time scale in the merge.
    return SyncedRow{bookmark.id(), bookmark.toJson(), QDateTime::fromMSecsSinceEpoch(bookmark.updatedAt), std::nullopt};
}

void VerseBookmarkStore::bookmark(const QString &bookId, int chapter, int verse, int color, const QString &translationId)
{
    const QString id = verseBookmarkId(bookId, chapter, verse);
    QList<VerseBookmark> list = m_bookmarks;
    const qint64 now = m_clock.nowMs();
    VerseBookmark changedBookmark;
    const auto at = std::find_if(list.begin(), list.end(), [&id](const VerseBookmark &b) { return b.id() == id; });
    if (at == list.end()) {
        changedBookmark = VerseBookmark{bookId, chapter, verse, color, now, now, translationId};
        // Put in front to keep the list newest first, the order that listing by `newest` relies
        // on.
        list.prepend(changedBookmark);
    } else if (at->color == color) {
        // Leaves before the update time changes, so repeating a colour cannot make this copy beat
        // a later change from elsewhere.
        return;
    } else {
        changedBookmark = at->recolored(color, now);
        *at = changedBookmark;
    }
    set(std::move(list));
    Q_EMIT changed();
    persist();
    // The verse is bookmarked again, so an earlier removal of it no longer applies.
    m_pending.forget({id});
    if (syncsHere()) {
        fireAndForget(UserRowSync::upsertAll(kCollection, {row(changedBookmark)}), QStringLiteral("VerseBookmarkStore"));
    }
}

void VerseBookmarkStore::remove(const QString &id)
{
    QList<VerseBookmark> list = m_bookmarks;
    const qsizetype removed = list.removeIf([&id](const VerseBookmark &b) { return b.id() == id; });
    if (removed == 0) {
        return;
    }
    set(std::move(list));
    Q_EMIT changed();
    persist();
    // Recorded before the tombstone is sent: if sending fails, the next merge finds the live row,
    // sees the pending removal and asks for the tombstone again instead of bringing the bookmark
    // back. Signed out, no removal is recorded.
    if (m_namespace != UserSession::kSignedOutNamespace) {
        m_pending.add(id, m_clock.nowMs());
    }
    if (syncsHere()) {
        fireAndForget(UserRowSync::tombstone(kCollection, id), QStringLiteral("VerseBookmarkStore"));
    }
}

void VerseBookmarkStore::setColorFilter(std::optional<int> color)
{
    if (color == m_colorFilter) {
        return;
    }
    // Clearing the filter skips this test and is therefore possible with any list.
    if (color && !canNarrowTo(*color)) {
        return;
    }
    m_colorFilter = color;
    Q_EMIT changed();
}

void VerseBookmarkStore::setSort(BookmarkSort sort)
{
    if (sort == m_sort) {
        return;
    }
    m_sort = sort;
    Q_EMIT changed();
    try {
        // Unlike listKey(), this key has no namespace, so the sort is shared between users. If
        // saving fails, the choice still holds in memory.
        prefs().setString(kSortKey, bookmarkSortName(sort));
    } catch (...) { }
}

Task<> VerseBookmarkStore::syncFromRemote()
{
    if (!m_initialized || !syncsHere()) {
        co_return;
    }
    auto fetching = UserRowSync::fetchAllFor(kCollection, this, [this] { return m_namespace; });
    const std::optional<QList<SyncedRow>> rows = co_await fetching;
    // No result differs from an empty one: an empty list is merged and sends every local bookmark
    // up, while a missing result must change nothing.
    if (!rows) {
        co_return;
    }
    // Reads the list after the wait, so bookmarks added or removed during the fetch take part.
    BookmarkMerge merge = mergeBookmarks(m_bookmarks, *rows, m_pending.removedAt());
    if (merge.changed) {
        set(std::move(merge.bookmarks));
        persist();
        Q_EMIT changed();
    }
    // Done even when the list is unchanged: a newer local copy changes nothing here but still has
    // to be uploaded, and removals may have been settled.
    m_pending.forget(merge.forget);
    QList<SyncedRow> push;
    push.reserve(merge.toPush.size());
    for (const VerseBookmark &bookmark : std::as_const(merge.toPush)) {
        push.append(row(bookmark));
    }
    UserRowSync::pushMerged(kCollection, std::move(push), merge.toTombstone, QStringLiteral("VerseBookmarkStore"));
}
