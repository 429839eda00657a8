/*
 * Turns a hymn's notes into colours, sizes and positions for a roll that scrolls under a fixed
 * playhead. The median melody note sets the scale in pixels per millisecond, and that one scale
 * should serve both lyricPlan and NoteRollLayout::make, or syllables drift away from their notes.
 * The plan's row count gives the band height, which make subtracts from the plot. noteRollTile and
 * beatTimes then read the finished layout and map time through xOf, so tiles and beat lines move
 * together. No state is kept between calls.
 */
#include "features/hymns/application/hymn_note_roll_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

NoteRollColors NoteRollColors::from(Color primary, Color primaryDark, Color background)
{
    const Color white = Color::rgb(0xFFFFFF);
    const Color black = Color::rgb(0x000000);
    const Color base = lerpColor(primaryDark, background, 0.25);
    NoteRollColors colors;
    // Alpha 0xD1 is 209 of 255, about 82 % black, and 0xE6 is 230, about 90 %, so the bottom is
    // the darker end for any palette.
    colors.backgroundTop = compositeOver(black.withAlpha(0xD1), base);
    colors.backgroundBottom = compositeOver(black.withAlpha(0xE6), base);
    colors.gridLine = white.withOpacity(0.1);
    colors.pitchLabel = white.withOpacity(0.55);
    colors.melodyTop = lerpColor(white, primary, 0.06);
    // Built from melodyTop, which must therefore be set first.
    colors.melodyBottom = lerpColor(colors.melodyTop, Color::rgb(0x8A8172), 0.42);
    colors.noteInk = Color::rgb(0x2A2622);
    colors.accompaniment = lerpColor(primary, white, 0.35).withOpacity(0.42);
    colors.playheadGold = Color::rgb(0xF0C24D);
    colors.accent = primary;
    colors.lyricInk = white.withOpacity(0.86);
    return colors;
}

