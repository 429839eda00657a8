// The entry actions' rules: the sheet's rows for each state, the copy, the label's
// suggestions and saving, and the delete dialog's message.

#include "features/journal/application/journal_entry_actions.h"

#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules behind an entry's action sheet as plain functions from entries to rows, texts
// and changed entries, without a sheet or a store. Rows are flattened to their texts, with an
// exclamation mark after destructive ones, so one list comparison covers order, wording and that
// flag. Time comes from a FakeClock that moves only when told to, which makes the ids and dates of
// a copy predictable.
QStringList texts(const QList<JournalEntryActionRow> &rows)
{
    QStringList out;
    for (const JournalEntryActionRow &row : rows) {
        out.append(row.text + (row.destructive ? QStringLiteral(" !") : QString()));
    }
    return out;
}

// An empty label stands for an entry without one; it must not turn up among the suggestions.
JournalEntry labelled(const QString &id, const QString &label)
{
    JournalEntry e;
    e.id = id;
    e.title = QStringLiteral("Entry");
    e.label = label;
    return e;
}

} // namespace

TEST(JournalEntryActions, TheSheetsRowsForEachState)
{
    JournalEntry entry = labelled("a", QString());
    entry.title = QStringLiteral("Sermon");
    EXPECT_EQ(journalActionsHeading(entry), QStringLiteral("Sermon"));
    EXPECT_EQ(texts(journalEntryActionRows(entry)),
        (QStringList{"Pin to top", "Add label", "Lock entry", "Share as PDF", "Make a copy", "Delete entry !"}));

    // Pinning changes the first row's text, and a label that is set is shown in its own row.
    entry.pinned = true;
    entry.label = QStringLiteral("Series A");
    const auto pinned = journalEntryActionRows(entry);
    EXPECT_EQ(pinned.first().text, QStringLiteral("Unpin"));
    EXPECT_EQ(pinned.first().icon, QStringLiteral("push_pin"));
    EXPECT_EQ(pinned.at(1).text, QStringLiteral("Edit label — Series A"));

    // Locking hides the title in the heading and takes away the label, share and copy rows. Unpin,
    // unlock and delete remain.
    entry.locked = true;
    EXPECT_EQ(journalActionsHeading(entry), QStringLiteral("Locked entry"));
    const auto locked = journalEntryActionRows(entry);
    EXPECT_EQ(texts(locked), (QStringList{"Unpin", "Unlock", "Delete entry !"}));
    // Unlock carries the same action as Lock entry; only the row's text differs with the state.
    EXPECT_EQ(locked.at(1).action, JournalEntryAction::lock);
}

TEST(JournalEntryActions, ACopyIsNewUnpinnedUnlockedAndWithoutQuizOrReferences)
{
    FakeClock clock;
    JournalEntry source = labelled("journal-1", QStringLiteral("Series"));
    source.kind = JournalEntryKind::youtube;
    source.title = QStringLiteral("Sermon");
    source.sourceUrl = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
    source.content = QStringLiteral("note");
    source.transcript = QStringLiteral("words");
    source.timedTranscript = QStringLiteral("[0:00] words");
    source.references = QStringLiteral("{}");
    source.quiz = QStringLiteral("{}");
    source.pinned = true;
    source.locked = true;
    source.durationMs = 5000;
    // Far from the clock's time, so a date carried over from the source would show.
    source.updatedAt = JournalTime::localAt(1);

    const JournalEntry copy = _duplicate(source, clock);
    EXPECT_EQ(copy.title, QStringLiteral("Sermon (copy)"));
    // Works only because the clock stands still: the same time gives the same id here as inside
    // _duplicate.
    EXPECT_EQ(copy.id, JournalEntry::newId(clock));
    EXPECT_EQ(copy.updatedAt, JournalTime::now(clock));
    EXPECT_EQ(copy.createdAt, copy.updatedAt);
    EXPECT_EQ(copy.kind, source.kind);
    EXPECT_EQ(copy.sourceUrl, source.sourceUrl);
    EXPECT_EQ(copy.content, source.content);
    EXPECT_EQ(copy.transcript, source.transcript);
    EXPECT_EQ(copy.durationMs, source.durationMs);
    EXPECT_EQ(copy.label, source.label);
    // The plain transcript is kept, but its timed form is dropped with the references and the
    // quiz.
    EXPECT_FALSE(copy.timedTranscript || copy.references || copy.quiz);
    EXPECT_FALSE(copy.pinned || copy.locked);
    clock.advance(std::chrono::milliseconds(5));
    // The suffix is added without looking for an earlier one.
    EXPECT_EQ(_duplicate(copy, clock).title, QStringLiteral("Sermon (copy) (copy)"));
}

TEST(JournalEntryActions, LabelSuggestionsSavingAndTheDeleteMessage)
{
    const QList<JournalEntry> entries = {labelled("a", "series"), labelled("b", "Series"), labelled("c", "series"),
        labelled("d", QString()), labelled("e", "Advent"), labelled("f", "Only mine")};
    // Each label once, capitals first; the edited entry's own label only when no other has it.
    EXPECT_EQ(journalLabelSuggestions(entries, "f"), (QStringList{"Advent", "Series", "series"}));
    // Entry a is being edited, yet series stays because c has it too. Above, Only mine was left
    // out, as f alone has it. Labels that differ in case count as two.
    EXPECT_EQ(journalLabelSuggestions(entries, "a"), (QStringList{"Advent", "Only mine", "Series", "series"}));

    JournalEntry entry = labelled("a", "old");
    entry.updatedAt = JournalTime::localAt(42);
    const JournalEntry saved = journalEntryWithLabel(entry, QStringLiteral("  New  "));
    EXPECT_EQ(saved.label, QStringLiteral("New"));
    // Changing the label leaves the date alone, so it doesn't count as an edit of the entry.
    EXPECT_EQ(saved.updatedAt, entry.updatedAt);
    // Blanks alone clear the label.
    EXPECT_EQ(journalEntryWithLabel(entry, QStringLiteral("   ")).label, QString());

    entry.title = QStringLiteral("Psalm 23");
    EXPECT_EQ(journalDeleteMessage(entry), QStringLiteral("Delete \"Psalm 23\"? This can't be undone."));
}
