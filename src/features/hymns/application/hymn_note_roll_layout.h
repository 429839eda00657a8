#pragma once

#include "services/hymns/hymn_note_roll.h"
#include "utils/color.h"

#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

// The eleven colours of a note roll frame, from the palette's primary, dark primary and
// background.
struct NoteRollColors
{
    Color backgroundTop;
    Color backgroundBottom;
    Color gridLine;
    Color pitchLabel;
    Color melodyTop;
    Color melodyBottom;
    Color noteInk;
    Color accompaniment;
    Color playheadGold;
    Color accent;
    Color lyricInk;

    static NoteRollColors from(Color primary, Color primaryDark, Color background);

    bool operator==(const NoteRollColors &) const = default;
};

// The arithmetic of the note roll: the hymn's notes scroll left under a playhead that
// stands still, one row per pitch the hymn uses, the melody's syllables in a band below.
namespace NoteRollGeometry {

// A typical melody note is this wide, whatever the tempo.
constexpr double kTypicalNoteWidth = 54;
// The typical length without a melody.
constexpr int kDefaultTypicalNoteMs = 700;
// One row of syllable labels in the band.
constexpr double kLyricRowHeight = 20;

// The median length of the melody's notes (the upper middle for an even count), kept to
// 250 … 2000 ms; 700 ms without a melody.
int typicalNoteMs(const HymnNoteRoll &roll);
// Pixels per millisecond: a typical note is 54 px wide.
double pxPerMs(int typicalNoteMs);
// One beat: 60000 ÷ bpm, else the typical note length.
double beatMs(std::optional<double> bpm, int typicalNoteMs);
// The playhead's time in the pass: the progress clamped to 0 … 1 times the pass length.
double nowMs(double progress, double passMs);
// The syllable band: nothing without syllables, else 20 px a row and 10 to spare.
double lyricBand(bool hasLyrics, int rows);
// The pitch class's name without octave: "Eb" or "D#" as the roll prefers.
QString pitchName(int pitch, bool prefersFlats);
// The melody note the playhead marks: the last melody note started by `nowMs` (scanning
// stops at the first note of any voice that starts later); none before the first.
std::optional<int> markedMelody(const HymnNoteRoll &roll, double nowMs);

// The syllable labels of every stanza placed on their rows once for a roll and scale:
// stanza → note index → place, and the rows the most crowded stanza needs (at least 1).
struct LyricPlan
{
    QMap<int, QMap<int, LyricLabelPlace>> places;
    int rows = 1;
};
// `labelWidth` measures a syllable as the widest style draws it.
LyricPlan lyricPlan(const HymnNoteRoll &roll, double pxPerMs, const std::function<double(const QString &)> &labelWidth);

} // namespace NoteRollGeometry

// Where one frame of the roll puts things. Made for every frame.
struct NoteRollLayout
{
    QRectF plot;
    double rowHeight = 0;
    double rowsTop = 0;
    double playheadX = 0;
    int rowCount = 0;
    double nowMs = 0;
    double pxPerMs = 0;
    QList<int> pitches; // ascending, the row of index 0 at the bottom

    // The plot of a frame of `size` with a syllable band of `band`: none (background only)
    // when the plot is 40 px wide or less, 20 px tall or less, or the roll has no pitches.
    static std::optional<NoteRollLayout> make(const HymnNoteRoll &roll, double width, double height, double band, double nowMs, double pxPerMs);

    // The index of `pitch` among the pitches (0 when it is not one of them).
    int rowOf(int pitch) const;
    // The top of a pitch's row: the highest pitch is the top row.
    double rowTop(int pitch) const;
    // The bottom line under the lowest row.
    double rowsBottom() const { return rowsTop + rowCount * rowHeight; }
    // x of a time in the pass.
    double xOf(double timeMs) const { return playheadX + (timeMs - nowMs) * pxPerMs; }
    // Pitch names stand beside every row, or every other one (the even indices) when
    // rows are under 9 px.
    bool namesRow(int index) const { return rowHeight >= 9 || index % 2 == 0; }
    double pitchLabelSize() const;
    // The pass times of the beat lines inside the plot, from the first one left of it.
    QList<double> beatTimes(double beatMs) const;
};

// One note's tile in a frame, or none when it lies beyond the plot's ends (4 px margin).
struct NoteRollTile
{
    QRectF rect;
    bool melody = false;
    bool sounding = false;
    bool past = false;
};
std::optional<NoteRollTile> noteRollTile(const RollNote &note, const NoteRollLayout &layout);
