#pragma once

#include "models/bible_models.h"

#include <QString>

// Printing references and download sizes for lists, cards and exports.

// The passage's book as stored (a display name), chapter and verses: "John 3:16",
// "John 3:16-18".
QString formatReference(const BiblePassage &passage);
// The same with the book abbreviated where it has an abbreviation: "Gen 1:1-3",
// "John 3:16".
QString formatReferenceShort(const BiblePassage &passage);

// The abbreviation of an English book name as displayed ("1 Samuel" gives "1 Sam"), or
// the name unchanged when it has none ("John", "Song of Solomon").
QString abbreviateBookName(const QString &name);

// A reference label with its book part abbreviated: "1 Samuel 17:45" gives
// "1 Sam 17:45". The book part is everything before the last blank, so a label without
// a blank ("Genesis") comes back trimmed and otherwise unchanged.
QString abbreviateReferenceLabel(const QString &label);

// A size in units of 1024: "512 B", "1.5 KB", "3.2 MB", "1.0 GB".
QString formatByteSize(qint64 bytes);
// A download's size in units of 1024 as the pickers and the library print it: megabytes
// whole, kilobytes and gigabytes with one decimal ("1023 B", "1.0 KB", "1024 MB", "1.5 GB").
QString formatDownloadSize(qint64 bytes);