namespace NoteRollGeometry {

int typicalNoteMs(const HymnNoteRoll &roll)
{
    std::vector<int> lengths;
    for (const RollNote &note : roll.notes()) {
        if (note.voice == 0) {
            lengths.push_back(note.endMs - note.startMs);
        }
    }
    if (lengths.empty()) {
        return kDefaultTypicalNoteMs;
    }
    // Sorting is needed for the median: lengths 300, 400, 600 and 900 give index 4 / 2 = 2, so
    // 600. The lower bound of 250 also keeps the divisor in pxPerMs above zero.
    std::sort(lengths.begin(), lengths.end());
    return std::clamp(lengths.at(lengths.size() / 2), 250, 2000);
}

double pxPerMs(int typicalNoteMs)
{
    // At 700 ms this is about 0.077 px per ms. The argument must not be zero.
    return kTypicalNoteWidth / typicalNoteMs;
}

double beatMs(std::optional<double> bpm, int typicalNoteMs)
{
    // A missing, zero or negative tempo takes the fallback; 120 bpm gives 500 ms.
    return bpm && *bpm > 0 ? 60000.0 / *bpm : double(typicalNoteMs);
}

double nowMs(double progress, double passMs)
{
    return std::clamp(progress, 0.0, 1.0) * passMs;
}

double lyricBand(bool hasLyrics, int rows)
{
    return hasLyrics ? rows * kLyricRowHeight + 10 : 0;
}

QString pitchName(int pitch, bool prefersFlats)
{
    static const char *const flats[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
    static const char *const sharps[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // The remainder of a negative number is negative in C++, so 12 is added before the second
    // remainder: -1 becomes 11, a B, and 63 becomes 3, an Eb or D#.
    const int pitchClass = ((pitch % 12) + 12) % 12;
    return QString::fromLatin1(prefersFlats ? flats[pitchClass] : sharps[pitchClass]);
}

std::optional<int> markedMelody(const HymnNoteRoll &roll, double nowMs)
{
    std::optional<int> marked;
    const QList<RollNote> &notes = roll.notes();
    for (int i = 0; i < notes.size(); ++i) {
        // Stopping here relies on the notes being in order of start time. The result is an index
        // into all of the roll's notes, not into the melody alone.
        if (notes.at(i).startMs > nowMs) {
            break;
        }
        if (notes.at(i).voice == 0) {
            marked = i;
        }
    }
    return marked;
}

LyricPlan lyricPlan(const HymnNoteRoll &roll, double pxPerMs, const std::function<double(const QString &)> &labelWidth)
{
    LyricPlan plan;
    int rows = 1;
    for (int stanza = 1; stanza <= roll.syllables().size(); ++stanza) {
        // The map keeps note indices ascending.
        const QMap<int, QString> syllables = roll.syllablesFor(stanza);
        // Three parallel lists: entry i of each belongs to the same syllable, and indices leads
        // from a place back to its note.
        QList<int> indices;
        QList<double> xs;
        QList<double> widths;
        for (auto it = syllables.constBegin(); it != syllables.constEnd(); ++it) {
            indices.append(it.key());
            // Measured from the start of the pass, not from the playhead, so the places stay valid
            // while the roll scrolls.
            xs.append(roll.notes().at(it.key()).startMs * pxPerMs);
            widths.append(labelWidth(it.value()));
        }
        const QList<LyricLabelPlace> places = placeLyricLabels(xs, widths);
        QMap<int, LyricLabelPlace> byNote;
        for (int i = 0; i < places.size(); ++i) {
            byNote.insert(indices.at(i), places.at(i));
            // Rows count from 0, so a label on row 1 means two rows are needed.
            rows = std::max(rows, places.at(i).row + 1);
        }
        plan.places.insert(stanza, byNote);
    }
    plan.rows = rows;
    return plan;
}

} // namespace NoteRollGeometry

std::optional<NoteRollLayout> NoteRollLayout::make(
    const HymnNoteRoll &roll, double width, double height, double band, double nowMs, double pxPerMs)
{
    // A frame of 400 × 300 with a band of 30 gives a plot of 362 × 254 at (30, 8), leaving 8 px
    // free at the right.
    const QRectF plot(30, 8, width - 8 - 30, height - band - 8 - 8);
    if (plot.width() <= 40 || plot.height() <= 20 || roll.pitches().isEmpty()) {
        return std::nullopt;
    }
    NoteRollLayout layout;
    layout.plot = plot;
    layout.pitches = roll.pitches();
    layout.rowCount = int(layout.pitches.size());
    // The check for empty pitches above keeps this division valid. Five pitches in 254 px would
    // get 50.8 each, are held to 26, and the 130 px block is centred: (254 - 130) / 2 + 8 puts
    // rowsTop at 70.
    layout.rowHeight = std::clamp(plot.height() / layout.rowCount, 6.0, 26.0);
    layout.rowsTop = (plot.height() - layout.rowCount * layout.rowHeight) / 2 + 8;
    layout.playheadX = 30 + 0.3 * plot.width();
    layout.nowMs = nowMs;
    layout.pxPerMs = pxPerMs;
    return layout;
}

int NoteRollLayout::rowOf(int pitch) const
{
    // The binary search needs ascending pitches. It stops at the first pitch not below the one
    // sought, hence the equality test.
    const auto found = std::lower_bound(pitches.cbegin(), pitches.cend(), pitch);
    return found != pitches.cend() && *found == pitch ? int(found - pitches.cbegin()) : 0;
}

double NoteRollLayout::rowTop(int pitch) const
{
    // Turns the index upside down, as y grows downwards: of three pitches the highest has index 2
    // and gets 3 - 2 - 1 = 0 rows above it.
    return rowsTop + (rowCount - rowOf(pitch) - 1) * rowHeight;
}

double NoteRollLayout::pitchLabelSize() const
{
    return std::clamp(0.66 * rowHeight, 7.0, 10.5);
}

QList<double> NoteRollLayout::beatTimes(double beatMs) const
{
    QList<double> times;
    // The loop below ends only when x passes the right edge, so both beat and scale must be
    // positive.
    if (beatMs <= 0 || pxPerMs <= 0) {
        return times;
    }
    // The time at the plot's left edge. With the playhead 100 px in, 0.1 px per ms and now at
    // 2000, it is 1000; beats of 600 start at k = 1, whose 600 is still left of the plot and
    // skipped, so 1200 is the first kept. Starting k at 0 or above keeps lines out of the time
    // before the pass.
    const double firstShown = nowMs - (playheadX - plot.left()) / pxPerMs;
    for (qint64 k = std::max<qint64>(0, qint64(std::floor(firstShown / beatMs)));; ++k) {
        const double time = k * beatMs;
        const double x = xOf(time);
        if (x > plot.right()) {
            break;
        }
        if (x >= plot.left()) {
            times.append(time);
        }
    }
    return times;
}

std::optional<NoteRollTile> noteRollTile(const RollNote &note, const NoteRollLayout &layout)
{
    const double startX = layout.xOf(note.startMs);
    const double endX = layout.xOf(note.endMs);
    if (endX < layout.plot.left() - 4 || startX > layout.plot.right() + 4) {
        return std::nullopt;
    }
    NoteRollTile tile;
    tile.melody = note.voice == 0;
    // In a row of 20 px a melody tile is 17 px tall and an accompaniment tile 12.
    const double inset = tile.melody ? 1.5 : 0.2 * layout.rowHeight;
    const double top = layout.rowTop(note.pitch);
    const double left = startX + 1;
    // One pixel is cut from each end so that repeated notes stay apart; very short notes still get
    // a tile 3 px wide.
    const double right = std::max(endX - 1, startX + 4);
    tile.rect = QRectF(left, top + inset, right - left, layout.rowHeight - 2 * inset);
    // The end is exclusive: at exactly endMs a note is past, so it does not sound together with
    // one that starts there.
    tile.sounding = note.startMs <= layout.nowMs && layout.nowMs < note.endMs;
    tile.past = layout.nowMs >= note.endMs;
    return tile;
}
