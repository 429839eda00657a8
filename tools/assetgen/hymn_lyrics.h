#pragma once

#include "abc_tune.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The words of a hymn as its ABC file underlays them: each w: line's syllables on the
// notes they are sung on (abcm2ps's alignment: "-" ends a syllable inside a word, "_" holds
// it over one more note, "*" leaves a note without one, "|" goes on to the next bar, "~"
// and "\-" keep a space or a hyphen inside one syllable), each line given to its stanza,
// and the catalogue's lyrics text made from them.
namespace HymnLyrics {

struct Syllable
{
    int note = 0; // index into the voice's notes
    QString text; // as engraved on that note
    bool hyphenAfter = false; // the word goes on in the next syllable
    bool literalHyphenEnd = false; // ends in a hyphen of its own ("\\-")
    QString sung() const { return hyphenAfter ? text + QLatin1Char('-') : text; }
};

struct Row
{
    int line = 0; // the melody's music line
    int index = 0; // among the w: lines of that music line
    int sourceRow = 0;
    std::optional<int> stanza; // none for a refrain
    bool numbered = false; // the line carries its stanza number
    QString numberPrefix; // "1. " when the line begins with its stanza number
    QString firstText; // the first syllable as engraved ("1. A", "saved")
    int firstNote = -1;
    QList<Syllable> syllables;
    QString words; // the syllables joined back into words
};

// The melody's w: lines in source order.
QList<Row> underlay(const AbcMusic::Voice &melody);

// The highest stanza number of the w: and W: lines (0 when none is numbered).
int highestStanza(const AbcMusic::Tune &tune, const QList<Row> &rows);

struct Text
{
    QString lyrics; // stanzas separated by blank lines, one line of verse a line
    QString firstLine;
    int numberedStanzas = 0;
    QStringList notes; // what could not be written as the stanza rules read it
};

// The catalogue's text: the underlaid stanzas (one line per music line), an unnumbered
// refrain once as a block starting "Refrain:", then the extra stanzas ("6.The earth
// shall ... / The sun ..."). `meter` gives the first line's syllables ("8 6 8 6", "L.M.").
Text lyricsText(const QList<Row> &rows, const QStringList &extraStanzas, const QString &meter);

} // namespace HymnLyrics
