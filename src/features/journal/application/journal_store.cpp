/*
 * Keeps a user's journal entries in memory, writes them to the preferences as one JSON array and
 * reconciles them with the remote rows. A local change edits m_entries and m_written at the same
 * positions, raises m_revision, persists, emits changed and then starts a push or a soft delete. A
 * sync fetches, merges, stores what changed, uploads the list and sends the transcripts not yet
 * marked as pushed. Deletions wait in m_pending until a fetch settles them. The store or the user
 * can change during an await, so the sync steps hold a QPointer and compare the entries key again
 * afterwards.
 */
#include "features/journal/application/journal_store.h"

#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/clock.h"
#include "utils/json_tape.h"
#include "utils/json_writer.h"
#include "utils/log.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kJournalStoreTag = QStringLiteral("JournalStore");

// Asked both before a catch-up push and before marking, so an entry sent without transcript text
// is not marked and a transcript it gets later is still caught up.
bool journalHasTranscriptToPush(const JournalEntry &entry)
{
    return JournalEntryKindMeta::hasTranscript(entry.kind) && entry.transcript && !entry.transcript->isEmpty();
}

// With a repeated id the first position wins; setEntries follows the same rule. Gives -1 when no
// entry has the id.
qsizetype firstJournalEntryOf(const QList<JournalEntry> &entries, const QString &id)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].id == id) {
            return i;
        }
    }
    return -1;
}

// A newer remote entry in the local one's place: the transcripts stay local (the pull
// carries none), and what the row lacks is taken from the local entry.
JournalEntry journalNewerRemote(const JournalEntry &local, JournalEntry remote)
{
    if (local.transcript) {
        remote.transcript = local.transcript;
    }
    if (local.timedTranscript) {
        remote.timedTranscript = local.timedTranscript;
    }
    if (!remote.references) {
        remote.references = local.references;
    }
    if (!remote.quiz) {
        remote.quiz = local.quiz;
    }
    if (!remote.durationMs) {
        remote.durationMs = local.durationMs;
    }
    if (!remote.moderationReason) {
        remote.moderationReason = local.moderationReason;
    }
    // A row carries only the columns this version knows; a newer version's own fields stay.
    if (remote.otherFields.empty()) {
        remote.otherFields = local.otherFields;
    }
    return remote;
}

// The local entry kept, with the row's references, quiz and duration where it has none.
bool journalFillFromRemote(JournalEntry &local, const JournalEntry &remote)
{
    // Stays false when the local entry lacked nothing the row could give, so a sync without news
    // causes no write and no changed signal. The local updatedAt is left as it is.
    bool filled = false;
    if (!local.references && remote.references) {
        local.references = remote.references;
        filled = true;
    }
    if (!local.quiz && remote.quiz) {
        local.quiz = remote.quiz;
        filled = true;
    }
    if (!local.durationMs && remote.durationMs) {
        local.durationMs = remote.durationMs;
        filled = true;
    }
    return filled;
}

QByteArray journalEntryText(const JournalEntry &entry)
{
    QByteArray text;
    JsonTextWriter writer(text);
    entry.writeJson(writer);
    return text;
}

Task<> syncJournalIfAlive(QPointer<JournalStore> store)
{
    if (!store) {
        co_return;
    }
    auto syncing = JournalStoreSync::syncFromRemote(*store);
    co_await syncing;
}

} // namespace

// Fills only the calls left empty with the real service, so a caller may replace one and keep the
// rest. Afterwards every call is set, and the store uses them without testing.
JournalSyncCalls JournalSyncCalls::resolved() const
{
    JournalSyncCalls calls = *this;
    if (!calls.upsert) {
        calls.upsert = [](JournalEntry entry) { return JournalSyncService::upsert(std::move(entry)); };
    }
    if (!calls.pushAll) {
        calls.pushAll = [](QList<JournalEntry> entries) { return JournalSyncService::pushAll(std::move(entries)); };
    }
    if (!calls.fetchAll) {
        calls.fetchAll = [] { return JournalSyncService::fetchAll(); };
    }
    if (!calls.softDelete) {
        calls.softDelete = [](QString id) { return JournalSyncService::softDelete(std::move(id)); };
    }
    if (!calls.fetchTranscript) {
        calls.fetchTranscript = [](QString id) { return JournalSyncService::fetchTranscript(std::move(id)); };
    }
    return calls;
}

