/*
 * Turns the ABC tunes of the shared hymn folder into engraved scores, score maps, MP3 recordings,
 * catalogue seed rows and a manifest. generateOpenHymnal reads the catalogue, lets worker threads
 * run openHymnalConvert on one hymn at a time, joins them, and then writes the results in id
 * order. Within a hymn the order is ABC reading, engraving, a length check against MIDI, recording
 * and map building; recordings come before the map because their durations and pass starts go into
 * it. Most failures leave a reason on the hymn or recording and the run goes on, while a fatal one
 * ends it.
 */
#include "openhymnal_scores.h"

#include "abc_tune.h"
#include "engraved_page.h"
#include "generator_failure.h"
#include "hymn_lyrics.h"
#include "midi_file.h"
#include "openhymnal_hymnal.h"
#include "score_map_writer.h"
#include "source_files.h"
#include "tool_runner.h"
#include "wave_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

const QString kOpenHymnalSampleFile = QStringLiteral("Tis_Midnight_and_On_Olives_Brow-St_Cross.abc");
const QString kOpenHymnalSampleFolder = QStringLiteral("assets/hymns/sample");
// The emulator puts its own address in place of this when it loads the seed.
const QString kOpenHymnalBaseToken = QStringLiteral("{{EMU_BASE_URL}}");

// One voice a hymn can be recorded with. Recordings point at the constants below and the piano is
// recognised by its address, so an instrument must not be copied into a recording.
struct OpenHymnalInstrument
{
    const char *label; // "Piano"
    const char *file; // "piano"
    const char *column; // "audio_url_piano"
    int program; // General MIDI, from 0
};
const OpenHymnalInstrument kOpenHymnalPiano{"Piano", "piano", "audio_url_piano", 0};
const OpenHymnalInstrument kOpenHymnalOrgan{"Organ", "organ", "audio_url_organ", 19};

// The hymns recorded with their own plan; every other hymn with a map gets one pass on
// the piano. The sample sings its tune three times, so that the verse looper has work.
struct OpenHymnalRecordingPlan
{
    const char *file;
    int passes;
    QList<const OpenHymnalInstrument *> instruments;
};
const QList<OpenHymnalRecordingPlan> &openHymnalRecordingPlans()
{
    static const QList<OpenHymnalRecordingPlan> plans{
        {"Tis_Midnight_and_On_Olives_Brow-St_Cross.abc", 3, {&kOpenHymnalPiano, &kOpenHymnalOrgan}},
        {"Amazing_Grace-New_Britain.abc", 1, {&kOpenHymnalPiano, &kOpenHymnalOrgan}},
        {"Holy_Holy_Holy-Nicaea.abc", 1, {&kOpenHymnalOrgan}},
        {"Lift_High_The_Cross-Crucifier.abc", 1, {&kOpenHymnalPiano}},
    };
    return plans;
}

// One rendering of a hymn. A non-empty problem keeps it out of the maps and the written files,
// even when mp3 holds data, as it does after a failed onset check.
struct OpenHymnalRecording
{
    const OpenHymnalInstrument *instrument = nullptr;
    QByteArray mp3;
    int durationMs = 0;
    int passes = 1;
    // Milliseconds from the start of the recording to the start of each pass, one entry per pass,
    // with onsetOffsets running parallel to it.
    QList<int> passStarts;
    QList<double> onsetOffsets; // measured against passStarts in the rendering
    QString problem;
};

// Everything known about one hymn. During conversion only the worker that took the hymn writes to
// it; the main thread reads it after the workers are joined.
struct OpenHymnalHymn
{
    QString file;
    QString id;
    Json record;
    HymnLyrics::Text lyrics;
    // Never below 1, also for a tune that numbers no stanza, whereas highestStanza keeps the
    // number as found.
    int verseCount = 1;
    int highestStanza = 0;
    QByteArray svg; // cleaned, empty without a map
    QByteArray map;
    // The first reason why the hymn has no map; the hymn still gets its catalogue row.
    QString noMap;
    ScoreMapWriter::Outcome built;
    QList<OpenHymnalRecording> recordings; // of the catalogue hymn
    bool sample = false;
    // The sample's own map, timed for sampleRecordings, whose number of passes differs from that
    // of the catalogue recording.
    QByteArray sampleMap;
    QList<OpenHymnalRecording> sampleRecordings;
    QString fatal; // stops the run
    int toolRuns = 0;
    int cachedRuns = 0;
};

// What the workers share, passed to them as const. The inputs are held by reference, so the object
// they refer to must outlive the conversion.
struct OpenHymnalTools
{
    const OpenHymnalInputs &inputs;
    ToolRunner runner;
    QString abcm2psVersion;
    QString abc2midiVersion;
    QString fluidsynthVersion;
    QString lameVersion;
    // Identifies the sound font to the tool runner, since the synthesiser gets the font as a path
    // in its arguments and not among the run's input files.
    QByteArray soundFontKey;
};

QString openHymnalDebian(const OpenHymnalInputs &inputs, const QString &package)
{
    const QString version = inputs.packages.value(package);
    return QStringLiteral("Debian ") + package + (version.isEmpty() ? QString() : QLatin1Char(' ') + version);
}

// A missing field, a null and a value that is not a string all give an empty string, so callers
// test for absence with isEmpty() alone.
QString openHymnalText(const Json &record, const char *key)
{
    const Json value = record.value(key, Json());
    return value.is_string() ? qs(value.get<std::string>()).trimmed() : QString();
}

// Picks the line of a tool's log that best explains a failure. "rror" catches both "Error" and
// "error"; from "tune.abc:12: error: Bad note" only "Bad note" is kept. Without such a line the
// first line of the log is used.
QString openHymnalFirstLine(const QByteArray &log)
{
    for (const QByteArray &line : log.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.contains("rror") || trimmed.contains("overflow")) {
            return QString::fromUtf8(trimmed).section(QStringLiteral("error:"), -1).trimmed();
        }
    }
    return QString::fromUtf8(log.trimmed().split('\n').value(0));
}

