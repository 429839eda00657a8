// The texts of an entry's PDF: the file name, the meta line and the paragraphs.

#include "features/journal/application/journal_pdf_text.h"

#include <gtest/gtest.h>

// Feeds titles, labels and transcripts to the PDF text functions and compares the strings they
// return. Each title gets a fresh entry, while the meta line and transcript checks share one entry
// that is changed between calls.
TEST(JournalPdfText, FileNamesMetaLineAndParagraphs)
{
    // Letters are lowered, other runs become one hyphen, and an empty result falls back to a fixed
    // name. The cut to 40 characters comes last: 39 letters plus "-b" make 41, so the hyphen is
    // left at the end.
    const std::pair<QString, QString> names[] = {
        {QStringLiteral("Sunday Sermon: Psalm 23!"), QStringLiteral("sunday-sermon-psalm-23.pdf")},
        {QStringLiteral("?!…"), QStringLiteral("journal-entry.pdf")},
        {QString(), QStringLiteral("journal-entry.pdf")},
        {QString(60, QLatin1Char('A')), QString(40, QLatin1Char('a')) + QStringLiteral(".pdf")},
        {QStringLiteral("Café notes"), QStringLiteral("caf-notes.pdf")},
        {QString(39, QLatin1Char('a')) + QStringLiteral(" b"), QString(39, QLatin1Char('a')) + QStringLiteral("-.pdf")},
    };
    for (const auto &[title, file] : names) {
        JournalEntry entry;
        entry.title = title;
        EXPECT_EQ(journalPdfFilename(entry), file) << qPrintable(title);
    }

    JournalEntry entry;
    entry.kind = JournalEntryKind::youtube;
    // The moment is built from local time and read back as local time, so the date holds in any
    // time zone.
    entry.updatedAt = JournalTime::localAt(QDateTime(QDate(2025, 3, 7), QTime(8, 0)).toMSecsSinceEpoch() * 1000);
    EXPECT_EQ(journalPdfMetaLine(entry), QStringLiteral("Video · Mar 7, 2025"));
    entry.label = QStringLiteral("Advent");
    EXPECT_EQ(journalPdfMetaLine(entry), QStringLiteral("Video · Advent · Mar 7, 2025"));

    // A blank line, even one with spaces or a tab, separates paragraphs; a single newline stays
    // inside its paragraph.
    EXPECT_EQ(_paragraphs(QStringLiteral(" One\nstill one \n  \t\nTwo\n\n\n\nThree ")), (QStringList{"One\nstill one", "Two", "Three"}));
    entry.transcript = QStringLiteral("   \n  ");
    EXPECT_TRUE(journalPdfTranscriptParagraphs(entry).isEmpty());
    entry.transcript.reset();
    EXPECT_TRUE(journalPdfTranscriptParagraphs(entry).isEmpty());
}