// Works on copies and touches no store: the caller applies the entries if `changed` is set and
// forgets the settled removals either way. Local entries without a remote row stay, since only a
// row with a deletion time removes one.
JournalMerge mergeJournalEntries(
    const QList<JournalEntry> &local, const QList<RemoteJournalEntry> &remote, const QSet<QString> &pendingRemovals)
{
    JournalMerge merge;
    merge.entries = local;
    QSet<QString> seen;
    for (const RemoteJournalEntry &row : remote) {
        const JournalEntry &theirs = row.entry;
        seen.insert(theirs.id);
        const qsizetype at = firstJournalEntryOf(merge.entries, theirs.id);
        if (row.deletedAt) {
            // The row already carries a deletion, so the one waiting here needs no further
            // sending.
            if (pendingRemovals.contains(theirs.id)) {
                merge.settledRemovals.insert(theirs.id);
            }
            // A deletion loses only to a later local edit: with deletedAt at 200, an entry updated
            // at 200 is removed and one updated at 201 stays.
            if (at < 0 || merge.entries[at].updatedAt.micros > row.deletedAt->micros) {
                continue;
            }
            merge.entries.removeAt(at);
            merge.changed = true;
            continue;
        }
        if (pendingRemovals.contains(theirs.id)) {
            // Deleted here while the soft delete had not reached the backend yet: the live
            // row must not bring it back.
            continue;
        }
        // The later updatedAt wins and a tie stays local: a remote 300 against a local 200
        // replaces the entry, while 200 against 200 only fills its gaps.
        if (at < 0) {
            merge.entries.append(theirs);
            merge.changed = true;
        } else if (theirs.updatedAt.micros > merge.entries[at].updatedAt.micros) {
            merge.entries[at] = journalNewerRemote(merge.entries[at], theirs);
            merge.changed = true;
        } else if (journalFillFromRemote(merge.entries[at], theirs)) {
            merge.changed = true;
        }
    }
    // An id the fetch did not list has no row that could bring the entry back, so its removal is
    // settled too.
    for (const QString &id : pendingRemovals) {
        if (!seen.contains(id)) {
            merge.settledRemovals.insert(id);
        }
    }
    return merge;
}

JournalStore::JournalStore(JournalStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_prefs(deps.prefs)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_sync(deps.sync.resolved())
    , m_namespace(UserSession::currentNamespace())
    , m_entriesKey(UserSession::key(kEntriesKey))
    , m_pushedKey(UserSession::key(kPushedKey))
{
    fireAndForget(load(), QStringLiteral("JournalStore load"));
}

JournalStore::JournalStore(PreferenceStore *prefs, QObject *parent, const Clock *clock)
    : JournalStore(JournalStoreDeps{prefs, clock, {}}, parent)
{ }

// Without a store handed in, the shared instance is looked up on each call.
PreferenceStore &JournalStore::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

// False once the session has moved to another user than the one whose entries were loaded; sending
// then would put these entries under the wrong account.
bool JournalStore::syncsHere() const
{
    return m_namespace == UserSession::currentNamespace();
}

// Starts over for the session's current user: namespace, keys, entries, pushed ids and pending
// removals are all set anew, so nothing of an earlier user remains. Views are told before the
// remote sync is started, so they can show the stored entries without waiting for it.
Task<> JournalStore::load()
{
    PreferenceStore &store = prefs();
    m_namespace = UserSession::currentNamespace();
    m_entriesKey = UserSession::key(kEntriesKey);
    m_entries.clear();
    m_written.clear();
    m_unreadPart.reset();

    const std::unique_ptr<JsonTape> stored = PerUserJsonStore::readStoredTape(store, m_entriesKey, kJournalStoreTag);
    if (stored && !stored->root().is_array()) {
        m_unreadPart = QStringLiteral("the stored value is not a list");
    } else if (stored) {
        for (const JsonTapeValue &element : stored->root()) {
            if (!element.is_object()) {
                // Counted from one: after three entries were read, the failing one is reported as
                // entry 4.
                m_unreadPart = QStringLiteral("entry %1 is not an object").arg(m_entries.size() + 1);
                // Reading ends at the first bad element instead of skipping it, so m_entries is an
                // unbroken beginning of the stored list and m_unreadPart tells persist that more
                // was there.
                break;
            }
            try {
                m_entries.append(JournalEntry::fromTape(element));
            } catch (const JsonDecodeError &error) {
                m_unreadPart = QStringLiteral("entry %1: %2").arg(m_entries.size() + 1).arg(error.message());
                break;
            }
        }
    }
    // An empty text means "not encoded yet". One per entry keeps both lists the same length, which
    // persist relies on when it indexes them together.
    m_written.resize(m_entries.size());
    ++m_revision;
    if (m_unreadPart) {
        debugPrint(QStringLiteral("[JournalStore] ") + m_entriesKey + QStringLiteral(" read as its first ")
            + QString::number(m_entries.size()) + QStringLiteral(" entries (") + *m_unreadPart + QStringLiteral(")"));
    }

    m_pushedKey = UserSession::key(kPushedKey);
    m_pushed.clear();
    m_pushedOrder.clear();
    const std::optional<PreferenceValue> pushed = store.value(m_pushedKey);
    if (const QStringList *ids = pushed ? std::get_if<QStringList>(&*pushed) : nullptr) {
        // The set answers lookups and the list keeps the order for storing; a repeated id enters
        // neither twice.
        for (const QString &id : *ids) {
            if (!m_pushed.contains(id)) {
                m_pushed.insert(id);
                m_pushedOrder.append(id);
            }
        }
    } else if (store.contains(m_pushedKey)) {
        // The value is kept aside because the next marked transcript writes over this key. No id
        // counts as pushed then, so the catch-up sends the transcripts again.
        PerUserJsonStore::keepDamagedValue(store, m_pushedKey, kJournalStoreTag, QStringLiteral("the stored row is not a list of ids"));
    }
    m_pending.load(store, m_namespace);
    encodeInBackground();

    Q_EMIT changed();
    fireAndForget(JournalStoreSync::syncFromRemote(*this), QStringLiteral("JournalStore sync"));
    co_return;
}

QList<JournalEntry> JournalStore::entries() const
{
    // Sorts a copy, newest first. Sorting m_entries itself would part it from the texts in
    // m_written. The stable sort keeps the stored order for equal times.
    QList<JournalEntry> sorted = m_entries;
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const JournalEntry &a, const JournalEntry &b) { return a.updatedAt.micros > b.updatedAt.micros; });
    return sorted;
}