// Tool runs go through here so that the counts for the closing report stay on the hymn, where they
// need no locking between workers.
ToolRunner::Result openHymnalRun(OpenHymnalHymn &hymn, const OpenHymnalTools &tools, const ToolRunner::Run &run)
{
    ToolRunner::Result result = tools.runner.run(run);
    ++hymn.toolRuns;
    hymn.cachedRuns += result.cached ? 1 : 0;
    return result;
}

// The abc2midi file as the synthesiser plays it: `passes` times with a beat's rest
// between, every voice on `program`, two seconds left for the last chord to die away.
MidiFile::Song openHymnalRenderSong(const MidiFile::Song &source, int passes, qint64 passTicks, qint64 gapTicks, int program)
{
    MidiFile::Song out;
    out.format = 1;
    out.division = source.division;
    // Pass number n, counted from 0, begins at n times this distance.
    const qint64 period = passTicks + gapTicks;
    const auto tempi = MidiFile::tempoChanges(source);
    // A MIDI file without a tempo event plays at 500000 microseconds per quarter note. The last
    // tempo is the one in force when the tail begins.
    const int lastTempo = tempi.isEmpty() ? 500000 : tempi.last().second;
    // Two seconds expressed in ticks: at 500000 microseconds per quarter and a division of 480
    // this is 2000000 / 500000 * 480 = 1920 ticks.
    const qint64 tail = qint64(std::llround(2000.0 * 1000.0 / lastTempo * source.division));
    // The last pass has no rest after it, so one gap is taken off: three passes of 1000 ticks with
    // gaps of 100 end at 3200, before the tail.
    const qint64 end = passes * period - gapTicks + tail;
    for (const MidiFile::Track &track : source.tracks) {
        MidiFile::Track copy;
        QList<int> channels;
        for (const MidiFile::Event &event : track.events) {
            // Status bytes 0x80 to 0xEF are channel messages and carry the channel in their low
            // four bits.
            if (event.status >= 0x80 && event.status < 0xF0 && !channels.contains(event.status & 0x0F)) {
                channels.append(event.status & 0x0F);
            }
        }
        std::sort(channels.begin(), channels.end());
        for (int channel : channels) {
            // The program change is put in front of the notes at tick 0, so the first note already
            // sounds on the chosen instrument.
            copy.events.append({0, quint8(0xC0 | channel), 0, QByteArray(1, char(program))});
        }
        for (int pass = 0; pass < passes; ++pass) {
            for (const MidiFile::Event &event : track.events) {
                MidiFile::Event moved = event;
                moved.tick += pass * period;
                if (event.status == 0xFF) {
                    // Tempo events are repeated with each pass; otherwise a tune that slows down
                    // at its end would start its next pass at the slow tempo. Track name, time
                    // signature and key signature are needed once. Other meta events are dropped,
                    // among them the source's end of track, which would otherwise fall between
                    // passes.
                    const bool tempo = event.metaType == 0x51;
                    const bool firstPassMeta = pass == 0 && (event.metaType == 0x03 || event.metaType == 0x58 || event.metaType == 0x59);
                    if (tempo || firstPassMeta) {
                        copy.events.append(moved);
                    }
                } else if (event.status >= 0x80 && event.status < 0xF0 && (event.status >> 4) != 0xC) {
                    // The source's own program changes (0xC) are left out, as they would undo the
                    // instrument set at tick 0.
                    copy.events.append(moved);
                }
            }
        }
        // Each track ends at the same tick, past the last note, so the tail is part of the song
        // for all of them.
        copy.events.append({end, 0xFF, 0x2F, QByteArray()});
        out.tracks.append(copy);
    }
    return out;
}

// The tick of a pass's first sounding note (a note-on of some velocity) in the song.
qint64 openHymnalFirstNoteTick(const MidiFile::Song &song)
{
    // Each track is searched only up to its first sounding note, which relies on its events being
    // in tick order; the earliest of these wins. A note-on with velocity 0 is a note-off in MIDI
    // and does not count. A song without notes gives 0.
    std::optional<qint64> first;
    for (const MidiFile::Track &track : song.tracks) {
        for (const MidiFile::Event &event : track.events) {
            if ((event.status >> 4) == 0x9 && event.data.size() >= 2 && quint8(event.data.at(1)) > 0) {
                first = std::min(first.value_or(event.tick), event.tick);
                break;
            }
        }
    }
    return first.value_or(0);
}

