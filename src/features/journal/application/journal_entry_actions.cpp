/*
 * The long-press sheet of a journal entry gets its heading, rows and messages here, and the
 * entries its actions produce are built here too. Nothing is saved: _duplicate and
 * journalEntryWithLabel return new values and leave their argument untouched, so storing the
 * result is up to the caller.
 */
#include "features/journal/application/journal_entry_actions.h"

#include <algorithm>

QString journalActionsHeading(const JournalEntry &entry)
{
    return entry.locked ? QStringLiteral("Locked entry") : entry.title;
}

QList<JournalEntryActionRow> journalEntryActionRows(const JournalEntry &entry)
{
    QList<JournalEntryActionRow> rows;
    rows.append({JournalEntryAction::pin, entry.pinned ? QStringLiteral("push_pin") : QStringLiteral("push_pin_outlined"),
        entry.pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin to top")});
    // Both branches use the lock action, so whoever handles it must look at entry.locked to know
    // the direction. The order of appending is the order of the rows.
    if (entry.locked) {
        rows.append({JournalEntryAction::lock, QStringLiteral("lock_open"), QStringLiteral("Unlock")});
    } else {
        rows.append({JournalEntryAction::label, QStringLiteral("label_outline"),
            entry.label.isEmpty() ? QStringLiteral("Add label") : QStringLiteral("Edit label — ") + entry.label});
        rows.append({JournalEntryAction::lock, QStringLiteral("lock_outline"), QStringLiteral("Lock entry")});
        rows.append({JournalEntryAction::share, QStringLiteral("share"), QStringLiteral("Share as PDF")});
        rows.append({JournalEntryAction::duplicate, QStringLiteral("content_copy"), QStringLiteral("Make a copy")});
    }
    rows.append({JournalEntryAction::delete_, QStringLiteral("delete_outline"), QStringLiteral("Delete entry"), true});
    return rows;
}

JournalEntry _duplicate(const JournalEntry &entry, const Clock &clock)
{
    // Fields are copied by name, so those not listed keep their defaults; a field added to
    // JournalEntry reaches copies only if it is added here.
    JournalEntry copy;
    copy.id = JournalEntry::newId(clock);
    copy.kind = entry.kind;
    copy.title = entry.title + QStringLiteral(" (copy)");
    copy.subtitle = entry.subtitle;
    copy.passageId = entry.passageId;
    // The link is copied as it stands, so the copy points to the same recording, file or video as
    // the original.
    copy.sourceUrl = entry.sourceUrl;
    copy.content = entry.content;
    copy.transcript = entry.transcript;
    copy.status = entry.status;
    copy.moderationReason = entry.moderationReason;
    copy.durationMs = entry.durationMs;
    copy.label = entry.label;
    copy.createdAt = JournalTime::now(clock);
    // Taken from createdAt instead of a second clock reading, so the two times are exactly equal.
    copy.updatedAt = copy.createdAt;
    return copy;
}

QStringList journalLabelSuggestions(const QList<JournalEntry> &entries, const QString &entryId)
{
    QStringList labels;
    for (const JournalEntry &entry : entries) {
        // Comparison is case-sensitive, so "Prayer" and "prayer" are both offered. The entry's own
        // label still appears if another entry has it.
        if (entry.id != entryId && !entry.label.isEmpty() && !labels.contains(entry.label)) {
            labels.append(entry.label);
        }
    }
    // QString's operator< compares UTF-16 code units.
    std::sort(labels.begin(), labels.end());
    return labels;
}

JournalEntry journalEntryWithLabel(const JournalEntry &entry, const QString &fieldText)
{
    JournalEntry labelled = entry;
    // Only the ends are trimmed, and a field of blanks becomes the empty label. The length limit
    // is not applied here.
    labelled.label = fieldText.trimmed();
    return labelled;
}

QString journalDeleteMessage(const JournalEntry &entry)
{
    return QStringLiteral("Delete \"") + entry.title + QStringLiteral("\"? This can't be undone.");
}
