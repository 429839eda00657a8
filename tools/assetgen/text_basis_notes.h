#pragma once

#include "word_study_source.h"

#include "utils/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The BSB's notes on the text its Old Testament follows, from the footnotes of its USFM
// books ("\f + \fr 4:8 \ft SP, LXX, Syriac, and Vulgate; Hebrew Then Cain spoke ...\f*"):
//  - "<witnesses>; Hebrew ..." or "<witnesses>; MT ..." departs from the Masoretic Text:
//    `follows` the witnesses, `mt` the rest; "lacks" or "does not include" there sets
//    `mtLacks`. A first part that is itself a rendering or gloss ("Or ...", "That is ...",
//    "Literally ...", "Cited in ...") is no witness.
//  - "Hebrew; ..." or "MT; ..." notes a variant reading.
//  - Every other footnote is no text-basis note.
// `english` is the word the footnote mark follows, `strong` the number the BSB's Strong's
// alignment gives that word in the verse when every occurrence there carries the same one.
namespace TextBasisNotes {

struct Note
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    bool departs = false;
    QString note;
    QString english; // empty for none
    QString strong; // empty for none
    QString follows; // empty for none
    QString mt; // empty for none
    bool mtLacks = false;
};

// The text-basis notes of one USFM book file, in file order; none for a New Testament book.
QList<Note> fromUsfmBook(const QByteArray &usfm);

// Sets each note's `strong` from the BSB's tagged words ("<book id>:<chapter>:<verse>").
void attachStrongs(QList<Note> &notes, const QHash<QString, QList<TaggedWord>> &bsbWords);

// "assets/readings/bsb_text_basis.json": {"books": {book: {chapter: {verse: [note]}}}},
// books in canon order, chapters and verses in numeric order, every key of a note written.
Json toJson(const QList<Note> &notes);

} // namespace TextBasisNotes