// Renders the tune to a WAV file, checks that each pass sounds where the map will say it does, and
// encodes the WAV to MP3. Failures of the tools and exceptions while the rendering is read end up
// in the recording's problem, so a failed recording does not cost the hymn its map.
OpenHymnalRecording openHymnalRecord(OpenHymnalHymn &hymn, const OpenHymnalTools &tools, const MidiFile::Song &midi,
    const ScoreMapWriter::PassTiming &timing, int passes, const OpenHymnalInstrument &instrument)
{
    OpenHymnalRecording recording;
    recording.instrument = &instrument;
    recording.passes = passes;
    // The timing counts in the ABC reader's ticks and the song in those of the MIDI file, so
    // lengths are scaled by the ratio of their ticks per quarter note.
    const qint64 passTicks = std::llround(double(timing.passTicks) * midi.division / AbcMusic::kTicksPerQuarter);
    const qint64 gapTicks
        = passes > 1 ? std::llround(double(timing.tempo.firstBeatTicks()) * midi.division / AbcMusic::kTicksPerQuarter) : 0;
    const MidiFile::Song song = openHymnalRenderSong(midi, passes, passTicks, gapTicks, instrument.program);
    const QByteArray songBytes = MidiFile::write(song);

    ToolRunner::Run synth;
    synth.program = tools.inputs.fluidsynth;
    synth.version = tools.fluidsynthVersion;
    // Samples load as notes need them rather than the whole sound font first: the same
    // sound at half the time, which counts once every hymn is recorded.
    synth.arguments = {QStringLiteral("-ni"), QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("synth.dynamic-sample-loading=1"),
        QStringLiteral("-g"), QStringLiteral("0.5"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-O"),
        QStringLiteral("s16"), QStringLiteral("-T"), QStringLiteral("wav"), QStringLiteral("-F"), QStringLiteral("render.wav"),
        tools.inputs.soundFont, QStringLiteral("render.mid")};
    // The name must match the one in the arguments above; the same holds for render.wav as output
    // here and as input of the encoder.
    synth.inputs = {{QStringLiteral("render.mid"), songBytes}};
    synth.timeoutMs = 300000;
    synth.extraKey = tools.soundFontKey;
    const ToolRunner::Result rendered = openHymnalRun(hymn, tools, synth);
    QByteArray wav;
    for (const auto &[name, bytes] : rendered.outputs) {
        if (name == QLatin1String("render.wav")) {
            wav = bytes;
        }
    }
    // Success means that the tool finished and left a WAV file with content. The runner's own
    // error is preferred as the reason, and the log is searched only when there is none.
    if (!rendered.finished || wav.isEmpty()) {
        recording.problem
            = QStringLiteral("fluidsynth: ") + (rendered.error.isEmpty() ? openHymnalFirstLine(rendered.log) : rendered.error);
        return recording;
    }
    try {
        const WaveFile wave(wav);
        recording.durationMs = int(std::lround(wave.durationMs()));
        const auto tempi = MidiFile::tempoChanges(song);
        // A tune that opens with a rest sounds only at its first note: the check listens
        // there, and the offset is measured against that note.
        const qint64 firstNote = openHymnalFirstNoteTick(song);
        for (int pass = 0; pass < passes; ++pass) {
            // The same distance between passes that openHymnalRenderSong used; if the two
            // differed, the pass starts would drift away from the sound.
            const qint64 passTick = pass * (passTicks + gapTicks);
            const double at = MidiFile::msAt(tempi, song.division, passTick);
            recording.passStarts.append(int(std::lround(at)));
            const double sounds = MidiFile::msAt(tempi, song.division, passTick + firstNote);
            const std::optional<double> onset = wave.onsetNear(sounds);
            // Rounded to a tenth of a millisecond, so 3.26 is stored as 3.3. The value 999 marks a
            // pass for which no onset was found and keeps the list as long as passStarts.
            recording.onsetOffsets.append(onset ? std::round(*onset * 10) / 10 : 999.0);
            // An onset up to 50 ms early or late is accepted. With several bad passes the last one
            // is the one reported. Encoding still goes ahead, and the problem keeps the result
            // from being used.
            if (!onset || std::abs(*onset) > 50) {
                recording.problem = QStringLiteral("pass %1 starts %2 ms from its sound").arg(pass + 1).arg(onset ? *onset : 999.0);
            }
        }
        // The loudest sample decides the gain: a peak of 0.5 gives 0.89 / 0.5 = 1.780, a peak of
        // 0.1 would give 8.9 and is held at 4.000, and silence is left at 1.000, which also avoids
        // a division by zero.
        const double peak = wave.peak();
        ToolRunner::Run encode;
        encode.program = tools.inputs.lame;
        encode.version = tools.lameVersion;
        encode.arguments = {QStringLiteral("--silent"), QStringLiteral("--cbr"), QStringLiteral("-b"), QStringLiteral("64"),
            QStringLiteral("-m"), QStringLiteral("m"), QStringLiteral("-q"), QStringLiteral("2"), QStringLiteral("--scale"),
            QString::number(peak > 0 ? std::min(4.0, 0.89 / peak) : 1.0, 'f', 3), QStringLiteral("render.wav"),
            QStringLiteral("render.mp3")};
        encode.inputs = {{QStringLiteral("render.wav"), wav}};
        encode.timeoutMs = 120000;
        const ToolRunner::Result encoded = openHymnalRun(hymn, tools, encode);
        for (const auto &[name, bytes] : encoded.outputs) {
            if (name == QLatin1String("render.mp3")) {
                recording.mp3 = bytes;
            }
        }
        // A failed encoding replaces an onset problem noted earlier, and its bytes are cleared so
        // that no partial MP3 is counted or written.
        if (!encoded.finished || encoded.exitCode != 0 || recording.mp3.isEmpty()) {
            recording.problem = QStringLiteral("lame: ") + (encoded.error.isEmpty() ? openHymnalFirstLine(encoded.log) : encoded.error);
            recording.mp3.clear();
        }
    } catch (const std::exception &error) {
        recording.problem = QStringLiteral("rendering: ") + QString::fromUtf8(error.what());
    }
    return recording;
}

// Joins the recordings of one list into the timing of one map. The map has a single set of pass
// starts, so the recordings must have the same number of passes; their starts then agree, because
// they follow from the ticks and tempi and not from the instrument. Only the durations are kept
// for each recording.
ScoreMapWriter::Recording openHymnalTiming(const QList<OpenHymnalRecording> &recordings, const ScoreMapWriter::PassTiming &timing)
{
    ScoreMapWriter::Recording timed;
    for (const OpenHymnalRecording &recording : recordings) {
        timed.timedFor.append(recording.durationMs);
        timed.passStarts = recording.passStarts;
        timed.passes = recording.passes;
    }
    timed.passMs = int(std::lround(timing.passMs));
    return timed;
}

// Does all the work for one hymn on a worker thread. Lyrics and stanza counts are set before the
// tools run, so a hymn whose engraving or length check fails keeps its words in the catalogue.
void openHymnalConvert(OpenHymnalHymn &hymn, const OpenHymnalTools &tools)
{
    const QString path = tools.inputs.data + QStringLiteral("/hymns_openhymnal/abc/") + hymn.file;
    const QByteArray abc = SourceFiles::read(path);
    const AbcMusic::Tune tune = AbcMusic::readTune(abc);
    const ScoreMapWriter::PassTiming timing = ScoreMapWriter::passTiming(tune);
    QList<HymnLyrics::Row> rows;
    // A negative index means that no melody voice was found; there are then no sung rows, and the
    // lyrics can come only from the extra stanzas.
    if (timing.melody >= 0) {
        rows = HymnLyrics::underlay(tune.voices[timing.melody]);
    }
    QStringList extra;
    for (const Json &stanza : hymn.record.value("stanzas_extra", Json::array())) {
        if (stanza.is_string()) {
            extra.append(qs(stanza.get<std::string>()));
        }
    }
    hymn.lyrics = HymnLyrics::lyricsText(rows, extra, openHymnalText(hymn.record, "meter"));
    hymn.highestStanza = HymnLyrics::highestStanza(tune, rows);
    hymn.verseCount = std::max(1, hymn.highestStanza);

    // Keeps the first reason and ignores later ones, so the steps below can report freely without
    // a follow-on failure hiding the cause.
    auto noMap = [&](const QString &reason) {
        if (hymn.noMap.isEmpty()) {
            hymn.noMap = reason;
        }
    };
    // The engraving: one page sized to the tune.
    ToolRunner::Run engrave;
    engrave.program = tools.inputs.abcm2ps;
    engrave.version = tools.abcm2psVersion;
    engrave.arguments
        = {QStringLiteral("-g"), QStringLiteral("-A"), QStringLiteral("-O"), QStringLiteral("score.svg"), QStringLiteral("tune.abc")};
    engrave.inputs = {{QStringLiteral("tune.abc"), abc}};
    const ToolRunner::Result engraved = openHymnalRun(hymn, tools, engrave);
    QList<QByteArray> pages;
    for (const auto &[name, bytes] : engraved.outputs) {
        if (name.endsWith(QLatin1String(".svg"))) {
            pages.append(bytes);
        }
    }
    // The map describes a single page. More than one breaks that assumption for the whole run, so
    // this is fatal and not merely a missing map.
    if (pages.size() > 1) {
        hymn.fatal = QStringLiteral("%1: abcm2ps wrote %2 pages, expected one").arg(hymn.file).arg(pages.size());
        return;
    }
    // A failed engraving does not return here; the MIDI step still runs, and the decision is taken
    // once, after the length check.
    if (!engraved.finished) {
        noMap(QStringLiteral("abcm2ps: ") + engraved.error);
    } else if (pages.isEmpty()) {
        noMap(QStringLiteral("abcm2ps: ") + openHymnalFirstLine(engraved.log));
    }
    if (!tune.problems.isEmpty()) {
        noMap(QStringLiteral("ABC reader: ") + tune.problems.first());
    }

    // The lengths of the voices, as abc2midi plays them (fermatas and grace notes take no
    // time, as in the map).
    ToolRunner::Run midiRun;
    midiRun.program = tools.inputs.abc2midi;
    midiRun.version = tools.abc2midiVersion;
    midiRun.arguments = {QStringLiteral("tune.abc"), QStringLiteral("-o"), QStringLiteral("tune.mid"), QStringLiteral("-NFER"),
        QStringLiteral("-NGRA"), QStringLiteral("-silent")};
    midiRun.inputs = {{QStringLiteral("tune.abc"), abc}};
    const ToolRunner::Result played = openHymnalRun(hymn, tools, midiRun);
    std::optional<MidiFile::Song> midi;
    for (const auto &[name, bytes] : played.outputs) {
        if (name == QLatin1String("tune.mid")) {
            try {
                midi = MidiFile::read(bytes);
            } catch (const std::exception &error) {
                noMap(QStringLiteral("abc2midi: ") + QString::fromUtf8(error.what()));
            }
        }
    }
    // When the MIDI file was written but could not be parsed, its reason is already set and this
    // one is ignored. The comparison runs only for a tune without trouble so far, as it relies on
    // the tune having been read correctly.
    if (!midi) {
        noMap(QStringLiteral("abc2midi: ") + (played.error.isEmpty() ? openHymnalFirstLine(played.log) : played.error));
    } else if (hymn.noMap.isEmpty()) {
        const QString differs = ScoreMapWriter::compareWithMidi(tune, timing, *midi);
        if (!differs.isEmpty()) {
            noMap(QStringLiteral("lengths disagree with abc2midi: ") + differs);
        }
    }
    // Past this point there is exactly one engraved page and a MIDI song that agrees with the
    // tune; the recordings and the map below depend on both.
    if (!hymn.noMap.isEmpty()) {
        return;
    }

    // Recordings, timed in their maps: the planned ones, then one pass on the piano for
    // every hymn whose catalogue row has no piano yet, so that the whole hymnal plays.
    if (tools.inputs.recordings) {
        for (const OpenHymnalRecordingPlan &plan : openHymnalRecordingPlans()) {
            if (hymn.file != QLatin1String(plan.file)) {
                continue;
            }
            // The sample's planned recordings go to a list of their own, because their three
            // passes need a different map from the one the catalogue uses.
            for (const OpenHymnalInstrument *instrument : plan.instruments) {
                OpenHymnalRecording recording = openHymnalRecord(hymn, tools, *midi, timing, plan.passes, *instrument);
                (hymn.sample ? hymn.sampleRecordings : hymn.recordings).append(recording);
            }
        }
        // Only catalogue recordings are looked at. "Amazing Grace" already has its piano, "Holy,
        // Holy, Holy" has just the organ and gets one added, and so does the sample, whose planned
        // piano is in the other list.
        const bool hasPiano = std::any_of(hymn.recordings.cbegin(), hymn.recordings.cend(),
            [](const OpenHymnalRecording &recording) { return recording.instrument == &kOpenHymnalPiano; });
        if (!hasPiano) {
            hymn.recordings.append(openHymnalRecord(hymn, tools, *midi, timing, 1, kOpenHymnalPiano));
        }
    }
    // Filters out recordings that failed a check, so a map is never timed for audio that will not
    // be written.
    auto usable = [](const QList<OpenHymnalRecording> &list) {
        QList<OpenHymnalRecording> out;
        for (const OpenHymnalRecording &r : list) {
            if (r.problem.isEmpty() && !r.mp3.isEmpty()) {
                out.append(r);
            }
        }
        return out;
    };

    try {
        const EngravedPage::Page page = EngravedPage::read(pages.first());
        ScoreMapWriter::Inputs mapInputs;
        // The map inputs point at local objects of this function, so these must stay alive and
        // unchanged until the last build call below.
        mapInputs.tune = &tune;
        mapInputs.timing = &timing;
        mapInputs.page = &page;
        mapInputs.rows = &rows;
        mapInputs.verseCount = hymn.verseCount;
        const QList<OpenHymnalRecording> catalogueRecordings = usable(hymn.recordings);
        // Without a usable recording the field stays unset and the map is built without recording
        // times.
        if (!catalogueRecordings.isEmpty()) {
            mapInputs.recording = openHymnalTiming(catalogueRecordings, timing);
        }
        hymn.built = ScoreMapWriter::build(mapInputs);
        if (!hymn.built.map) {
            noMap(hymn.built.reason);
            return;
        }
        hymn.map = toJsonBytes(*hymn.built.map);
        // Cleaned only after the map has been built, so a hymn without a map also has no SVG.
        hymn.svg = EngravedPage::clean(pages.first(), openHymnalText(hymn.record, "title"), page);
        if (hymn.sample) {
            const QList<OpenHymnalRecording> sampleRecordings = usable(hymn.sampleRecordings);
            // Everything but the timing is reused for the sample. The explicit nullopt matters:
            // without it the one-pass timing of the catalogue recording would remain in the
            // sample's map.
            mapInputs.recording = sampleRecordings.isEmpty() ? std::nullopt : std::optional(openHymnalTiming(sampleRecordings, timing));
            const ScoreMapWriter::Outcome sample = ScoreMapWriter::build(mapInputs);
            if (sample.map) {
                hymn.sampleMap = toJsonBytes(*sample.map);
            }
        }
    } catch (const std::exception &error) {
        // Map and SVG are cleared together, because generateOpenHymnal takes a non-empty map as
        // the sign that both can be written.
        noMap(QStringLiteral("engraved page: ") + QString::fromUtf8(error.what()));
        hymn.map.clear();
        hymn.svg.clear();
    }
}

QString openHymnalMegabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 2) + QStringLiteral(" MB");
}

