#pragma once

#include "models/pericope.h"
#include "models/plate_entry.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// What stands at the head of a prose block before its verses: a section title, an era
// card, a dated section's heading or the artwork of the verse that ended the block before.
struct ProseLeadIn
{
    enum class Kind { title, era, pericope, plates };

    Kind kind = Kind::title;
    QString title;
    BibleEra era;
    Pericope pericope;
    QList<PlateEntry> plates;
    // For plates: the verse's artwork is open.
    bool expanded = false;

    static ProseLeadIn ofTitle(const QString &title);
    static ProseLeadIn ofEra(const BibleEra &era);
    static ProseLeadIn ofPericope(const Pericope &pericope);
    static ProseLeadIn ofPlates(const QList<PlateEntry> &plates, bool expanded);

    bool operator==(const ProseLeadIn &) const = default;
};

// A run of consecutive verses set as one paragraph: indexes [start, end) into the
// chapter's verse list. An empty block (start == end) shows only its lead-in.
struct ProseBlock
{
    int start = 0;
    int end = 0;
    std::optional<ProseLeadIn> lead;

    bool operator==(const ProseBlock &) const = default;
};

// One verse as the plan sees it.
struct ProsePlanVerse
{
    int number = 0;
    // The text without its section title.
    QString text;
    std::optional<QString> title;
    // Cleaned of markup and trimmed, nothing is left (a verse the translation omits).
    bool blank = false;
};

// The artwork of a verse that is open or closing, and whether it is open.
struct ProsePlates
{
    QList<PlateEntry> entries;
    bool expanded = false;
};

// Everything a chapter's plan depends on. Left empty, a source answers "nothing here".
struct ProsePlanInput
{
    QString bookId;
    int chapter = 0;
    QList<ProsePlanVerse> verses;
    // Characters the opening paragraph holds before it may break (beside a drop cap).
    int hold = 0;
    bool dropCap = false;
    std::function<bool(int verse)> isParagraphStart;
    // Pericopes that start in this chapter, by verse number.
    QMap<int, Pericope> pericopes;
    // Keys ("book|chapter|verse") of the pericopes that open an era, each with the id of the
    // era it opens, and the eras by id.
    QHash<QString, int> eraOpenings;
    QHash<int, BibleEra> eras;
    // The verse's open or closing artwork; none when it has none or plate marks are off.
    std::function<std::optional<ProsePlates>(int verse)> plates;
};

// Cuts a chapter into paragraph blocks: at titles, pericopes (with an era card before
// the first pericope of an era), artwork, the sidecar's paragraph starts and, failing
// those, after every 12 verses once a sentence closes. The opening paragraph waits for
// `hold` characters so that it fills the lines beside a drop cap. The last block is always
// closed, even empty, so that artwork after the last verse has its row.
QList<ProseBlock> planProseBlocks(const ProsePlanInput &input);

// The text ends a sentence: ".", "?" or "!" before any closing quotation marks, brackets
// and trailing white space.
bool closesSentence(const QString &text);

// Characters that fill the two lines beside a chapter's drop cap: `width` is the window
// width, `desktop` the desktop shell's 92 % reading column; text size 17 and line height
// 1.55 when the style gives none (pass 0). 0 when nothing fits beside the numeral.
int dropCapOpeningHoldChars(int chapter, double width, bool desktop, double textSize = 0.0, double lineHeight = 0.0);

// "book|chapter|verse", the key of a pericope's start.
QString pericopeStartKey(const Pericope &pericope);
