/*
 * Decides which journal entries are listed, in what order, under which kind tabs, and where a tap
 * on one leads. The search text goes through journalSearchQuery first, then journalShownEntries
 * asks _matches about each entry. Apart from JournalNoteTextCache, which carries parsed note text
 * from one search to the next, nothing here holds state.
 */
#include "features/journal/application/journal_screen_rules.h"

#include "services/study/note_document.h"
#include "shared/navigation/route_locations.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace {

// journalPresentKinds walks this list, so a kind missing here would get no tab and would not count
// towards the two that make the tabs show.
constexpr std::array kKindOrder = {JournalEntryKind::note, JournalEntryKind::bibleStudy, JournalEntryKind::recordAudio,
    JournalEntryKind::uploadAudio, JournalEntryKind::youtube, JournalEntryKind::drawing};

} // namespace

QString journalSearchQuery(const QString &text)
{
    return text.trimmed().toLower();
}

bool _matches(const JournalEntry &entry, const QString &query, std::optional<JournalEntryKind> kind, JournalNoteTextCache *notes)
{
    // The cheap tests come first, and the kind filter applies to locked entries as well.
    if (kind && entry.kind != *kind) {
        return false;
    }
    if (entry.locked) {
        return query.isEmpty();
    }
    if (query.isEmpty()) {
        return true;
    }
    if (entry.title.toLower().contains(query) || entry.label.toLower().contains(query)) {
        return true;
    }
    // The note's projection is the costly part: made only when title and label missed.
    if (!entry.content || entry.content->isEmpty()) {
        return false;
    }
    if (notes) {
        return notes->lowerText(entry).contains(query);
    }
    return plainTextProjection(*entry.content).toLower().contains(query);
}

QList<JournalEntry> journalShownEntries(
    const QList<JournalEntry> &entries, const QString &query, std::optional<JournalEntryKind> kind, JournalNoteTextCache *notes)
{
    QList<JournalEntry> pinned;
    QList<JournalEntry> rest;
    for (const JournalEntry &entry : entries) {
        if (_matches(entry, query, kind, notes)) {
            (entry.pinned ? pinned : rest).append(entry);
        }
    }
    // Collecting two groups in one pass and joining them keeps the order inside each: a, B, c, D
    // with B and D pinned gives B, D, a, c.
    pinned.append(rest);
    return pinned;
}

// The returned reference points into the hash, so use it before the next call of lowerText or
// retain, either of which may move or remove the kept text.
const QString &JournalNoteTextCache::lowerText(const JournalEntry &entry)
{
    static const QString none;
    if (!entry.content || entry.content->isEmpty()) {
        return none;
    }
    // A first request creates an empty record here; its empty content differs from the entry's
    // non-empty one, so the text is made by the same branch that serves an edit.
    Kept &kept = m_kept[entry.id];
    // An edit, a sync or the ingest replaces the content: the kept text goes with it.
    if (kept.content != *entry.content) {
        kept.content = *entry.content;
        kept.lower = plainTextProjection(kept.content).toLower();
    }
    return kept.lower;
}

void JournalNoteTextCache::retain(const QList<JournalEntry> &entries)
{
    if (m_kept.isEmpty()) {
        return;
    }
    // The ids go into a set first, so each kept text costs one lookup instead of a walk through
    // the entries.
    QSet<QString> ids;
    ids.reserve(entries.size());
    for (const JournalEntry &entry : entries) {
        ids.insert(entry.id);
    }
    m_kept.removeIf([&ids](const QHash<QString, Kept>::iterator &it) { return !ids.contains(it.key()); });
}

QList<JournalEntryKind> journalPresentKinds(const QList<JournalEntry> &entries)
{
    QList<JournalEntryKind> kinds;
    for (const JournalEntryKind kind : kKindOrder) {
        if (std::any_of(entries.begin(), entries.end(), [kind](const JournalEntry &entry) { return entry.kind == kind; })) {
            kinds.append(kind);
        }
    }
    return kinds;
}

bool journalShowsKindTabs(const QList<JournalEntry> &entries)
{
    return journalPresentKinds(entries).size() >= 2;
}

std::optional<JournalEntryKind> journalEffectiveKind(std::optional<JournalEntryKind> selected, const QList<JournalEntry> &entries)
{
    if (!selected) {
        return std::nullopt;
    }
    const bool present = std::any_of(entries.begin(), entries.end(), [&](const JournalEntry &entry) { return entry.kind == *selected; });
    return present ? selected : std::nullopt;
}

bool journalShowsSermonsBelowGrid(const QString &query, std::optional<JournalEntryKind> kind)
{
    return query.isEmpty() && !kind;
}

double journalFabBottomDistance(double bottomInset, bool desktopShell)
{
    // With an inset of 34 the distance is 34 + 96 + 12 = 142, and 46 on the desktop shell.
    return bottomInset + (desktopShell ? 0.0 : 96.0) + 12.0;
}

double journalFabRightDistance(double rightInset)
{
    return 16.0 + rightInset;
}

QString journalEntryRoute(const JournalEntry &entry)
{
    // A Bible study whose passage id is absent or empty falls through to the journal route.
    if (entry.kind == JournalEntryKind::bibleStudy && entry.passageId && !entry.passageId->isEmpty()) {
        return diagramLocation(*entry.passageId);
    }
    return QStringLiteral("/journal/") + encodedRouteComponent(entry.id);
}
