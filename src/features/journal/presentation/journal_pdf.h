#pragma once

#include "features/journal/domain/journal_entry.h"
#include "utils/task.h"

#include <QByteArray>
#include <QString>

// An entry as a printable document: US Letter pages (612 × 792 points) with the title, the
// meta line, a rule, the note's paragraphs and, when there is one, the transcript, flowing
// onto as many pages as they need. Set in Noto Sans where fontconfig has it, else in the
// default font; the fonts are embedded.
struct JournalPdfStyle
{
    // The family the document is set in; empty: Noto Sans when installed.
    QString family;
};

// The document's bytes. Throws when the document cannot be written.
Task<QByteArray> buildJournalEntryPdf(JournalEntry entry, JournalPdfStyle style = {});
// The same, at once.
QByteArray journalEntryPdfBytes(const JournalEntry &entry, const JournalPdfStyle &style = {});
