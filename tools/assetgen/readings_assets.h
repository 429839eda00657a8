#pragma once

#include "oshb_text.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

// The readings assets of the Old Testament from the Open Scriptures Hebrew Bible: one
// variation unit per Ketiv/Qere note, and the Hebrew editions' verse numbers.
namespace ReadingsAssets {

struct BookOutput
{
    // "assets/readings/<book>.json"; empty when the book has no unit.
    QByteArray json;
    int units = 0;
    // The notes that could not be made a unit, one line each.
    QStringList leftOut;
};

// A unit per Ketiv/Qere note, at the KJV verse where the tagged text puts the word the note
// follows (a note before a verse's first word takes that word's place), in note order:
// the Qere as base ("Qere"), the Ketiv as its one alternative ("Ketiv"). A word read but
// not written has the alternative "–"; a word written but not read the base "–" and the
// alternative "+" and the word. The file is read back through the app's parser; one that
// does not come back equal stops the run.
BookOutput bookReadings(const OshbBook &book, const KjvLayout &layout);

struct VersificationOutput
{
    // "assets/readings/versification.json".
    QByteArray json;
    int entries = 0;
    QStringList notes;
};

// Every KJV verse the codex numbers otherwise -> [codex chapter, codex verse], by book in
// canon order and by verse. The map's lines are inverted: of several codex verses standing
// for one KJV verse the last (the verse's own words after a psalm title) wins; a line whose
// KJV side is only a part adds nothing; a line whose codex side is a part maps a whole KJV
// verse to that codex verse. A line naming a KJV verse the tagged text does not have
// ("<book>:<chapter>:<verse>" in `kjvVerses`) is left out with a note.
VersificationOutput versification(const QList<VerseMapLine> &lines, const QSet<QString> &kjvVerses);

} // namespace ReadingsAssets
