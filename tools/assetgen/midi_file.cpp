/*
 * Converts Standard MIDI Files between bytes and a Song, and answers questions about notes and
 * tempo from that Song. Reading turns the delta times of the file into absolute ticks, and writing
 * turns them back into deltas. The tempo functions build on each other: firstTempo takes the first
 * note from notesOf and the sorted list from tempoChanges, and msAt expects a list in that same
 * order.
 */
#include "midi_file.h"

#include <algorithm>
#include <stdexcept>

namespace MidiFile {

namespace {

// Works for sizes up to 4, the width of the result. The bounds check comes first, so a short file
// throws before a byte is read.
quint32 midiBigEndian(const QByteArray &bytes, qsizetype at, int size)
{
    if (at + size > bytes.size()) {
        throw std::runtime_error("MIDI file cut short");
    }
    quint32 value = 0;
    for (int k = 0; k < size; ++k) {
        value = (value << 8) | quint8(bytes[at + k]);
    }
    return value;
}

// Seven bits per byte, highest group first, with the top bit set on all but the last byte: 0x81
// 0x48 gives 1 * 128 + 72 = 200. Moves `at` past the bytes it used and gives up after four.
quint32 midiReadVarLength(const QByteArray &bytes, qsizetype &at)
{
    quint32 value = 0;
    for (int k = 0; k < 4; ++k) {
        if (at >= bytes.size()) {
            throw std::runtime_error("MIDI file cut short");
        }
        const quint8 byte = quint8(bytes[at++]);
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
    throw std::runtime_error("MIDI length too long");
}

void midiWriteVarLength(QByteArray &out, quint32 value)
{
    // The groups come out lowest first, so they are collected backwards and then turned round. For
    // 200 that is 0x48, then 0x81, written as 0x81 0x48.
    QByteArray reversed;
    reversed.append(char(value & 0x7F));
    while ((value >>= 7) != 0) {
        reversed.append(char((value & 0x7F) | 0x80));
    }
    std::reverse(reversed.begin(), reversed.end());
    out.append(reversed);
}

void midiWriteBigEndian(QByteArray &out, quint32 value, int size)
{
    for (int k = size - 1; k >= 0; --k) {
        out.append(char((value >> (8 * k)) & 0xFF));
    }
}

} // namespace

Song read(const QByteArray &bytes)
{
    if (!bytes.startsWith("MThd") || midiBigEndian(bytes, 4, 4) < 6) {
        throw std::runtime_error("not a MIDI file");
    }
    Song song;
    song.format = int(midiBigEndian(bytes, 8, 2));
    const int trackCount = int(midiBigEndian(bytes, 10, 2));
    const int division = int(midiBigEndian(bytes, 12, 2));
    // With the top bit set the division gives frames per second and ticks per frame, which has no
    // fixed relation to a quarter note.
    if (division & 0x8000) {
        throw std::runtime_error("MIDI file counts frames, not beats");
    }
    song.division = division;
    // Uses the stored header length rather than 6, so a longer header is skipped in full.
    qsizetype at = 8 + qsizetype(midiBigEndian(bytes, 4, 4));
    for (int t = 0; t < trackCount; ++t) {
        if (bytes.mid(at, 4) != "MTrk") {
            throw std::runtime_error("MIDI track missing");
        }
        const qsizetype end = at + 8 + qsizetype(midiBigEndian(bytes, at + 4, 4));
        if (end > bytes.size()) {
            throw std::runtime_error("MIDI file cut short");
        }
        at += 8;
        Track track;
        qint64 tick = 0;
        // Starts at 0 for each track: a status is not carried over from one track to the next.
        quint8 running = 0;
        while (at < end) {
            tick += midiReadVarLength(bytes, at);
            if (at >= end) {
                throw std::runtime_error("MIDI event cut short");
            }
            Event event;
            event.tick = tick;
            quint8 status = quint8(bytes[at]);
            if (status == 0xFF) {
                event.status = status;
                event.metaType = quint8(midiBigEndian(bytes, at + 1, 1));
                at += 2;
                const quint32 length = midiReadVarLength(bytes, at);
                event.data = bytes.mid(at, length);
                at += length;
            } else if (status == 0xF0 || status == 0xF7) {
                event.status = status;
                ++at;
                const quint32 length = midiReadVarLength(bytes, at);
                event.data = bytes.mid(at, length);
                at += length;
            } else {
                // A byte below 0x80 is already data and the last channel status applies again, so
                // `at` stays on it. After 0x90 0x3C 0x40, the bytes 0x00 0x3C 0x00 mean: no delay,
                // status 0x90, data 0x3C 0x00.
                if (status & 0x80) {
                    running = status;
                    ++at;
                } else if (running == 0) {
                    throw std::runtime_error("MIDI data without a status");
                }
                event.status = running;
                const quint8 kind = running >> 4;
                // Program change (0xC) and channel pressure (0xD) carry one data byte, the other
                // channel messages two.
                const int size = (kind == 0xC || kind == 0xD) ? 1 : 2;
                event.data = bytes.mid(at, size);
                if (event.data.size() != size) {
                    throw std::runtime_error("MIDI event cut short");
                }
                at += size;
            }
            track.events.append(event);
        }
        at = end;
        song.tracks.append(track);
    }
    return song;
}

// Every event gets its full status byte, so a file read with running status can come back longer
// though its events are the same. No end-of-track event is added: a track has one only if its
// events do.
QByteArray write(const Song &song)
{
    QByteArray out("MThd");
    midiWriteBigEndian(out, 6, 4);
    midiWriteBigEndian(out, quint32(song.format), 2);
    midiWriteBigEndian(out, quint32(song.tracks.size()), 2);
    midiWriteBigEndian(out, quint32(song.division), 2);
    for (const Track &track : song.tracks) {
        // The chunk length stands before the events, so the body is built first and measured.
        QByteArray body;
        qint64 tick = 0;
        for (const Event &event : track.events) {
            // A delta cannot be negative. An event with an earlier tick than its predecessor is
            // written with delta 0, and `tick` keeps the larger value: ticks 10, 5, 12 give deltas
            // 10, 0, 2.
            midiWriteVarLength(body, quint32(std::max<qint64>(0, event.tick - tick)));
            tick = std::max(tick, event.tick);
            body.append(char(event.status));
            if (event.status == 0xFF) {
                body.append(char(event.metaType));
                midiWriteVarLength(body, quint32(event.data.size()));
            } else if (event.status == 0xF0 || event.status == 0xF7) {
                midiWriteVarLength(body, quint32(event.data.size()));
            }
            body.append(event.data);
        }
        out.append("MTrk");
        midiWriteBigEndian(out, quint32(body.size()), 4);
        out.append(body);
    }
    return out;
}

TrackNotes notesOf(const Track &track)
{
    TrackNotes notes;
    for (const Event &event : track.events) {
        const quint8 kind = event.status >> 4;
        const bool on = kind == 0x9 && event.data.size() == 2 && quint8(event.data[1]) > 0;
        // A note-on with velocity 0 ends a note, so it counts here and not as a start.
        const bool off = kind == 0x8 || (kind == 0x9 && event.data.size() == 2 && quint8(event.data[1]) == 0);
        if (on) {
            ++notes.count;
            if (notes.firstOn < 0) {
                notes.firstOn = event.tick;
            }
        } else if (off) {
            notes.lastOff = std::max(notes.lastOff, event.tick);
        }
    }
    return notes;
}

QList<std::pair<qint64, int>> tempoChanges(const Song &song)
{
    QList<std::pair<qint64, int>> tempi;
    for (const Track &track : song.tracks) {
        for (const Event &event : track.events) {
            if (event.status == 0xFF && event.metaType == 0x51 && event.data.size() == 3) {
                tempi.append({event.tick, int(midiBigEndian(event.data, 0, 3))});
            }
        }
    }
    // The sort has to be stable: events at one tick keep their track and file order, and
    // firstTempo lets the last of them win.
    std::stable_sort(tempi.begin(), tempi.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return tempi;
}

int firstTempo(const Song &song)
{
    // abc2midi writes its default tempo and the tune's own at one tick: the later one holds.
    qint64 firstNote = -1;
    for (const Track &track : song.tracks) {
        const qint64 on = notesOf(track).firstOn;
        if (on >= 0 && (firstNote < 0 || on < firstNote)) {
            firstNote = on;
        }
    }
    // With changes at ticks 0, 0 and 960 and the first note at 480, the second one holds. A song
    // without notes takes the first change in the list.
    int tempo = 500000;
    for (const auto &[when, value] : tempoChanges(song)) {
        if (firstNote >= 0 && when > firstNote) {
            break;
        }
        tempo = value;
        if (firstNote < 0) {
            break;
        }
    }
    return tempo;
}

// Adds up the stretches between tempo changes, so `tempi` must be sorted by tick. With division
// 480, 500000 from tick 0 and 250000 from tick 480, tick 960 lies at 500 + 250 = 750 ms.
double msAt(const QList<std::pair<qint64, int>> &tempi, int division, qint64 tick)
{
    double ms = 0;
    qint64 at = 0;
    int tempo = 500000;
    for (const auto &[when, value] : tempi) {
        if (when >= tick) {
            break;
        }
        ms += double(when - at) * tempo / 1000.0 / division;
        at = when;
        tempo = value;
    }
    return ms + double(tick - at) * tempo / 1000.0 / division;
}

} // namespace MidiFile