qsizetype JournalStore::indexOf(const QString &id) const
{
    return firstJournalEntryOf(m_entries, id);
}

std::optional<JournalEntry> JournalStore::byId(const QString &id) const
{
    const qsizetype at = indexOf(id);
    return at < 0 ? std::nullopt : std::optional<JournalEntry>(m_entries[at]);
}

Task<> JournalStore::addEntry(JournalEntry entry)
{
    // A removal still waiting under this id would make the next sync soft-delete the new entry's
    // row and the merge pass over it.
    if (m_pending.removedAt().contains(entry.id)) {
        m_pending.forget({entry.id});
    }
    m_entries.append(entry);
    m_written.append(QByteArray());
    ++m_revision;
    persist();
    Q_EMIT changed();
    startPush(entry);
    co_return;
}

Task<> JournalStore::updateEntry(JournalEntry entry)
{
    const qsizetype at = indexOf(entry.id);
    if (at < 0) {
        co_return;
    }
    m_entries[at] = entry;
    // Drops the old text so that persist encodes this entry again; without this the edit would
    // show in memory but the former text would be stored.
    m_written[at].clear();
    ++m_revision;
    persist();
    Q_EMIT changed();
    startPush(entry);
}

Task<> JournalStore::updateContent(QString id, std::optional<QString> content, std::optional<QString> title)
{
    const std::optional<JournalEntry> entry = byId(id);
    if (!entry) {
        co_return;
    }
    std::optional<QString> shownTitle;
    if (title && !title->trimmed().isEmpty()) {
        // A blank title is passed on as none, never as an empty title.
        shownTitle = title->trimmed();
    }
    // The new time is what lets this edit win over older rows and earlier deletions in
    // mergeJournalEntries.
    auto updating = updateEntry(entry->copyWith({.title = shownTitle, .content = content, .updatedAt = JournalTime::now(m_clock)}));
    co_await updating;
}

Task<> JournalStore::removeEntry(QString id)
{
    // Removes every entry with the id. Going backwards, a removal shifts only positions already
    // visited.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries[i].id == id) {
            m_entries.removeAt(i);
            m_written.removeAt(i);
        }
    }
    ++m_revision;
    persist();
    Q_EMIT changed();
    // Noted before the soft delete is sent, so that a call that fails is repeated by the next sync
    // and the live row cannot bring the entry back meanwhile. The signed-out namespace keeps no
    // such list.
    if (m_namespace != UserSession::kSignedOutNamespace) {
        m_pending.add(id, m_clock.nowMs());
    }
    if (syncsHere()) {
        fireAndForget(m_sync.softDelete(id), QStringLiteral("JournalStore soft delete"));
    }
    co_return;
}

