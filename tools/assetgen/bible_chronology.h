#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class AssetWriter;

// The chronology's four assets from the dated event passages of the shared data
// (bible_events/event_passages.tsv: Theographic Bible Metadata, CC BY-SA 4.0, one row per
// unbroken run of verses of an event in one book):
// "assets/chronology/pericopes.json", "eras.json", "harmony.json" and "figures.json".
//
// Years: the table's `iso_year` is astronomical (0 is 1 BC, −4003 is 4004 BC); the app's
// years are BC-positive with AD years negative, so a passage's `low` is 1 − `iso_year` before
// Christ and −`iso_year` after (AD 33 is −33). A duration of n years (`40Y`; a fraction such
// as `2.5Y` counts as the whole years it reaches into) gives `high`, the year of
// `iso_year` + n − 1, when n is above 1; days, weeks and months stay within the one year.
//
// The passages:
// - One per distinct span (book, start, end). Where the runs of several events share a span,
//   the event of the shortest duration keeps it (the birth rather than the lifetime that
//   names it in the same verse, the reign rather than the kingdom), the first in the
//   table on a tie.
// - "title" the event's title, "confidence" "approximate", "era" the age whose years hold
//   `low`; "am" (years from creation, 4004 BC as year 1, so 4005 − the year) for the
//   passages of the first two ages, which the table dates before the birth of Abraham.
// - Books in canonical order; within a book by end and, for one end, the later start first,
//   so that a passage comes after every passage it encloses and the first passage of the
//   book that covers a verse is the innermost one ("Creation of Adam and Eve" before
//   "Lifetime of Adam", a healing before the tour of Galilee around it).
//
// The eras: the table has none, so these are the six ages of the world as Augustine (City
// of God XXII.30) and Bede (On the Reckoning of Time) divide biblical history. Each age
// opens in the year of the event named in kAges (the first at the earliest passage) and
// ends the year before the next opens; the last ends with the latest year of any passage.
// On the staged table:
//
//     id  name                     short        from     to   textShare
//      1  Adam to the Flood        First Age    4004   2349         183
//      2  The Flood to Abraham     Second Age   2348   1998         142
//      3  Abraham to David         Third Age    1997   1056        3615
//      4  David to the Exile       Fourth Age   1055    599        5778
//      5  The Exile to Christ      Fifth Age     598      5        1703
//      6  Christ and the Apostles  Sixth Age       4    -62        2708
//
// "textShare" the verses of the age's passages (their `verse_count` summed, at least 1),
// "reach" 15, "reading" one sentence naming the books its passages come from ("Told in
// Genesis, 1 Chronicles, Luke and Hebrews."; three or more books in a row of one
// testament as "Numbers–Judges"), "world" empty: no open table of the wider world's events
// is at hand.
//
// The harmony: for every event with runs in two or more gospels, one entry per gospel run
// (its key that run's span, which is a passage's span), "also" the event's runs in the other
// gospels. Two events whose runs share a span give one entry with the parallels of both.
//
// The figures: every "Reign of …" event whose `part_of` names "Southern Kingdom (Judah)" or
// "Northern Kingdom (Israel)" in the lane "judah" or "israel", and every "Prophecies of …"
// event whose first year falls within the reigns' span (the prophets of the divided
// kingdom) in "prophets"; "name" the title after "Reign of " or "Prophecies of ", "from"
// its `low` and "to" its `high` (its `low` for a shorter reign), in table order.
//
// A row with the wrong number of fields, an event id or year that is no integer, a start
// date whose year is not `iso_year`, a duration that is no count of D, W, M or Y, a book
// that is not one of the 66, a chapter or verse that is no positive integer, an end before
// its start or a verse count that does not fit the span stops the run naming the line;
// so does an age whose opening event the table lacks, and files that do not read back
// through the app's indexes as written.
namespace BibleChronology {

inline const QString kCredit = QStringLiteral("Theographic Bible Metadata (github.com/robertrouse/theographic-bible-metadata), CC BY-SA 4.0");
// The first year counted from creation.
inline constexpr int kCreationYear = 4004;

struct Age
{
    int id;
    const char *name;
    const char *shortName;
    // The event whose year opens the age; none for the first, which opens with the record.
    const char *opening;
};

inline constexpr Age kAges[] = {
    {1, "Adam to the Flood", "First Age", nullptr},
    {2, "The Flood to Abraham", "Second Age", "The Great Flood"},
    {3, "Abraham to David", "Third Age", "Birth of Abraham"},
    {4, "David to the Exile", "Fourth Age", "Reign of David"},
    // The carrying away of Jeconiah to Babylon.
    {5, "The Exile to Christ", "Fifth Age", "Reign of Jeconiah"},
    {6, "Christ and the Apostles", "Sixth Age", "Birth of Jesus"},
};

// One era as written, for the manifest and the build's own report.
struct EraRow
{
    int id = 0;
    QString name;
    QString shortName;
    int from = 0;
    int to = 0;
    int textShare = 0;
    int passages = 0;
};

struct Output
{
    QByteArray eras;
    QByteArray pericopes;
    QByteArray harmony;
    QByteArray figures;
    QList<EraRow> eraRows;
    int rows = 0;
    int events = 0;
    int passages = 0;
    int books = 0;
    int sharedSpans = 0; // runs whose span another event's run kept
    int counted = 0;     // passages with years from creation
    int harmonyEvents = 0;
    int harmonyEntries = 0;
    int figureCount = 0;
};

// Builds the four files and reads them back through the app's `ChronologyIndex`,
// `HarmonyIndex` and `FigureIndex`; throws std::runtime_error naming the line of a bad
// row, or what did not come back as written. `path` names the table in errors.
Output build(const QByteArray &passagesTsv, const QString &path);

// The files the app reads as "no chronology": valid, with no era, passage, entry or figure.
Output empty();

// The converted table, ready to write: made before the run writes its first file, so that
// a bad row leaves the earlier output as it was.
struct Prepared
{
    QString table; // the table's path
    bool present = false;
    QByteArray bytes;
    Output out;
    qint64 milliseconds = 0;
};

// Reads and converts <data>/bible_events/event_passages.tsv, or gives the empty files
// without it; throws naming the line of a bad row.
Prepared prepare(const QString &dataFolder);

// Writes the four files and the manifest section "chronology"; without the table the empty
// files, and the manifest says so. Answers the skipped lines.
QStringList write(const Prepared &prepared, AssetWriter &writer, const std::function<void(const QString &)> &print);

} // namespace BibleChronology
