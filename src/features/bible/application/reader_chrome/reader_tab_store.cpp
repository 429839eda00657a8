/*
 * Keeps the open tabs in memory, writes them as one JSON list per user and exchanges them with the
 * server row by row. Deliberate actions such as opening or closing go through commit, which
 * notifies, writes and pushes at once. Movement reports only change memory through replace,
 * leaving the write to a later settle or flush and the push to a flush or the next commit.
 * initialize has to run before syncFromRemote does anything, and again after a change of user,
 * since the keys follow m_namespace and not the signed-in user.
 */
#include "features/bible/application/reader_chrome/reader_tab_store.h"

#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"

// The clock is held by reference, so one passed in must outlive the store.
ReaderTabStore::ReaderTabStore(ReaderTabStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_prefs(deps.prefs)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_namespace(UserSession::currentNamespace())
{ }

ReaderTabStore::ReaderTabStore(PreferenceStore *prefs, QObject *parent)
    : ReaderTabStore(ReaderTabStoreDeps{prefs, nullptr}, parent)
{ }

PreferenceStore &ReaderTabStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

QString ReaderTabStore::key(const QString &base) const
{
    return base + QLatin1Char('_') + m_namespace;
}

// False from the moment the signed-in user changes until initialize takes over the new namespace;
// meanwhile local writes still go to the old user's keys.
bool ReaderTabStore::syncsHere() const
{
    return m_namespace == UserSession::currentNamespace();
}

// Ids stay distinct within one millisecond, which openNew needs when it makes two tabs at once: at
// 1000 the results are tab-1000, tab-1000-2, tab-1000-3.
QString ReaderTabStore::mintId()
{
    const qint64 now = m_clock.nowMs();
    QString id = QStringLiteral("tab-") + QString::number(now);
    if (now == m_lastMintMs) {
        id += QLatin1Char('-') + QString::number(++m_mintedInMs);
    } else {
        m_lastMintMs = now;
        m_mintedInMs = 1;
    }
    return id;
}

// The row carries the tab's own updatedAt, the same time that toJson puts into the data and that
// merges compare.
SyncedRow ReaderTabStore::row(const ReaderTab &tab) const
{
    return SyncedRow{tab.id, tab.toJson(), QDateTime::fromMSecsSinceEpoch(tab.updatedAt), std::nullopt};
}

int ReaderTabStore::indexOf(const QString &id) const
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].id == id) {
            return i;
        }
    }
    return -1;
}

std::optional<ReaderTab> ReaderTabStore::active() const
{
    if (!m_activeId) {
        return std::nullopt;
    }
    const int at = indexOf(*m_activeId);
    if (at < 0) {
        return std::nullopt;
    }
    return m_tabs[at];
}

std::optional<ReaderTab> ReaderTabStore::tabAt(const std::optional<QString> &bookId, std::optional<int> chapter) const
{
    std::optional<ReaderTab> tab = active();
    if (!tab || !bookId || !chapter || !tab->isAt(*bookId, *chapter)) {
        return std::nullopt;
    }
    return tab;
}

Task<> ReaderTabStore::initialize()
{
    // Has to come before m_namespace changes, because persist builds its keys from it.
    if (m_loaded && m_dirty) {
        persist();
    }
    const QString current = UserSession::currentNamespace();
    // A first load is not a switch, so the stored active tab can be restored then.
    const bool switched = m_loaded && current != m_namespace;
    m_namespace = current;

    PreferenceStore &store = prefs();
    std::optional<QString> listText;
    std::optional<QString> storedActive;
    try {
        listText = PerUserJsonStore::readStoredText(store, key(kCollection), QStringLiteral("ReaderTabStore"));
        storedActive = store.getString(key(kActiveKey));
    } catch (...) {
        // An unreadable store loads as no tabs.
    }
    QList<ReaderTab> tabs;
    QString problem;
    if (listText && !listText->isEmpty()) {
        try {
            const Json stored = parseJson(*listText);
            if (!stored.is_array()) {
                problem = QStringLiteral("expected a JSON list");
            } else {
                QSet<QString> seen;
                for (const Json &entry : stored) {
                    std::optional<ReaderTab> tab = ReaderTab::fromJson(entry);
                    if (!tab) {
                        // One bad entry costs only itself, but it still marks the whole stored
                        // text as damaged.
                        problem = QStringLiteral("a tab that does not decode");
                        continue;
                    }
                    if (seen.contains(tab->id)) {
                        continue;
                    }
                    seen.insert(tab->id);
                    tabs.append(std::move(*tab));
                }
            }
        } catch (const std::exception &error) {
            problem = errorMessage(error);
            // A failure part-way also drops the tabs decoded so far.
            tabs.clear();
        }
    }
    if (!problem.isEmpty()) {
        // Done before the persist below can overwrite the damaged text under the same key.
        PerUserJsonStore::keepDamagedValue(store, key(kCollection), QStringLiteral("ReaderTabStore"), problem);
    }
    m_tabs = std::move(tabs);
    m_activeId.reset();
    // A stored id that names none of the loaded tabs is ignored, so m_activeId does not start out
    // dangling.
    if (!switched && storedActive && indexOf(*storedActive) >= 0) {
        m_activeId = storedActive;
    }
    // With m_activeId empty, this write removes the stored active id of the user switched to.
    if (switched && storedActive) {
        persist();
    }
    m_pending.load(store, m_namespace);
    m_dirty = false;
    // Also discards the time a persist above has just set, so the first settled write for this
    // load is not held back.
    m_lastWriteMs.reset();
    m_unpushed.clear();
    m_loaded = true;
    Q_EMIT changed();

    UserRowSyncRefresh::registerStore(kCollection, this);
    // Started only after m_loaded is set, since the pull returns at once on an unloaded store.
    fireAndForget(syncFromRemote(), QStringLiteral("ReaderTabStore"));
    co_return;
}

