/*
 * Turns tabs into JSON and back, and merges the local list with the synced rows and the removals
 * noted here. Decoding is strict about identity and place but lenient about verse and times. The
 * merge has no side effects: it returns the new list together with the ids and tabs the caller has
 * to push, tombstone or forget.
 */
#include "features/bible/application/reader_chrome/reader_tab.h"

#include <algorithm>
#include <climits>

namespace {

// A missing key and a value of another type both count as absent, a fraction such as 3.0 included.
std::optional<qint64> integerAt(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    return found->get<qint64>();
}

std::optional<QString> textAt(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string &>().empty()) {
        return std::nullopt;
    }
    return qs(found->get<std::string>());
}

} // namespace

ReaderTab ReaderTab::movedTo(qint64 at, const QString &newBookId, int newChapter, int newVerse) const
{
    ReaderTab copy = *this;
    copy.bookId = newBookId;
    copy.chapter = newChapter;
    copy.verse = newVerse;
    copy.updatedAt = at;
    return copy;
}

Json ReaderTab::toJson() const
{
    return Json{
        {"id", ss(id)}, {"bookId", ss(bookId)}, {"chapter", chapter}, {"verse", verse}, {"createdAt", createdAt}, {"updatedAt", updatedAt}};
}

std::optional<ReaderTab> ReaderTab::fromJson(const Json &value, const std::optional<QString> &rowId)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    std::optional<QString> id = rowId && !rowId->isEmpty() ? rowId : textAt(value, "id");
    const std::optional<QString> book = textAt(value, "bookId");
    const std::optional<qint64> chapter = integerAt(value, "chapter");
    // The range is checked on the 64-bit value, because the cast to int below could otherwise
    // change the number.
    if (!id || !book || !chapter || *chapter <= 0 || *chapter > INT_MAX) {
        return std::nullopt;
    }
    ReaderTab tab;
    tab.id = *id;
    tab.bookId = *book;
    tab.chapter = int(*chapter);
    const std::optional<qint64> verse = integerAt(value, "verse");
    tab.verse = (verse && *verse >= 1 && *verse <= INT_MAX) ? int(*verse) : 1;
    const std::optional<qint64> created = integerAt(value, "createdAt");
    tab.createdAt = created.value_or(0);
    tab.updatedAt = integerAt(value, "updatedAt").value_or(tab.createdAt);
    return tab;
}

ReaderTabMerge mergeReaderTabs(const QList<ReaderTab> &local, const QList<SyncedRow> &rows, const QHash<QString, qint64> &removedAt)
{
    // Holds pointers into the caller's rows, so it must not outlive them. With duplicate ids the
    // last row wins.
    QHash<QString, const SyncedRow *> remote;
    remote.reserve(rows.size());
    for (const SyncedRow &row : rows) {
        remote.insert(row.id, &row);
    }

    ReaderTabMerge result;
    QSet<QString> seen;
    for (const ReaderTab &tab : local) {
        if (seen.contains(tab.id)) {
            continue;
        }
        seen.insert(tab.id);
        const SyncedRow *row = remote.value(tab.id);
        if (row && !row->isTombstone()) {
            const std::optional<ReaderTab> theirs = ReaderTab::fromJson(row->data, row->id);
            // With a local time of 100, a remote 120 replaces the tab, a remote 100 keeps the
            // local one without a push, and a remote 90 falls through to be pushed, as does a row
            // that does not decode.
            if (theirs && theirs->updatedAt >= tab.updatedAt) {
                result.tabs.append(theirs->updatedAt > tab.updatedAt ? *theirs : tab);
                continue;
            }
        } else if (row && row->updatedAt.toMSecsSinceEpoch() >= tab.updatedAt) {
            continue;
        }
        result.tabs.append(tab);
        result.toPush.append(tab);
    }

    for (auto it = remote.cbegin(); it != remote.cend(); ++it) {
        if (seen.contains(it.key())) {
            continue;
        }
        const SyncedRow &row = **it;
        const auto pending = removedAt.constFind(row.id);
        if (row.isTombstone()) {
            if (pending != removedAt.cend()) {
                result.forget.insert(row.id);
            }
            continue;
        }
        const std::optional<ReaderTab> theirs = ReaderTab::fromJson(row.data, row.id);
        if (!theirs) {
            continue;
        }
        if (pending != removedAt.cend()) {
            // Closed here at 200, a row last changed at 150 is tombstoned again, while one changed
            // at 250 comes back as a tab and its removal is forgotten.
            if (*pending >= theirs->updatedAt) {
                result.toTombstone.insert(row.id);
                continue;
            }
            result.forget.insert(row.id);
        }
        result.tabs.append(*theirs);
    }

    for (auto it = removedAt.cbegin(); it != removedAt.cend(); ++it) {
        if (!remote.contains(it.key())) {
            result.forget.insert(it.key());
        }
    }

    std::sort(result.tabs.begin(), result.tabs.end(), [](const ReaderTab &a, const ReaderTab &b) {
        if (a.createdAt != b.createdAt) {
            return a.createdAt < b.createdAt;
        }
        return a.id < b.id;
    });
    // List comparison includes order, so a mere reordering counts as a change.
    result.changed = result.tabs != local;
    return result;
}
