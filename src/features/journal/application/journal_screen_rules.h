#pragma once

#include "features/journal/domain/journal_entry.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What the journal page shows of the store's entries: the search and kind filter, the
// pinned-first order, the kind tabs and where the new-entry button sits. Plain rules, so
// the page only lays out what they answer.

// The search text as matched: trimmed and lower-cased.
QString journalSearchQuery(const QString &text);

// Whether `entry` is listed for `query` (already made by journalSearchQuery) under the
// selected kind (none: every kind). A locked entry matches only an empty query; otherwise
// the title, then the label, then the note's plain text are tested for the query as a
// lower-case substring, the note only when title and label missed.
// With `notes`, a note's plain text is made once and kept for the next keystrokes.
class JournalNoteTextCache;
bool _matches(const JournalEntry &entry, const QString &query, std::optional<JournalEntryKind> kind, JournalNoteTextCache *notes = nullptr);

// The matches of `entries` (the store's order), the pinned ones first; each group keeps
// the store's order, so equal times never reshuffle.
QList<JournalEntry> journalShownEntries(
    const QList<JournalEntry> &entries, const QString &query, std::optional<JournalEntryKind> kind, JournalNoteTextCache *notes = nullptr);

// The lower-case plain text of each entry's note, kept between keystrokes so that a search
// parses a note only the first time title and label miss it, and again only when the
// note's content changed.
class JournalNoteTextCache
{
public:
    // The note's plain text in lower case; empty without content.
    const QString &lowerText(const JournalEntry &entry);
    // Forgets the entries no longer in `entries` (deleted, or gone with a sync).
    void retain(const QList<JournalEntry> &entries);
    qsizetype size() const { return m_kept.size(); }

private:
    struct Kept
    {
        QString content;
        QString lower;
    };
    QHash<QString, Kept> m_kept;
};

// The kinds of all entries, in the kinds' declaration order.
QList<JournalEntryKind> journalPresentKinds(const QList<JournalEntry> &entries);
// The tabs show only when two kinds or more are present.
bool journalShowsKindTabs(const QList<JournalEntry> &entries);

// The selected kind, or none when no entry of it is left (its last entry went).
std::optional<JournalEntryKind> journalEffectiveKind(std::optional<JournalEntryKind> selected, const QList<JournalEntry> &entries);

// The suggested sermons close the grid only with no query and no kind.
bool journalShowsSermonsBelowGrid(const QString &query, std::optional<JournalEntryKind> kind);

// The new-entry button's distance from the window's bottom: the system's inset + 96 (the
// bottom bar, none on the desktop layout) + 12.
double journalFabBottomDistance(double bottomInset, bool desktopShell);
// Its distance from the right edge.
double journalFabRightDistance(double rightInset);

// Where a tap on the entry leads: "/diagram/<passage>" for a Bible study with a passage,
// else "/journal/<id>"; the id is one percent-encoded segment.
QString journalEntryRoute(const JournalEntry &entry);

inline const QString kJournalNoMatchMessage = QStringLiteral("No entries match your search.");