void ReaderTabStore::persist()
{
    m_dirty = false;
    m_lastWriteMs = m_clock.nowMs();
    try {
        Json list = Json::array();
        for (const ReaderTab &tab : std::as_const(m_tabs)) {
            list.push_back(tab.toJson());
        }
        PreferenceStore &store = prefs();
        store.setString(key(kCollection), toJsonString(list));
        if (m_activeId) {
            store.setString(key(kActiveKey), *m_activeId);
        } else {
            store.remove(key(kActiveKey));
        }
    } catch (...) {
        // Memory keeps the tabs; the next write tries again.
    }
}

// Takes the waiting ids out of the set first, then builds rows from the tabs as they are now.
// Several edits of one tab thus go out as one row, and an id whose tab is gone yields none.
void ReaderTabStore::pushUnpushed()
{
    const QSet<QString> ids = std::exchange(m_unpushed, {});
    QList<SyncedRow> rows;
    for (const ReaderTab &tab : std::as_const(m_tabs)) {
        if (ids.contains(tab.id)) {
            rows.append(row(tab));
        }
    }
    fireAndForget(UserRowSync::upsertAll(kCollection, std::move(rows)), QStringLiteral("ReaderTabStore"));
}

// Listeners hear of the change before it is written, so m_tabs and m_activeId must be final when
// this is called. After a change of user the local write still happens, but nothing is queued or
// sent.
void ReaderTabStore::commit(const QList<ReaderTab> &changedTabs, const QList<QString> &removedIds)
{
    Q_EMIT changed();
    persist();
    if (!syncsHere()) {
        return;
    }
    for (const ReaderTab &tab : changedTabs) {
        m_unpushed.insert(tab.id);
    }
    pushUnpushed();
    for (const QString &id : removedIds) {
        fireAndForget(UserRowSync::tombstone(kCollection, id), QStringLiteral("ReaderTabStore"));
    }
}

// Queued on this object, so listeners run from the event loop after the reader's current call has
// returned, and not at all if the store is destroyed first.
void ReaderTabStore::notifyLater()
{
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT changed(); }, Qt::QueuedConnection);
}

// Memory has already changed when this is called; only the signal, the write and the push wait for
// the event loop.
void ReaderTabStore::commitLater(QList<ReaderTab> changedTabs)
{
    QMetaObject::invokeMethod(
        this, [this, changedTabs = std::move(changedTabs)] { runGuarded([&] { commit(changedTabs); }, QStringLiteral("ReaderTabStore")); },
        Qt::QueuedConnection);
}

void ReaderTabStore::activate(const QString &id)
{
    if (m_activeId == id || indexOf(id) < 0) {
        return;
    }
    m_activeId = id;
    // The active id is stored locally and not synced, but this commit also pushes edits that were
    // still waiting.
    commit();
}

