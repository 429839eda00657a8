#pragma once

#include "features/journal/domain/journal_entry.h"

#include <QString>
#include <QStringList>

// The texts of an entry's PDF, made without painting: its file name, the meta line and the
// paragraphs of the body and the transcript.

// The title lower-cased, every run of characters other than a–z and 0–9 one "-", without
// "-" at either end, at most 40 characters, ".pdf" appended; "journal-entry.pdf" when
// nothing is left.
QString journalPdfFilename(const JournalEntry &entry);

// The kind's label, the label when not empty, and the date of `updatedAt`, joined by " · ".
QString journalPdfMetaLine(const JournalEntry &entry);

// The text's paragraphs: split at blank lines (which may hold blanks), each trimmed, the
// empty ones left out.
QStringList _paragraphs(const QString &text);

// The body paragraphs (the note's plain text) and the transcript's (trimmed; empty when
// none, and then the PDF has no "Transcript" section).
QStringList journalPdfBodyParagraphs(const JournalEntry &entry);
QStringList journalPdfTranscriptParagraphs(const JournalEntry &entry);
