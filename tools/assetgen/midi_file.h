#pragma once

#include <QByteArray>
#include <QList>

// Standard MIDI files as the generator needs them: read abc2midi's output to check its
// lengths and tempo, and write a copy that plays the tune several times on another
// instrument for the synthesiser.
namespace MidiFile {

struct Event
{
    qint64 tick = 0; // absolute
    quint8 status = 0; // 0x80..0xEF a channel message, 0xFF a meta event, 0xF0/0xF7 system exclusive
    quint8 metaType = 0;
    QByteArray data; // the message's data bytes, or the meta or sysex payload
};

struct Track
{
    QList<Event> events; // in file order, ticks non-decreasing
};

struct Song
{
    int format = 1;
    int division = 480; // ticks per quarter note
    QList<Track> tracks;
};

// Throws std::runtime_error for a file that is not a standard MIDI file with ticks per
// quarter note.
Song read(const QByteArray &bytes);
QByteArray write(const Song &song);

struct TrackNotes
{
    int count = 0; // note-ons with a velocity above 0
    qint64 firstOn = -1;
    qint64 lastOff = 0; // tick of the last note ending
};
TrackNotes notesOf(const Track &track);

// Microseconds per quarter note in force when the first note sounds (500000 without a
// tempo event).
int firstTempo(const Song &song);
// The tempo events of every track, by tick.
QList<std::pair<qint64, int>> tempoChanges(const Song &song);
double msAt(const QList<std::pair<qint64, int>> &tempi, int division, qint64 tick);

} // namespace MidiFile