std::optional<ReaderTab> ReaderTabStore::close(const QString &id)
{
    const int at = indexOf(id);
    if (at < 0) {
        return std::nullopt;
    }
    const bool wasActive = m_activeId == id;
    QList<QString> removedIds{id};
    m_tabs.removeAt(at);
    std::optional<ReaderTab> next;
    if (wasActive && !m_tabs.isEmpty()) {
        // After the removal the right neighbour sits at the same index. Closing A in A, B, C gives
        // B at 0; closing C gives min(2, 1) = 1, again B.
        next = m_tabs[std::min<int>(at, int(m_tabs.size()) - 1)];
    }
    // With A and B open and A active, closing A picks B as next and then removes B as well: no tab
    // remains, yet B is answered. next is a copy, so clearing the list does not affect it.
    if (m_tabs.size() == 1) {
        removedIds.append(m_tabs.first().id);
        m_tabs.clear();
    }
    if (m_tabs.isEmpty()) {
        m_activeId.reset();
    } else if (wasActive) {
        m_activeId = next->id;
    }
    for (const QString &removed : std::as_const(removedIds)) {
        m_unpushed.remove(removed);
    }
    Q_EMIT changed();
    // The removal time lets a later merge tell a tab closed here from one added elsewhere; without
    // it, a row still live on the server would bring the tab back. The signed-out namespace
    // records none.
    if (m_namespace != UserSession::kSignedOutNamespace) {
        const qint64 now = m_clock.nowMs();
        for (const QString &removed : std::as_const(removedIds)) {
            m_pending.add(removed, now);
        }
    }
    commit({}, removedIds);
    return next;
}

std::optional<ReaderTab> ReaderTabStore::openNew(
    const QString &currentBookId, int currentChapter, int currentVerse, const QString &targetBookId, int targetChapter, int targetVerse)
{
    if (currentBookId == targetBookId && currentChapter == targetChapter) {
        return std::nullopt;
    }
    const qint64 now = m_clock.nowMs();
    // All edits go to a copy, so a return for lack of room leaves the real list as it was. With
    // four tabs and neither place open, the current place takes the fifth slot, the target finds
    // none, and the four tabs stay.
    QList<ReaderTab> tabs = m_tabs;
    QList<ReaderTab> changedTabs;

    int current = -1;
    // The active tab is preferred over an earlier one at the same chapter.
    if (const std::optional<ReaderTab> activeTab = active(); activeTab && activeTab->isAt(currentBookId, currentChapter)) {
        current = indexOf(activeTab->id);
    } else {
        for (int i = 0; i < tabs.size(); ++i) {
            if (tabs[i].isAt(currentBookId, currentChapter)) {
                current = i;
                break;
            }
        }
    }
    if (current < 0) {
        if (tabs.size() >= kMaxTabs) {
            return std::nullopt;
        }
        tabs.append(ReaderTab{mintId(), currentBookId, currentChapter, currentVerse, now, now});
        changedTabs.append(tabs.last());
    } else if (tabs[current].verse != currentVerse) {
        tabs[current] = tabs[current].movedTo(now, currentBookId, currentChapter, currentVerse);
        changedTabs.append(tabs[current]);
    }

    int target = -1;
    for (int i = 0; i < tabs.size(); ++i) {
        if (tabs[i].isAt(targetBookId, targetChapter)) {
            target = i;
            break;
        }
    }
    if (target < 0) {
        if (tabs.size() >= kMaxTabs) {
            return std::nullopt;
        }
        // One millisecond later, so it sorts after the tab it was opened from.
        tabs.append(ReaderTab{mintId(), targetBookId, targetChapter, targetVerse, now + 1, now + 1});
        target = int(tabs.size()) - 1;
    } else {
        // A target that is already open takes the requested verse instead of gaining a second tab.
        tabs[target] = tabs[target].movedTo(now, targetBookId, targetChapter, targetVerse);
    }
    changedTabs.append(tabs[target]);
    const ReaderTab opened = tabs[target];
    m_tabs = std::move(tabs);
    m_activeId = opened.id;
    commit(changedTabs);
    return opened;
}

// Makes the tab at this place active, adding one if none is there. The verse is used only for a
// new tab; an existing one keeps its own. With no tabs at all it does nothing.
void ReaderTabStore::adopt(const QString &bookId, int chapter, int verse)
{
    if (m_tabs.isEmpty()) {
        return;
    }
    int at = firstAt(bookId, chapter);
    QList<ReaderTab> made;
    if (at < 0) {
        // Reached only while no tab is active, as the other callers have already found a tab at
        // the place. The reader then goes on without an active tab.
        if (m_tabs.size() >= kMaxTabs) {
            return;
        }
        const qint64 now = m_clock.nowMs();
        m_tabs.append(ReaderTab{mintId(), bookId, chapter, verse, now, now});
        at = int(m_tabs.size()) - 1;
        made.append(m_tabs.last());
    }
    // Set at once, so the next report from the reader already sees the new active tab although the
    // commit is still queued.
    m_activeId = m_tabs[at].id;
    commitLater(std::move(made));
}

int ReaderTabStore::firstAt(const QString &bookId, int chapter) const
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].isAt(bookId, chapter)) {
            return i;
        }
    }
    return -1;
}