void JournalStore::persist()
{
    PreferenceStore &store = prefs();
    if (m_unreadPart) {
        // Only the entries before the unreadable one were read: the rest would be lost
        // with this write.
        PerUserJsonStore::keepDamagedValue(store, m_entriesKey, kJournalStoreTag, *m_unreadPart);
        m_unreadPart.reset();
    }
    // Two brackets plus each text and a comma: texts of 10 and 20 bytes reserve 2 + 11 + 21 = 34,
    // one more than the 33 written, so the buffer need not grow.
    qsizetype size = 2;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // Only entries without a kept text are encoded, so after one edit the others are just
        // copied into the array.
        if (m_written[i].isEmpty()) {
            m_written[i] = journalEntryText(m_entries[i]);
        }
        size += m_written[i].size() + 1;
    }
    QByteArray text;
    text.reserve(size);
    text.append('[');
    for (qsizetype i = 0; i < m_written.size(); ++i) {
        if (i > 0) {
            text.append(',');
        }
        text.append(m_written[i]);
    }
    text.append(']');
    store.setValue(m_entriesKey, Utf8Text{std::move(text)});
}

void JournalStore::setEntries(QList<JournalEntry> entries)
{
    QHash<QString, qsizetype> before;
    before.reserve(m_entries.size());
    // Runs backwards so that with a repeated id the lowest position is inserted last and stays in
    // the hash.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        before.insert(m_entries[i].id, i);
    }
    QList<QByteArray> written(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto found = before.constFind(entries[i].id);
        // The text is carried over only if the whole entry is equal; matching by id alone would
        // store outdated text for an entry the merge replaced.
        if (found != before.constEnd() && m_entries[*found] == entries[i]) {
            written[i] = m_written[*found];
        }
    }
    m_entries = std::move(entries);
    m_written = std::move(written);
    ++m_revision;
}

void JournalStore::encodeInBackground()
{
    if (m_entries.isEmpty()) {
        return;
    }
    // The work holds its own copy of the entries, so it does not read the store's list while that
    // may be changing.
    std::function<QList<QByteArray>()> work = [entries = m_entries] {
        QList<QByteArray> texts;
        texts.reserve(entries.size());
        for (const JournalEntry &entry : entries) {
            texts.append(journalEntryText(entry));
        }
        return texts;
    };
    auto encoding = runInBackground(std::move(work));
    // The revision goes along so that the texts are adopted only if the list is still the one they
    // were made from.
    fireAndForget(adoptJournalTexts(this, m_revision, std::move(encoding)), QStringLiteral("JournalStore encode"));
}

Task<> JournalStore::adoptJournalTexts(QPointer<JournalStore> store, quint64 revision, Task<QList<QByteArray>> encoding)
{
    QList<QByteArray> texts = co_await encoding;
    // A change meanwhile moved the positions, and its write encoded what it needed.
    if (!store || store->m_revision != revision || texts.size() != store->m_written.size()) {
        co_return;
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // A text persist has made in the meantime stays.
        if (store->m_written[i].isEmpty()) {
            store->m_written[i] = std::move(texts[i]);
        }
    }
}

void JournalStore::startPush(const JournalEntry &entry)
{
    if (syncsHere()) {
        fireAndForget(JournalStoreSync::pushEntry(this, entry), QStringLiteral("JournalStore push"));
    }
}

void JournalStore::markTranscriptPushed(const JournalEntry &entry)
{
    // Returns early for a known id, so the stored list is written only when it grows.
    if (!journalHasTranscriptToPush(entry) || m_pushed.contains(entry.id)) {
        return;
    }
    m_pushed.insert(entry.id);
    m_pushedOrder.append(entry.id);
    prefs().setStringList(m_pushedKey, m_pushedOrder);
}