// Used as the version handed to the tool runner. When the package's version is not known, the bare
// package name stands in for it.
QString openHymnalToolVersion(const OpenHymnalInputs &inputs, const QString &package)
{
    const QString version = inputs.packages.value(package);
    return version.isEmpty() ? package : package + QLatin1Char(' ') + version;
}

} // namespace

// Lower-cases the file name without ".abc" and puts "_" for each character outside a-z, 0-9, "_"
// and "-": "Amazing_Grace-New_Britain.abc" becomes "amazing_grace-new_britain". The result serves
// as folder name, row id and part of the URLs, so it needs no escaping there.
QString openHymnalId(const QString &fileName)
{
    QString stem = fileName;
    if (stem.endsWith(QLatin1String(".abc"))) {
        stem.chop(4);
    }
    QString id;
    for (QChar c : stem.toLower()) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('_') || c == QLatin1Char('-');
        id += plain ? c : QChar(QLatin1Char('_'));
    }
    return id;
}

// Runs the whole hymn step and returns one line for each thing left out, such as a hymn without a
// map or a recording with a problem. The writer is used only by the calling thread, before the
// workers start or after they are joined.
QStringList generateOpenHymnal(const OpenHymnalInputs &inputs, AssetWriter &writer)
{
    QElapsedTimer total;
    total.start();
    const QDir folder(inputs.data + QStringLiteral("/hymns_openhymnal"));
    const QString catalogPath = folder.filePath(QStringLiteral("openhymnal_hymns.json"));
    // Missing shared data is not an error: the step writes a manifest with zero counts and reports
    // itself as skipped.
    if (inputs.data.isEmpty() || !QFileInfo::exists(catalogPath)) {
        inputs.print(QStringLiteral("[assetgen] hymns: %1 not found; skipped").arg(catalogPath));
        // The manifest says so, and is the build's record that the step ran.
        writer.writeFile(QStringLiteral("assets/hymns/generated-manifest.json"),
            toJsonBytes(Json{{"source", "shared data hymns_openhymnal absent"}, {"hymns", 0}, {"maps", 0}}));
        return {QStringLiteral("hymns: shared data hymns_openhymnal absent")};
    }
    const Json catalog = parseJson(SourceFiles::readJson(catalogPath));
    QList<OpenHymnalHymn> hymns;
    for (const Json &record : catalog) {
        OpenHymnalHymn hymn;
        hymn.file = QFileInfo(openHymnalText(record, "file")).fileName();
        hymn.id = openHymnalId(hymn.file);
        hymn.record = record;
        hymn.sample = hymn.file == kOpenHymnalSampleFile;
        // The empty name needs its own test, since the path would then be the abc folder itself,
        // which exists. A record without its tune stops the run before a tool is started.
        if (hymn.file.isEmpty() || !QFileInfo::exists(folder.filePath(QStringLiteral("abc/") + hymn.file))) {
            failGeneration(QStringLiteral("hymns: no ABC file for record \"%1\"").arg(hymn.file));
        }
        hymns.append(hymn);
    }
    // Sorting by id makes the order of rows, manifest entries and messages independent of the
    // order in the catalogue file.
    std::sort(hymns.begin(), hymns.end(), [](const OpenHymnalHymn &a, const OpenHymnalHymn &b) { return a.id < b.id; });

    // A copy, so that recording can be switched off when the sound font is missing. The tools
    // below keep a reference to it, so it has to be declared before them and live until the
    // workers are joined.
    OpenHymnalInputs effective = inputs;
    const QFileInfo soundFont(inputs.soundFont);
    if (effective.recordings && !soundFont.exists()) {
        inputs.print(QStringLiteral("[assetgen] hymns: sound font %1 not found; no recordings").arg(inputs.soundFont));
        effective.recordings = false;
    }
    OpenHymnalTools running{effective, ToolRunner(inputs.cache), openHymnalToolVersion(inputs, QStringLiteral("abcm2ps")),
        openHymnalToolVersion(inputs, QStringLiteral("abcmidi")), openHymnalToolVersion(inputs, QStringLiteral("fluidsynth")),
        openHymnalToolVersion(inputs, QStringLiteral("lame")), {}};
    // Package version, resolved path and size together: a font that differs in one of these gives
    // another key, without reading the large file itself.
    running.soundFontKey = (openHymnalToolVersion(inputs, QStringLiteral("fluid-soundfont-gm")) + QLatin1Char(' ')
        + soundFont.canonicalFilePath() + QLatin1Char(' ') + QString::number(soundFont.size()))
                               .toUtf8();

    // Hands out the hymns: each worker takes the next index, and no index is given twice. The
    // workers touch only their own element and the list is not resized meanwhile, so it needs no
    // lock.
    std::atomic<int> next{0};
    // A positive setting is used as given; zero or less means the number of threads the machine
    // suggests, and never fewer than one.
    const int jobs = std::max(1, inputs.jobs > 0 ? inputs.jobs : QThread::idealThreadCount());
    std::vector<std::thread> workers;
    for (int w = 0; w < jobs; ++w) {
        workers.emplace_back([&] {
            for (int k = next++; k < hymns.size(); k = next++) {
                // An exception that leaves a std::thread ends the whole process, so it is turned
                // into a fatal message on the hymn and raised after the join.
                try {
                    openHymnalConvert(hymns[k], running);
                } catch (const std::exception &error) {
                    hymns[k].fatal = hymns[k].file + QStringLiteral(": ") + QString::fromUtf8(error.what());
                }
            }
        });
    }
    // Joined before the check for fatal hymns, because a std::thread destroyed while still
    // joinable terminates the program.
    for (std::thread &worker : workers) {
        worker.join();
    }
    // The other hymns are still converted after a fatal one. With several, the first by id is
    // reported, so the message does not depend on thread timing.
    for (const OpenHymnalHymn &hymn : hymns) {
        if (!hymn.fatal.isEmpty()) {
            failGeneration(QStringLiteral("hymns: ") + hymn.fatal);
        }
    }
    const qint64 convertMs = total.elapsed();

    // Outputs: the bucket's files, the sample, the catalogue seed and the manifest.
    writer.removePath(QStringLiteral("packs/hymns"));
    // Old output is cleared only when no hymn was fatal, and before the new files are written, so
    // a hymn that has left the catalogue leaves nothing behind.
    writer.removePath(kOpenHymnalSampleFolder);
    QStringList skipped;
    Json rows = Json::array();
    Json withoutMap = Json::array();
    Json lyricNotes = Json::array();
    Json recordingsJson = Json::array();
    qint64 svgBytes = 0;
    qint64 mapBytes = 0;
    qint64 sampleBytes = 0;
    qint64 recordingBytes = 0;
    int maps = 0;
    int withLyrics = 0;
    int withScripture = 0;
    Json scriptureRows = Json::array();
    Json unreadScripture = Json::array();
    Json hymnalRows = Json::array();
    Json topicRows = Json::array();
    QMap<QString, int> topicUses;
    int hymnsWithTopics = 0;
    int runs = 0;
    int cached = 0;
    QString largestMap;
    qint64 largestMapBytes = 0;
    auto url = [](const QString &id, const QString &file) {
        return ss(kOpenHymnalBaseToken + QStringLiteral("/storage/v1/object/public/hymns/") + id + QLatin1Char('/') + file);
    };
    // Lists a recording in the manifest whether it worked or not, with null for no problem; a
    // problem is also added to the returned messages.
    auto describeRecording = [&](const QString &id, const OpenHymnalRecording &recording) {
        Json starts = Json::array();
        for (int ms : recording.passStarts) {
            starts.push_back(ms);
        }
        Json offsets = Json::array();
        for (double ms : recording.onsetOffsets) {
            offsets.push_back(ms);
        }
        recordingsJson.push_back(Json{{"id", ss(id)}, {"instrument", recording.instrument->label}, {"passes", recording.passes},
            {"durationMs", recording.durationMs}, {"passStarts", starts}, {"onsetOffsetsMs", offsets},
            {"problem", recording.problem.isEmpty() ? Json() : Json(ss(recording.problem))}, {"bytes", recording.mp3.size()}});
        if (!recording.problem.isEmpty()) {
            skipped.append(
                QStringLiteral("hymn recording %1 %2: %3").arg(id, QLatin1String(recording.instrument->label), recording.problem));
        }
    };
    for (const OpenHymnalHymn &hymn : hymns) {
        runs += hymn.toolRuns;
        cached += hymn.cachedRuns;
        const QString base = QStringLiteral("packs/hymns/") + hymn.id + QLatin1Char('/');
        Json row = Json::object();
        row["id"] = ss(hymn.id);
        row["title"] = ss(openHymnalText(hymn.record, "title"));
        row["first_line"] = hymn.lyrics.firstLine.isEmpty() ? Json() : Json(ss(hymn.lyrics.firstLine));
        const QString author = openHymnalText(hymn.record, "author");
        // The source writes "unknown" or "none" where there is no name; these become null so that
        // they are not shown as a person. The composer below is treated the same way.
        row["author"]
            = (author.isEmpty() || author == QLatin1String("unknown") || author == QLatin1String("none")) ? Json() : Json(ss(author));
        row["lyrics"] = hymn.lyrics.lyrics.isEmpty() ? Json() : Json(ss(hymn.lyrics.lyrics));
        withLyrics += hymn.lyrics.lyrics.isEmpty() ? 0 : 1;
        const QString meter = openHymnalText(hymn.record, "meter");
        row["meter"] = meter.isEmpty() ? Json() : Json(ss(meter));
        row["kind"] = "hymn";
        row["version"] = 1;
        row["hymnal_short_code"] = ss(OpenHymnalHymnal::kId);
        row["hymnal_name"] = ss(OpenHymnalHymnal::kName);
        const QString tune = openHymnalText(hymn.record, "tune");
        row["tune_short_code"] = tune.isEmpty() ? Json() : Json(ss(OpenHymnalHymnal::tuneShortCode(tune)));
        row["tune_name"] = tune.isEmpty() ? Json() : Json(ss(tune));
        const QString composer = openHymnalText(hymn.record, "composer");
        row["tune_composer"] = (composer.isEmpty() || composer == QLatin1String("unknown") || composer == QLatin1String("none"))
            ? Json()
            : Json(ss(composer));
        row["status"] = "approved";
        // The four URL columns start as null, so each row has them, and a column is filled only
        // when its file has been written.
        row["score_svg_url"] = Json();
        row["score_map_url"] = Json();
        row["audio_url_piano"] = Json();
        row["audio_url_organ"] = Json();
        if (!hymn.map.isEmpty()) {
            svgBytes += writer.writeFile(base + QStringLiteral("score.svg"), hymn.svg);
            mapBytes += writer.writeFile(base + QStringLiteral("score.map.json"), hymn.map);
            // Only a larger map replaces the current one, so of two equally large maps the one
            // with the lower id stays.
            if (hymn.map.size() > largestMapBytes) {
                largestMapBytes = hymn.map.size();
                largestMap = hymn.id;
            }
            row["score_svg_url"] = url(hymn.id, QStringLiteral("score.svg"));
            row["score_map_url"] = url(hymn.id, QStringLiteral("score.map.json"));
            ++maps;
        } else {
            withoutMap.push_back(Json{{"id", ss(hymn.id)}, {"reason", ss(hymn.noMap)}});
            skipped.append(QStringLiteral("hymn map %1: %2").arg(hymn.id, hymn.noMap));
        }
        for (const OpenHymnalRecording &recording : hymn.recordings) {
            describeRecording(hymn.id, recording);
            // Recordings are written only next to a map: a hymn may have been recorded and still
            // have its map refused afterwards.
            if (recording.problem.isEmpty() && !recording.mp3.isEmpty() && !hymn.map.isEmpty()) {
                const QString name = QLatin1String(recording.instrument->file) + QStringLiteral(".mp3");
                recordingBytes += writer.writeFile(base + name, recording.mp3);
                row[recording.instrument->column] = url(hymn.id, name);
            }
        }
        if (hymn.sample) {
            // Unlike other hymns, the sample must have a map; without one the run stops here
            // instead of leaving the sample folder incomplete.
            if (hymn.sampleMap.isEmpty()) {
                failGeneration(QStringLiteral("hymns: the sample hymn %1 has no map (%2)").arg(hymn.file, hymn.noMap));
            }
            sampleBytes += writer.writeFile(kOpenHymnalSampleFolder + QStringLiteral("/tismid.svg"), hymn.svg);
            sampleBytes += writer.writeFile(kOpenHymnalSampleFolder + QStringLiteral("/tismid.scoremap.json"), hymn.sampleMap);
            for (const OpenHymnalRecording &recording : hymn.sampleRecordings) {
                // The sample is listed under a fixed id of its own, which keeps its recordings
                // apart from the catalogue recording of the same hymn.
                describeRecording(QStringLiteral("tis_midnight-olive_brow"), recording);
                if (recording.problem.isEmpty() && !recording.mp3.isEmpty()) {
                    sampleBytes += writer.writeFile(kOpenHymnalSampleFolder + QStringLiteral("/tismid_")
                            + QLatin1String(recording.instrument->file) + QStringLiteral(".mp3"),
                        recording.mp3);
                }
            }
        }
        for (const QString &note : hymn.lyrics.notes) {
            lyricNotes.push_back(ss(hymn.id + QStringLiteral(": ") + note));
        }
        // A mismatch is only noted, not refused: with 3 numbered stanzas in the lyrics and a
        // highest stanza of 4 the hymn is kept and the manifest shows both numbers.
        if (hymn.lyrics.numberedStanzas != hymn.highestStanza && !hymn.lyrics.lyrics.isEmpty()) {
            lyricNotes.push_back(ss(QStringLiteral("%1: %2 stanzas in the lyrics, the file numbers %3")
                                        .arg(hymn.id)
                                        .arg(hymn.lyrics.numberedStanzas)
                                        .arg(hymn.highestStanza)));
        }
        const QString scriptureText = openHymnalText(hymn.record, "scripture");
        withScripture += scriptureText.isEmpty() ? 0 : 1;
        const OpenHymnalHymnal::ScriptureReading scripture = OpenHymnalHymnal::readScripture(scriptureText);
        Json refs = Json::array();
        for (const Json &ref : scripture.refs) {
            // The row number is the count of references before this one is added, so the ids of a
            // hymn end in "-0", "-1" and so on.
            Json indexRow{{"id", ss(hymn.id + QLatin1Char('-') + QString::number(refs.size()))}, {"hymn_id", ss(hymn.id)}};
            indexRow.update(ref);
            indexRow["ref_type"] = "primary";
            indexRow["source"] = ss(OpenHymnalHymnal::kId);
            refs.push_back(indexRow);
            // The same row goes into the seed's table and, through refs, into the hymn's own entry
            // in the installed file.
            scriptureRows.push_back(indexRow);
        }
        for (const QString &part : scripture.unread) {
            unreadScripture.push_back(Json{{"id", ss(hymn.id)}, {"text", ss(part)}});
        }
        rows.push_back(row);
        // The installed file's row: the same hymn with its passages and topics.
        Json fileRow = row;
        fileRow.erase("status");
        // Here the score's address has another name than in the seed, so it is copied before the
        // old key is erased.
        fileRow["score_url"] = fileRow["score_svg_url"];
        fileRow.erase("score_svg_url");
        fileRow.erase("score_map_url");
        const QStringList topicEntries = OpenHymnalHymnal::readTopics(openHymnalText(hymn.record, "topics"));
        fileRow["topics"] = jsonStringList(topicEntries);
        // The file keeps the source's entries as text, while the topic table links the hymn only
        // to the built-in ids they name.
        const QStringList topicIds = OpenHymnalHymnal::builtInTopicIds(topicEntries);
        for (const QString &topicId : topicIds) {
            topicRows.push_back(Json{{"hymn_id", ss(hymn.id)}, {"topic_id", ss(topicId)}, {"attestation_kind", Json()}});
            // This counts hymns and not entries, because builtInTopicIds returns an id at most
            // once per hymn.
            ++topicUses[topicId];
        }
        hymnsWithTopics += topicIds.isEmpty() ? 0 : 1;
        fileRow["hymn_scripture_index"] = refs;
        hymnalRows.push_back(fileRow);
    }
    writer.removePath(QStringLiteral("packs/hymnals"));
    const QString hymnalFile = OpenHymnalHymnal::kId + QStringLiteral("/index.compact.json");
    // Written before the hymnal's catalogue row is put together, as the row states the file's size
    // in bytes.
    const qint64 hymnalBytes = writer.writeFile(QStringLiteral("packs/hymnals/") + hymnalFile, toJsonBytes(Json{{"hymns", hymnalRows}}));
    const Json hymnal{{"id", ss(OpenHymnalHymnal::kId)}, {"name", ss(OpenHymnalHymnal::kName)}, {"short_code", ss(OpenHymnalHymnal::kId)},
        {"tradition", Json()}, {"year_published", Json()},
        {"description", "Public-domain hymns of the Open Hymnal Project, with their words, tunes and the passages they set"},
        {"cover_url", Json()}, {"data_url", ss(kOpenHymnalBaseToken + QStringLiteral("/storage/v1/object/public/hymnals/") + hymnalFile)},
        {"file_size_bytes", hymnalBytes}, {"hymn_count", int(hymnalRows.size())}, {"sort_order", 0}, {"version", 1}};
    writer.writeFile(QStringLiteral("seed/hymn_catalog.json"),
        toJsonBytes(Json{{"tables",
            Json{{"hymn_catalog", rows}, {"hymnal_catalog", Json::array({hymnal})}, {"hymn_scripture_index", scriptureRows},
                {"hymn_topics", topicRows}}}}));
    QString mostUsedTopic;
    // QMap iterates in key order and only a higher count replaces the current choice, so a tie
    // goes to the topic id that sorts first. Without topic links the name stays empty and the
    // manifest has null.
    for (auto it = topicUses.cbegin(); it != topicUses.cend(); ++it) {
        if (mostUsedTopic.isEmpty() || it.value() > topicUses.value(mostUsedTopic)) {
            mostUsedTopic = it.key();
        }
    }

    Json toolVersions = Json::object();
    for (const char *package : {"abcm2ps", "abcmidi", "fluidsynth", "fluid-soundfont-gm", "lame"}) {
        toolVersions[package] = ss(openHymnalDebian(inputs, QLatin1String(package)));
    }
    // Records what went in and what came out: tool packages, counts, and each hymn without a map
    // or scripture part left unread, with its reason or text.
    const Json manifest{{"source",
                            "shared data hymns_openhymnal (Open Hymnal Project; texts public domain, engravings freely distributable); "
                            "openhymnal_hymns.json for titles, authors, meters, extra stanzas and the topic index"},
        {"tools", toolVersions}, {"hymns", int(hymns.size())}, {"catalogueRows", int(rows.size())}, {"maps", maps},
        {"withoutMap", withoutMap}, {"withLyrics", withLyrics}, {"lyricNotes", lyricNotes}, {"recordings", recordingsJson},
        {"hymnal", Json{{"id", ss(OpenHymnalHymnal::kId)}, {"hymns", int(hymnalRows.size())}, {"bytes", hymnalBytes}}},
        {"topics",
            Json{{"source", "the Open Hymnal's topic index (the \"topics\" of openhymnal_hymns.json) matched to the built-in topic names"},
                {"links", int(topicRows.size())}, {"hymns", hymnsWithTopics}, {"topics", int(topicUses.size())},
                {"mostUsed",
                    mostUsedTopic.isEmpty() ? Json() : Json{{"id", ss(mostUsedTopic)}, {"hymns", topicUses.value(mostUsedTopic)}}}}},
        {"scripture", Json{{"hymnsWithField", withScripture}, {"references", int(scriptureRows.size())}, {"unread", unreadScripture}}},
        {"sample",
            Json{{"id", "tis_midnight-olive_brow"}, {"file", ss(kOpenHymnalSampleFile)},
                {"note", "the only Open Hymnal setting of the text, to the tune St Cross"}}},
        {"bytes", Json{{"svg", svgBytes}, {"maps", mapBytes}, {"sample", sampleBytes}, {"recordings", recordingBytes}}},
        {"largestMap", Json{{"id", ss(largestMap)}, {"bytes", largestMapBytes}}}};
    writer.writeFile(QStringLiteral("assets/hymns/generated-manifest.json"), toJsonBytes(manifest));

    // Hymns without a map are the total less the maps written: 300 hymns with 290 maps would show
    // 10 without.
    inputs.print(QStringLiteral("[assetgen] hymns: %1 hymns, %2 maps, %3 without (%4 tool runs, %5 from the cache), converted in %6 s")
                     .arg(hymns.size())
                     .arg(maps)
                     .arg(hymns.size() - maps)
                     .arg(runs)
                     .arg(cached)
                     .arg(double(convertMs) / 1000.0, 0, 'f', 2));
    inputs.print(QStringLiteral("[assetgen]   hymnal %1: %2 hymns; %3 of them cite scripture, %4 references, %5 parts unread")
                     .arg(OpenHymnalHymnal::kId)
                     .arg(hymnalRows.size())
                     .arg(withScripture)
                     .arg(scriptureRows.size())
                     .arg(unreadScripture.size()));
    inputs.print(QStringLiteral("[assetgen]   topics: %1 links over %2 hymns, %3 built-in topics; %4 recordings")
                     .arg(topicRows.size())
                     .arg(hymnsWithTopics)
                     .arg(topicUses.size())
                     .arg(recordingsJson.size()));
    inputs.print(QStringLiteral("[assetgen]   SVG %1, maps %2, recordings %3, built-in sample %4; total %5 s")
                     .arg(openHymnalMegabytes(svgBytes), openHymnalMegabytes(mapBytes), openHymnalMegabytes(recordingBytes),
                         openHymnalMegabytes(sampleBytes))
                     .arg(double(total.elapsed()) / 1000.0, 0, 'f', 2));
    return skipped;
}