// Changes memory only: m_dirty asks for a later local write and m_unpushed for a later push. An
// unknown id is ignored.
void ReaderTabStore::replace(const ReaderTab &tab)
{
    const int at = indexOf(tab.id);
    if (at < 0) {
        return;
    }
    m_tabs[at] = tab;
    m_dirty = true;
    m_unpushed.insert(tab.id);
}

void ReaderTabStore::readerAnchored(const QString &bookId, int chapter, std::optional<int> verse)
{
    const int place = verse && *verse >= 1 ? *verse : 1;
    const std::optional<ReaderTab> tab = active();
    if (!tab) {
        adopt(bookId, chapter, place);
        return;
    }
    // A new verse in the same chapter is left to readerSettled.
    if (tab->isAt(bookId, chapter)) {
        return;
    }
    // One chapter is one tab: a link to a place another tab holds switches to that tab
    // instead of moving this one onto the same chapter.
    if (firstAt(bookId, chapter) >= 0) {
        adopt(bookId, chapter, place);
        return;
    }
    replace(tab->movedTo(m_clock.nowMs(), bookId, chapter, place));
    notifyLater();
}

void ReaderTabStore::readerMoved(const QString &fromBookId, int fromChapter, const QString &toBookId, int toChapter)
{
    if (fromBookId == toBookId && fromChapter == toChapter) {
        return;
    }
    const std::optional<ReaderTab> tab = active();
    if (!tab) {
        adopt(toBookId, toChapter, 1);
        return;
    }
    // A report that starts from somewhere other than the active tab's place must not drag that tab
    // along.
    if (!tab->isAt(fromBookId, fromChapter)) {
        return;
    }
    // Reading on into a chapter another tab holds hands the reading over to that tab; the
    // one left keeps its place.
    if (firstAt(toBookId, toChapter) >= 0) {
        adopt(toBookId, toChapter, 1);
        return;
    }
    replace(tab->movedTo(m_clock.nowMs(), toBookId, toChapter, 1));
    Q_EMIT changed();
}

void ReaderTabStore::readerSettled(const QString &bookId, int chapter, int verse)
{
    if (const std::optional<ReaderTab> tab = active(); tab && tab->isAt(bookId, chapter) && verse > 0 && verse != tab->verse) {
        replace(tab->movedTo(m_clock.nowMs(), bookId, chapter, verse));
    }
    // Can be dirty without a new verse, because a chapter move also leaves its write to this
    // point.
    if (!m_dirty) {
        return;
    }
    // After a write at 10000, settling at 12000 returns and stays dirty, while settling at 13000
    // writes. Nothing is pushed here.
    if (m_lastWriteMs && m_clock.nowMs() - *m_lastWriteMs < kSettleWriteMs) {
        return;
    }
    persist();
}

void ReaderTabStore::readerLeft()
{
    if (!m_activeId) {
        return;
    }
    // The tabs themselves stay; the persist below removes the stored active id.
    m_activeId.reset();
    notifyLater();
    persist();
}

void ReaderTabStore::flush()
{
    if (m_dirty) {
        persist();
    }
    // Not tied to m_dirty: a settled write clears that flag but leaves its ids waiting for this
    // push.
    if (syncsHere()) {
        pushUnpushed();
    }
}

Task<> ReaderTabStore::syncFromRemote()
{
    if (!m_loaded || !syncsHere()) {
        co_return;
    }
    auto fetching = UserRowSync::fetchAllFor(kCollection, this, [this] { return m_namespace; });
    const std::optional<QList<SyncedRow>> rows = co_await fetching;
    // No answer is not an empty answer: the tabs stay untouched, whereas an empty list would have
    // every local tab pushed.
    if (!rows) {
        co_return;
    }
    // m_tabs is read after the wait, so changes made during the fetch take part in the merge.
    ReaderTabMerge merge = mergeReaderTabs(m_tabs, *rows, m_pending.removedAt());
    // The merge has just compared every local tab with its row, so toPush covers whatever was
    // waiting.
    m_unpushed.clear();
    if (merge.changed) {
        m_tabs = std::move(merge.tabs);
        // The merge may have dropped the active tab, deleted on another device.
        if (m_activeId && indexOf(*m_activeId) < 0) {
            m_activeId.reset();
        }
        persist();
        Q_EMIT changed();
    }
    // Ids in toTombstone stay pending; a later pull that finds their tombstones moves them to
    // forget.
    m_pending.forget(merge.forget);
    QList<SyncedRow> push;
    for (const ReaderTab &tab : std::as_const(merge.toPush)) {
        push.append(row(tab));
    }
    UserRowSync::pushMerged(kCollection, std::move(push), merge.toTombstone, QStringLiteral("ReaderTabStore"));
}
