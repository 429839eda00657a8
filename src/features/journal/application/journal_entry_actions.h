#pragma once

#include "features/journal/domain/journal_entry.h"

#include <QList>
#include <QString>
#include <QStringList>

class Clock;

// The actions a long press on a journal card offers. `lock` locks an unlocked entry and
// unlocks a locked one.
enum class JournalEntryAction { pin, label, lock, share, duplicate, delete_ };

// One row of the actions sheet.
struct JournalEntryActionRow
{
    JournalEntryAction action;
    // The Material icon name.
    QString icon;
    QString text;
    bool destructive = false;

    bool operator==(const JournalEntryActionRow &) const = default;
};

// The sheet's heading: the title, or "Locked entry".
QString journalActionsHeading(const JournalEntry &entry);
// Pin, Label, Lock, Share, Copy, Delete for an unlocked entry; Pin, Unlock, Delete for a
// locked one.
QList<JournalEntryActionRow> journalEntryActionRows(const JournalEntry &entry);

// The copy "Make a copy" adds: a new id and both times now, " (copy)" after the title, the
// same kind, subtitle, passage, link, note, transcript, status, reason, duration and
// label; no timed transcript, references or quiz; neither pinned nor locked.
JournalEntry _duplicate(const JournalEntry &entry, const Clock &clock);

// The label dialog's suggestions: the other entries' distinct non-empty labels in
// code-unit order (capitals first).
QStringList journalLabelSuggestions(const QList<JournalEntry> &entries, const QString &entryId);
// The label field's limit.
inline constexpr int kJournalLabelMaxLength = 24;
// What saving the label field stores: its text trimmed (empty removes the label). Nothing
// else of the entry changes, `updatedAt` included.
JournalEntry journalEntryWithLabel(const JournalEntry &entry, const QString &fieldText);

// The delete dialog's message: Delete "<title>"? This can't be undone.
QString journalDeleteMessage(const JournalEntry &entry);

inline const QString kJournalUnlockReason = QStringLiteral("Unlock this journal entry");
inline const QString kJournalPdfFailedMessage = QStringLiteral("Couldn't build the PDF.");