Task<> JournalStoreSync::syncFromRemote(JournalStore &store)
{
    const QPointer<JournalStore> self(&store);
    const QString key = store.m_entriesKey;
    // The store may still hold another user's entries; fetching now would merge this user's rows
    // into them.
    if (UserSession::key(JournalStore::kEntriesKey) != key) {
        co_return;
    }
    if (store.syncsHere()) {
        QStringList pending = store.m_pending.removedAt().keys();
        // Sorted because the hash gives its keys in no fixed order. These are removals no fetch
        // has settled yet, and each sync sends them again.
        std::sort(pending.begin(), pending.end());
        for (const QString &id : std::as_const(pending)) {
            fireAndForget(store.m_sync.softDelete(id), QStringLiteral("JournalStore soft delete"));
        }
    }
    auto fetching = store.m_sync.fetchAll();
    const std::optional<QList<RemoteJournalEntry>> remote = co_await fetching;
    // `self` is tested first because the store may be gone after the await. The other two tests
    // end the sync if the session or the store's loaded user changed during the fetch.
    if (!self || UserSession::key(JournalStore::kEntriesKey) != key || self->m_entriesKey != key) {
        co_return;
    }
    // No result is not the same as an empty list: nothing is merged or settled here, the local
    // entries are only uploaded.
    if (!remote) {
        fireAndForget(self->m_sync.pushAll(self->m_entries), QStringLiteral("JournalStore upload"));
        co_return;
    }
    // Read again after the await, as an entry may have been removed while the fetch ran and its
    // fetched row must not restore it.
    const QHash<QString, qint64> pending = self->m_pending.removedAt();
    const QSet<QString> pendingIds(pending.keyBegin(), pending.keyEnd());
    JournalMerge merge = mergeJournalEntries(self->m_entries, *remote, pendingIds);
    self->m_pending.forget(merge.settledRemovals);
    if (merge.changed) {
        self->setEntries(std::move(merge.entries));
        self->persist();
        Q_EMIT self->changed();
    }
    fireAndForget(self->m_sync.pushAll(self->m_entries), QStringLiteral("JournalStore upload"));
    auto catchingUp = transcriptCatchUp(self, key);
    co_await catchingUp;
}

std::function<Task<>()> JournalStoreSync::syncFromRemoteAction(JournalStore &store)
{
    // The action may be kept longer than the store: it holds a guarded pointer, and a call after
    // the store's end does nothing.
    return [guarded = QPointer<JournalStore>(&store)] { return syncJournalIfAlive(guarded); };
}

// Fetches a transcript on demand, as the pulled rows carry none. Kinds without transcripts and
// entries that already have text cause no request.
Task<> JournalStoreSync::ensureTranscript(JournalStore &store, QString id)
{
    const QPointer<JournalStore> self(&store);
    const QString key = store.m_entriesKey;
    const std::optional<JournalEntry> entry = store.byId(id);
    if (!entry || !JournalEntryKindMeta::hasTranscript(entry->kind) || (entry->transcript && !entry->transcript->isEmpty())
        || !store.syncsHere()) {
        co_return;
    }
    auto fetching = store.m_sync.fetchTranscript(id);
    const std::optional<JournalTranscripts> found = co_await fetching;
    if (!found || !self || self->m_entriesKey != key || !self->syncsHere() || (!found->transcript && !found->timedTranscript)) {
        co_return;
    }
    // Looked up again because the list may have changed during the fetch; an entry deleted
    // meanwhile stays deleted.
    const qsizetype at = self->indexOf(id);
    if (at < 0) {
        co_return;
    }
    // Takes the entry as it is now, not the copy from before the await, so an edit made meanwhile
    // survives. No new updatedAt is set and no push started, since the text came from the backend.
    self->m_entries[at] = self->m_entries[at].copyWith({.transcript = found->transcript, .timedTranscript = found->timedTranscript});
    self->m_written[at].clear();
    ++self->m_revision;
    self->persist();
    Q_EMIT self->changed();
}

Task<> JournalStoreSync::pushEntry(QPointer<JournalStore> store, JournalEntry entry)
{
    if (!store || !store->syncsHere()) {
        co_return;
    }
    // Remembered before the await, so the check after it can tell whether the store still belongs
    // to the same user.
    const QString key = store->m_entriesKey;
    auto sending = store->m_sync.upsert(entry);
    const bool sent = co_await sending;
    // A push that ends after a change of user leaves the new user's pushed ids alone.
    if (sent && store && store->m_entriesKey == key) {
        store->markTranscriptPushed(entry);
    }
}

Task<> JournalStoreSync::transcriptCatchUp(QPointer<JournalStore> store, QString entriesKey)
{
    if (!store) {
        co_return;
    }
    // A copy, because the store's list may change while a push is awaited.
    const QList<JournalEntry> entries = store->m_entries;
    for (const JournalEntry &entry : entries) {
        // Tested on every round, since each awaited push gives the store time to go away or load
        // another user. The pushes run one after another, and one that fails stays unmarked for
        // the next sync.
        if (!store || store->m_entriesKey != entriesKey) {
            co_return;
        }
        if (!journalHasTranscriptToPush(entry) || store->m_pushed.contains(entry.id)) {
            continue;
        }
        auto pushing = pushEntry(store, entry);
        co_await pushing;
    }
}
