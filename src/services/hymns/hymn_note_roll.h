#pragma once

#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// One note of one voice in one pass of the tune, in milliseconds from the pass's start.
struct RollNote
{
    int startMs = 0;
    int endMs = 0;
    int pitch = 0; // MIDI note number; pitch class = pitch mod 12, 0 = C
    int voice = 0; // 0 = the melody

    bool operator==(const RollNote &) const = default;
};

// The syllable a stanza sings on one note.
struct RollSyllable
{
    int note = 0; // index into HymnNoteRoll::notes()
    QString text;

    bool operator==(const RollSyllable &) const = default;
};

// Where one syllable label of the roll goes: on row 0 or 1, moved `shift` pixels right.
struct LyricLabelPlace
{
    int row = 0;
    double shift = 0;

    bool operator==(const LyricLabelPlace &) const = default;
};
size_t qHash(const LyricLabelPlace &place, size_t seed = 0);

// The hymn's music as timed notes, as a score map carries it under "roll": every note of
// one pass, and per stanza the syllables sung on melody notes. Immutable once parsed.
//
// Wire form: {"notes": [[startMs, endMs, pitch, voice, ...], ...], "syl": [[[note, "text"],
// ...], ...]}, "syl" entry k for stanza k + 1. Numbers are rounded half away from zero.
class HymnNoteRoll
{
public:
    // Never throws for decoded JSON. Nothing unless `value` is an object whose "notes" is
    // a list with at least one sound note; malformed notes and syllables are skipped, and
    // a stanza entry that is no list is a stanza without syllables.
    static std::optional<HymnNoteRoll> tryParse(const Json &value);
    // The same for a document decoded without its key order (the score map's).
    static std::optional<HymnNoteRoll> tryParse(const nlohmann::json &value);

    const QList<RollNote> &notes() const { return m_notes; }
    const QList<QList<RollSyllable>> &syllables() const { return m_syllables; }
    // The distinct pitches of all notes, ascending.
    const QList<int> &pitches() const { return m_pitches; }
    // Whether accidentals are named as flats: unless the key's run of sharps is longer
    // than its run of flats.
    bool prefersFlats() const { return m_prefersFlats; }

    // Note index -> syllable of stanza `stanza` (from 1); a later syllable on one note
    // replaces the earlier. Empty outside 1..stanza count.
    QMap<int, QString> syllablesFor(int stanza) const;

    bool operator==(const HymnNoteRoll &) const = default;

private:
    friend struct HymnNoteRollReader;
    HymnNoteRoll() = default;

    QList<RollNote> m_notes;
    QList<QList<RollSyllable>> m_syllables;
    QList<int> m_pitches;
    bool m_prefersFlats = true;
};

// Places syllable labels (left x and width each, in label order) on two rows: a label
// takes the first row that ends at least 6 px before it; when both are crowded it goes
// on the row that ends sooner, pushed right to 6 px after its end.
QList<LyricLabelPlace> placeLyricLabels(const QList<double> &xs, const QList<double> &widths);
