#pragma once

#include "features/journal/domain/journal_entry.h"

#include <QList>
#include <QString>

#include <optional>

// What the journal grid and one entry card show, decided without painting.

// The grid's column count for `width` logical pixels: width / 372 rounded up, kept
// between 2 and 8.
int journalMasonryColumns(double width);

// The entries of each column: entry i goes to column i mod `columns`.
QList<QList<JournalEntry>> journalMasonryFill(const QList<JournalEntry> &entries, int columns);
// The same as indexes into `count` entries, for a grid that keeps its cards.
QList<QList<int>> journalMasonryFillIndexes(int count, int columns);

// The card's note preview: the note's plain text without a first line that repeats the
// title (a trailing "…" of the title left out), trimmed, at most 280 UTF-16 units with no
// ellipsis. Empty without content.
QString _preview(const JournalEntry &entry);

// "Mar 7, 2025": the card's and the PDF's date of a moment.
QString journalCardDate(const JournalTime &time);

// The processing line a card shows instead of the preview: "Summarizing…", "Not added —
// off-topic or unavailable", "Failed — tap to retry"; none for a ready entry.
std::optional<QString> journalCardStatusLine(JournalIngestStatus status);
// Whether that line is drawn in the primary colour (a rejection or a failure).
bool journalCardStatusIsAlert(JournalIngestStatus status);

// The card's picture: a drawing's own file, a video's thumbnail built from its id; none
// for other kinds, an empty link, or a video link without id.
std::optional<QString> journalCardThumbnailUrl(const JournalEntry &entry);

// Whether a card's picture location is read from the network (http or https).
bool journalThumbnailIsRemote(const QString &location);

// Whether a drawing's picture may be read from `path`: only a regular file inside this
// device's "journal_drawings" folder under `documents`, symbolic links resolved. A synced
// row could name any path, and a card must never read a device, a pipe or another file.
bool isReadableJournalDrawingPath(const QString &path, const QString &documents);
