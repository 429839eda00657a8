#pragma once

#include "abc_tune.h"
#include "engraved_page.h"
#include "hymn_lyrics.h"
#include "midi_file.h"

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Writes the "hymn-scoremap-v1" document of a hymn: the systems and lyric rows of its
// engraved page, the cursor columns of its melody at their share of one pass, the note
// roll of every voice, and the timing of a recording made from the same music.
namespace ScoreMapWriter {

// One pass of the tune as it is played: the voices with their repeats taken.
struct PassTiming
{
    int melody = -1; // index of the melody voice (the first with words)
    QList<AbcMusic::PlayedVoice> voices; // by voice index
    int passTicks = 0;
    AbcMusic::TempoMap tempo{{}};
    double passMs = 0;
};
PassTiming passTiming(const AbcMusic::Tune &tune);

// The notes of one voice as they sound: a tie joins its notes into one.
struct SoundingNote
{
    int played = 0; // index into the voice's played notes where it starts
    int startTicks = 0;
    int endTicks = 0;
    int pitch = 0;
};
QList<SoundingNote> soundingNotes(const AbcMusic::Voice &voice, const AbcMusic::PlayedVoice &played);

// Compares the voices with the MIDI file abc2midi made of the same tune (one track of
// notes per voice): the number of sounding notes, where the last one ends and the tempo.
// Answers what differs, empty when they agree.
QString compareWithMidi(const AbcMusic::Tune &tune, const PassTiming &timing, const MidiFile::Song &midi);

struct Recording
{
    QList<int> timedFor; // length of each recording, ms
    int passMs = 0;
    QList<int> passStarts;
    int passes = 1;
};

struct Inputs
{
    const AbcMusic::Tune *tune = nullptr;
    const PassTiming *timing = nullptr;
    const EngravedPage::Page *page = nullptr;
    const QList<HymnLyrics::Row> *rows = nullptr;
    int verseCount = 1;
    std::optional<Recording> recording;
};

struct Outcome
{
    std::optional<Json> map; // none with `reason`
    QString reason;
    int systems = 0;
    int cursorPoints = 0;
    int rollNotes = 0;
};
Outcome build(const Inputs &inputs);

// The format's rules, as the app's reader applies them, and what this writer promises
// beyond them (cursor fractions rising within 0 .. 1, heads inside their system):
// answers what a map breaks, empty when it is sound.
QStringList validate(const Json &map);

} // namespace ScoreMapWriter
