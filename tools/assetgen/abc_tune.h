#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A reader of ABC music for timing, covering what the Open Hymnal files use: the header
// fields T:, L:, M:, Q:, K: and V:, inline fields, note lengths, broken rhythm, tuplets,
// chords, ties, rests, bars, repeats and endings, voice overlays, and the w:/W: lyric
// lines. Decorations, slurs, chord symbols and grace notes are read past: they take no
// time. Positions are those abcm2ps writes into its annotations (row from 1, byte column
// from 0), so that an engraved note can be matched with the note read here.
namespace AbcMusic {

// Ticks of a quarter note: divisible by 3 (triplets) and by 64.
constexpr int kTicksPerQuarter = 1920;

struct Position
{
    int row = 0;
    int col = 0;
    bool operator==(const Position &other) const { return row == other.row && col == other.col; }
};

struct Note
{
    Position pos;
    int start = 0; // ticks from the voice's first note, in written order
    int length = 0;
    QList<int> pitches; // MIDI numbers, empty for a rest
    QList<int> spellings; // letter and octave of each pitch (a tie joins equal spellings)
    QList<bool> tieOut; // per pitch: tied to the same spelling in the voice's next note
    bool rest = false;
    bool visible = true; // false for the invisible rest "x"
    bool overlay = false; // after "&": starts again at its bar's start
    int line = 0; // the voice's music line, from 0
};

struct Bar
{
    Position pos;
    int time = 0; // written ticks
    int noteIndex = 0; // index of the first note after the bar
    bool repeatStart = false;
    bool repeatEnd = false;
    QList<int> ending; // the passes an ending that starts here is played on
};

struct LyricLine
{
    int row = 0;
    int line = 0; // the voice's music line it stands under
    QByteArray text; // after "w:"
};

struct TempoMark
{
    int time = 0; // written ticks of the voice it stands in
    int noteIndex = 0;
    int beatTicks = kTicksPerQuarter;
    double bpm = 120;
};

struct Voice
{
    QString id;
    QList<Note> notes;
    QList<Bar> bars;
    QList<LyricLine> lyrics;
    QList<TempoMark> tempi;
    QList<int> lineRows; // the source row of each music line
};

struct Tune
{
    QString title; // the first T: line
    QList<Voice> voices; // in the order they are declared or first used
    QList<QByteArray> extraLyrics; // the W: lines, in order (a blank one separates stanzas)
    QStringList problems; // syntax this reader does not know, with its position
};

// Reads the first tune of an ABC file. Never throws: what it cannot read is listed in
// `problems`, which a caller treats as a reason not to trust the timing.
Tune readTune(const QByteArray &file);

// One pass of a voice as it is played: repeats taken, endings chosen.
struct PlayedNote
{
    int note = 0; // index into Voice::notes
    int start = 0; // ticks from the start of the pass
};

struct PlayedVoice
{
    QList<PlayedNote> notes;
    int length = 0; // ticks of the whole pass
    QList<TempoMark> tempi; // with `time` in played ticks, each at its first playing
};

PlayedVoice playVoice(const Voice &voice);

// Played ticks to milliseconds over the tempo marks of a pass (120 quarters a minute
// before the first mark).
class TempoMap
{
public:
    explicit TempoMap(QList<TempoMark> marks);
    double msAt(qint64 ticks) const;
    double firstBpm() const;
    int firstBeatTicks() const;

private:
    QList<TempoMark> m_marks;
};

} // namespace AbcMusic
