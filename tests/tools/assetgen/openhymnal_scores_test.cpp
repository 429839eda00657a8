// The hymn score converter on small inputs shaped like the Open Hymnal's: the ABC timing
// reader, the map of a two-voice, two-stanza tune engraved by abcm2ps (systems, lyric rows,
// cursor columns, note roll), the catalogue's lyrics text, and the helpers that measure
// and run the tools.

#include "abc_tune.h"
#include "engraved_page.h"
#include "hymn_lyrics.h"
#include "midi_file.h"
#include "openhymnal_scores.h"
#include "score_map_writer.h"
#include "tool_runner.h"
#include "wave_file.h"

#include "utils/json.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two voices on one staff, two music lines; the first line is repeated and ties its F over
// the bar; the second line's melody has a chord. Both lines carry two stanzas, the second
// line's words unnumbered (they follow the stanzas above them).
const QByteArray kOpenHymnalFixtureAbc = R"(X:1
T:Fixture
M:4/4
L:1/4
Q:1/4=120
%%staves (S1 S2)
V:S1 clef=treble
V:S2
K:C
[V:S1] |: C D E F- | F2 G2 :|
w: 1.~Lo-rem ip-sum _ do
w: 2.~Se-cond ver-se _ here
[V:S2] |: C, D, E, F, | A,2 B,2 :|
[V:S1] c2 [ce]2 | c4 |]
w: third words here
w: fourth ones there
[V:S2] E2 G2 | C4 |]
)";

bool openHymnalHasTool(const char *program)
{
    return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty();
}

QByteArray openHymnalEngrave(const QByteArray &abc)
{
    ToolRunner runner{QString()};
    ToolRunner::Run run;
    run.program = QStringLiteral("abcm2ps");
    run.arguments
        = {QStringLiteral("-g"), QStringLiteral("-A"), QStringLiteral("-O"), QStringLiteral("score.svg"), QStringLiteral("tune.abc")};
    run.inputs = {{QStringLiteral("tune.abc"), abc}};
    const ToolRunner::Result result = runner.run(run);
    EXPECT_TRUE(result.finished) << ss(result.error);
    for (const auto &[name, bytes] : result.outputs) {
        if (name.endsWith(QLatin1String(".svg"))) {
            return bytes;
        }
    }
    ADD_FAILURE() << "abcm2ps wrote no page: " << result.log.toStdString();
    return {};
}

// The played starts and lengths of a voice, in quarters.
struct OpenHymnalPlayed
{
    double start;
    double length;
    bool operator==(const OpenHymnalPlayed &other) const
    {
        return std::abs(start - other.start) < 1e-9 && std::abs(length - other.length) < 1e-9;
    }
};

std::vector<OpenHymnalPlayed> openHymnalPlay(const QByteArray &body)
{
    const AbcMusic::Tune tune = AbcMusic::readTune("X:1\nT:t\nM:4/4\nL:1/4\nK:C\n" + body + "\n");
    EXPECT_TRUE(tune.problems.isEmpty()) << ss(tune.problems.join(QStringLiteral("; ")));
    std::vector<OpenHymnalPlayed> out;
    if (tune.voices.isEmpty()) {
        return out;
    }
    const AbcMusic::Voice &voice = tune.voices.first();
    const AbcMusic::PlayedVoice played = AbcMusic::playVoice(voice);
    for (const AbcMusic::PlayedNote &note : played.notes) {
        out.push_back(
            {double(note.start) / AbcMusic::kTicksPerQuarter, double(voice.notes[note.note].length) / AbcMusic::kTicksPerQuarter});
    }
    return out;
}

QByteArray openHymnalWave(const std::vector<double> &samples, int rate)
{
    QByteArray data;
    for (double v : samples) {
        const qint16 s = qint16(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        data.append(char(s & 0xFF));
        data.append(char((s >> 8) & 0xFF));
    }
    auto le = [](quint32 value, int size) {
        QByteArray out;
        for (int k = 0; k < size; ++k) {
            out.append(char((value >> (8 * k)) & 0xFF));
        }
        return out;
    };
    return "RIFF" + le(quint32(36 + data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(quint32(rate), 4)
        + le(quint32(rate * 2), 4) + le(2, 2) + le(16, 2) + "data" + le(quint32(data.size()), 4) + data;
}

} // namespace

TEST(OpenHymnalScores, ReaderTimesLengthsRhythmsAndRepeats)
{
    struct Case
    {
        const char *body;
        std::vector<OpenHymnalPlayed> played;
    };
    const Case cases[] = {
        {"C D2 E/ F3/2 G/4", {{0, 1}, {1, 2}, {3, 0.5}, {3.5, 1.5}, {5, 0.25}}},
        {"C>D E<F", {{0, 1.5}, {1.5, 0.5}, {2, 0.5}, {2.5, 1.5}}},
        {"(3CDE F", {{0, 2.0 / 3}, {2.0 / 3, 2.0 / 3}, {4.0 / 3, 2.0 / 3}, {2, 1}}},
        {"[CEG]2 [C2E2] z F", {{0, 2}, {2, 2}, {4, 1}, {5, 1}}}, // the rest is played too
        {"{ga}C !fermata!D \"Am\"E (FG)", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        // Repeats and endings: A B C | A B D.
        {"|: A B |1 C2 :|2 D2 |]", {{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}}},
        {"A2 B2 |: c4 :| d4 |]", {{0, 2}, {2, 2}, {4, 4}, {8, 4}, {12, 4}}},
        // A voice overlay starts again at its bar.
        {"C2 D2 & E4 | F4 |]", {{0, 2}, {0, 4}, {2, 2}, {4, 4}}},
        {"[L:1/8] C D [L:1/4] E", {{0, 0.5}, {0.5, 0.5}, {1, 1}}},
    };
    for (const Case &c : cases) {
        const std::vector<OpenHymnalPlayed> played = openHymnalPlay(c.body);
        ASSERT_EQ(played.size(), c.played.size()) << c.body;
        for (size_t k = 0; k < played.size(); ++k) {
            EXPECT_EQ(played[k], c.played[k]) << c.body << " note " << k << ": " << played[k].start << "+" << played[k].length;
        }
    }

    // Pitches follow the key and the bar's accidentals; ties join equal spellings.
    const AbcMusic::Tune tune = AbcMusic::readTune("X:1\nT:t\nL:1/4\nK:D\nF ^c =F F | F- F c' C, |\n");
    const QList<AbcMusic::Note> &notes = tune.voices.first().notes;
    QList<int> pitches;
    for (const AbcMusic::Note &note : notes) {
        pitches.append(note.pitches.value(0));
    }
    EXPECT_EQ(pitches, (QList<int>{66, 73, 65, 65, 66, 66, 85, 49}));
    const QList<ScoreMapWriter::SoundingNote> sounding
        = ScoreMapWriter::soundingNotes(tune.voices.first(), AbcMusic::playVoice(tune.voices.first()));
    ASSERT_EQ(sounding.size(), 7) << "the tied F sounds once";
    EXPECT_EQ(sounding[4].startTicks, 4 * AbcMusic::kTicksPerQuarter);
    EXPECT_EQ(sounding[4].endTicks, 6 * AbcMusic::kTicksPerQuarter);

    // Without Q: the tune plays 120 quarters a minute; a tempo mark changes it from where it stands.
    const AbcMusic::TempoMap plain({});
    EXPECT_DOUBLE_EQ(plain.msAt(AbcMusic::kTicksPerQuarter), 500.0);
    const ScoreMapWriter::PassTiming timed
        = ScoreMapWriter::passTiming(AbcMusic::readTune("X:1\nT:t\nL:1/4\nQ:1/4=60\nK:C\nC D [Q:1/2=60] E F|\n"));
    EXPECT_DOUBLE_EQ(timed.passMs, 1000 + 1000 + 500 + 500);

    EXPECT_FALSE(AbcMusic::readTune("X:1\nT:t\nK:C\nC D # E\n").problems.isEmpty()) << "unknown syntax is reported, not guessed";
}

TEST(OpenHymnalScores, FixtureMapHasSystemsRowsCursorAndRoll)
{
    if (!openHymnalHasTool("abcm2ps")) {
        GTEST_SKIP() << "abcm2ps not installed (scripts/setup.sh installs it)";
    }
    const AbcMusic::Tune tune = AbcMusic::readTune(kOpenHymnalFixtureAbc);
    ASSERT_TRUE(tune.problems.isEmpty()) << ss(tune.problems.join(QStringLiteral("; ")));
    ASSERT_EQ(tune.voices.size(), 2);
    const ScoreMapWriter::PassTiming timing = ScoreMapWriter::passTiming(tune);
    ASSERT_EQ(timing.melody, 0);
    EXPECT_DOUBLE_EQ(timing.passMs, 12000) << "8 beats played twice, then 8, at 120";

    const QByteArray svg = openHymnalEngrave(kOpenHymnalFixtureAbc);
    ASSERT_FALSE(svg.isEmpty());
    const EngravedPage::Page page = EngravedPage::read(svg);
    const QList<HymnLyrics::Row> rows = HymnLyrics::underlay(tune.voices[timing.melody]);
    ScoreMapWriter::Inputs inputs;
    inputs.tune = &tune;
    inputs.timing = &timing;
    inputs.page = &page;
    inputs.rows = &rows;
    inputs.verseCount = HymnLyrics::highestStanza(tune, rows);
    EXPECT_EQ(inputs.verseCount, 2);
    const ScoreMapWriter::Outcome outcome = ScoreMapWriter::build(inputs);
    ASSERT_TRUE(outcome.map) << ss(outcome.reason);
    const Json &map = *outcome.map;
    EXPECT_TRUE(ScoreMapWriter::validate(map).isEmpty());

    EXPECT_EQ(map["format"], "hymn-scoremap-v1");
    EXPECT_DOUBLE_EQ(map["w"].get<double>(), page.width);
    EXPECT_DOUBLE_EQ(map["h"].get<double>(), page.height);
    EXPECT_EQ(map["durationMs"], 12000);
    EXPECT_EQ(map["bpm"], 120.0);
    EXPECT_EQ(map["noteFraction"], 1.0);
    EXPECT_EQ(map["verseCount"], 2);
    EXPECT_FALSE(map.contains("passMs")) << "no recording, no timing of one";

    // One system per music line, from its staff lines, with both stanzas' rows under it.
    const Json &systems = map["systems"];
    ASSERT_EQ(systems.size(), 2u);
    const double space = map["space"].get<double>();
    EXPECT_GT(space, 0);
    for (size_t s = 0; s < systems.size(); ++s) {
        const Json &system = systems[s];
        SCOPED_TRACE(s);
        const EngravedPage::Staff &staff = page.staves[int(s)];
        EXPECT_NEAR(system["x"].get<double>(), staff.x, 0.01);
        EXPECT_NEAR(system["w"].get<double>(), staff.width, 0.01);
        EXPECT_LE(system["y"].get<double>(), staff.top);
        EXPECT_GE(system["y"].get<double>() + system["h"].get<double>(), staff.bottom);
        ASSERT_EQ(system["rows"].size(), 2u);
        EXPECT_EQ(system["rows"][0]["n"], 1);
        EXPECT_EQ(system["rows"][1]["n"], 2);
        const double rowTop = system["rows"][0]["y"].get<double>();
        EXPECT_GT(rowTop, staff.bottom) << "the words stand under the staff";
        EXPECT_GT(system["rows"][1]["y"].get<double>(), rowTop);
        EXPECT_FALSE(system.contains("shared"));
    }
    // "1.~Lo-" is engraved as one text "1. Lo": the row starts at "Lo", after the number.
    double numberedX = -1;
    for (const EngravedPage::Text &text : page.texts) {
        if (text.text == QLatin1String("1. Lo")) {
            numberedX = text.x;
        }
    }
    ASSERT_GE(numberedX, 0);
    const double rowX = systems[0]["rows"][0]["x"].get<double>();
    EXPECT_GT(rowX, numberedX + 0.5 * space);
    EXPECT_LT(rowX, numberedX + 4 * space);

    // Cursor columns at the melody's onsets over the 24 beats of one pass: the tied F has one
    // column, the repeat goes round once more (its end bar taking a column of its own at the
    // jump), the chord is one column with its heads and the other voice's.
    struct Column
    {
        double beat;
        int system;
        size_t heads;
    };
    const Column expected[] = {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {3, 0, 2}, {6, 0, 2}, {8, 0, 0}, {8, 0, 2}, {9, 0, 2}, {10, 0, 2},
        {11, 0, 2}, {14, 0, 2}, {16, 1, 2}, {18, 1, 3}, {20, 1, 2}};
    const Json &cursor = map["cursor"];
    ASSERT_EQ(cursor.size(), std::size(expected));
    for (size_t k = 0; k < cursor.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(cursor[k]["f"].get<double>(), expected[k].beat / 24, 1e-5);
        EXPECT_EQ(cursor[k]["sys"], expected[k].system);
        EXPECT_EQ(cursor[k]["n"].size(), expected[k].heads);
    }
    // The bar column stands at the repeat's end bar, right of the last note before it.
    EXPECT_GT(cursor[5]["x"].get<double>(), cursor[4]["x"].get<double>());
    // Columns move right along a system, and start back at the left after the repeat.
    EXPECT_GT(cursor[1]["x"].get<double>(), cursor[0]["x"].get<double>());
    EXPECT_NEAR(cursor[6]["x"].get<double>(), cursor[0]["x"].get<double>(), 0.01);

    // The roll: the repeat played twice, the tie as one note, the melody voice 0.
    const Json &notes = map["roll"]["notes"];
    EXPECT_EQ(notes.size(), 29u);
    auto has = [&](int start, int end, int pitch, int voice) {
        for (const Json &note : notes) {
            if (note == Json::array({start, end, pitch, voice})) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has(0, 500, 60, 0));
    EXPECT_TRUE(has(4000, 4500, 60, 0)) << "the repeat";
    EXPECT_TRUE(has(1500, 3000, 65, 0)) << "the tied F";
    EXPECT_TRUE(has(5500, 7000, 65, 0));
    EXPECT_FALSE(has(2000, 3000, 65, 0));
    EXPECT_TRUE(has(9000, 10000, 72, 0) && has(9000, 10000, 76, 0)) << "the chord";
    EXPECT_TRUE(has(0, 500, 48, 1));
    EXPECT_TRUE(has(10000, 12000, 60, 1));
    for (size_t k = 1; k < notes.size(); ++k) {
        EXPECT_LE(notes[k - 1][0].get<int>(), notes[k][0].get<int>());
    }

    // Syllables per stanza, on the melody's notes (the repeat's first playing).
    const Json &syl = map["roll"]["syl"];
    ASSERT_EQ(syl.size(), 2u);
    auto textAt = [&](int stanza, int startMs) {
        for (const Json &s : syl[stanza]) {
            const Json &note = notes[s[0].get<int>()];
            if (note[0] == startMs && note[3] == 0) {
                return s[1].get<std::string>();
            }
        }
        return std::string();
    };
    EXPECT_EQ(textAt(0, 0), "Lo-");
    EXPECT_EQ(textAt(1, 0), "Se-");
    EXPECT_EQ(textAt(0, 1500), "sum") << "the held syllable is on the tie's first note";
    EXPECT_EQ(textAt(0, 8000), "third");
    EXPECT_EQ(textAt(1, 10000), "there");

    if (openHymnalHasTool("abc2midi")) {
        ToolRunner runner{QString()};
        ToolRunner::Run run;
        run.program = QStringLiteral("abc2midi");
        run.arguments = {QStringLiteral("tune.abc"), QStringLiteral("-o"), QStringLiteral("tune.mid"), QStringLiteral("-silent")};
        run.inputs = {{QStringLiteral("tune.abc"), kOpenHymnalFixtureAbc}};
        const ToolRunner::Result result = runner.run(run);
        ASSERT_EQ(result.outputs.size(), 1);
        EXPECT_EQ(ScoreMapWriter::compareWithMidi(tune, timing, MidiFile::read(result.outputs.first().second)), QString());
    }

    // The page the app shows: no annotations, no comments, the hymn's title, a view box.
    const QString cleaned = QString::fromUtf8(EngravedPage::clean(svg, QStringLiteral("A <Fixture>"), page));
    EXPECT_FALSE(cleaned.contains(QLatin1String("<abc ")));
    EXPECT_FALSE(cleaned.contains(QLatin1String("<!--")));
    EXPECT_TRUE(cleaned.contains(QLatin1String("<title>A &lt;Fixture&gt;</title>")));
    EXPECT_TRUE(cleaned.contains(QLatin1String("viewBox=\"0 0 ")));
    EXPECT_EQ(EngravedPage::read(cleaned.toUtf8()).staves.size(), page.staves.size());
}

TEST(OpenHymnalScores, MapCheckCatchesWhatTheReaderRejects)
{
    const Json good = Json::parse(R"({"format": "hymn-scoremap-v1", "w": 800, "h": 600,
        "systems": [{"x": 50, "y": 100, "w": 700, "h": 60, "rows": [{"y": 170, "h": 12, "n": 1, "x": 60}]}],
        "cursor": [{"f": 0, "x": 60, "sys": 0, "n": [[61, 130]]}, {"f": 0.5, "x": 300, "sys": 0, "n": []}],
        "roll": {"notes": [[0, 500, 60, 0]], "syl": [[[0, "Lo"]]]}})");
    EXPECT_TRUE(ScoreMapWriter::validate(good).isEmpty());
    struct Case
    {
        const char *what;
        const char *pointer;
        Json value;
    };
    const Case cases[] = {
        {"another format", "/format", "hymn-scoremap-v2"},
        {"no height", "/h", Json()},
        {"a falling fraction", "/cursor/1/f", -0.1},
        {"a fraction of 1", "/cursor/1/f", 1.0},
        {"a system out of range", "/cursor/0/sys", 3},
        {"a head outside its system", "/cursor/0/n/0/1", 400},
        {"a verse count as text", "/verseCount", "2"},
        {"a syllable past the notes", "/roll/syl/0/0/0", 1},
        {"a roll note ending at its start", "/roll/notes/0/1", 0},
    };
    for (const Case &c : cases) {
        Json broken = good;
        if (c.value.is_null()) {
            broken.erase("h");
        } else {
            broken[Json::json_pointer(c.pointer)] = c.value;
        }
        EXPECT_FALSE(ScoreMapWriter::validate(broken).isEmpty()) << c.what;
    }
}

TEST(OpenHymnalScores, LyricsTextKeepsEveryStanzaAndOneRefrain)
{
    // A refrain before the verses (as "Lift High the Cross" sings it), two verses of two
    // music lines, and extra stanzas split at "/".
    const AbcMusic::Tune tune = AbcMusic::readTune(R"(X:1
T:t
L:1/4
K:C
C D E F |
w: Lift high the cross,
G A B c |
w: 1.~Come, breth- ren, fol-
w: 2.~Led on their way
c B A G |
w: low where our
w: by this tri- umph-
F E D C |]
w: Cap- tain trod,
w: ant sign,
W: 3. Each new-born servant / Bears on the brow
W:
W: 4. This is the sign / and angels veil
)");
    const QList<HymnLyrics::Row> rows = HymnLyrics::underlay(tune.voices.first());
    ASSERT_EQ(rows.size(), 7);
    EXPECT_FALSE(rows[0].stanza) << "the opening line has no number: a refrain";
    EXPECT_EQ(rows[3].stanza, 1);
    EXPECT_EQ(rows[4].stanza, 2);
    EXPECT_EQ(rows[1].numberPrefix, QStringLiteral("1. "));
    EXPECT_EQ(HymnLyrics::highestStanza(tune, rows), 4) << "the W: stanzas count too";

    const HymnLyrics::Text text = HymnLyrics::lyricsText(rows,
        {QStringLiteral("3.Each new-born servant / Bears on the brow"), QStringLiteral("4. This is the sign / and angels veil")},
        QStringLiteral("4"));
    EXPECT_EQ(text.lyrics,
        QStringLiteral("Refrain:\nLift high the cross,\n\n"
                       "1. Come, brethren, fol-\nlow where our\nCaptain trod,\n\n"
                       "2. Led on their way\nby this triumph-\nant sign,\n\n"
                       "3. Each new-born servant\nBears on the brow\n\n"
                       "4. This is the sign\nand angels veil"));
    EXPECT_EQ(text.numberedStanzas, 4);
    EXPECT_EQ(text.firstLine, QStringLiteral("Lift high the cross"));
    EXPECT_TRUE(text.notes.isEmpty());
}

TEST(OpenHymnalScores, IdsMidiWaveAndToolRuns)
{
    EXPECT_EQ(openHymnalId(QStringLiteral("Amazing_Grace-New_Britain.abc")), QStringLiteral("amazing_grace-new_britain"));
    EXPECT_EQ(openHymnalId(QStringLiteral("Jesu,_Joy of Man's.abc")), QStringLiteral("jesu__joy_of_man_s"));
    EXPECT_EQ(openHymnalId(QStringLiteral("../Évangile.abc")), QStringLiteral("____vangile"));

    // abc2midi writes its default tempo and the tune's at one tick: the tune's holds.
    MidiFile::Song song;
    song.division = 480;
    MidiFile::Track track;
    track.events = {{1, 0xFF, 0x51, QByteArray::fromHex("07a120")}, {1, 0xFF, 0x51, QByteArray::fromHex("068a1b")},
        {1, 0x90, 0, QByteArray::fromHex("3c40")}, {481, 0x80, 0, QByteArray::fromHex("3c00")}, {481, 0xFF, 0x2F, {}}};
    song.tracks = {track};
    const MidiFile::Song back = MidiFile::read(MidiFile::write(song));
    EXPECT_EQ(MidiFile::firstTempo(back), 428571);
    const MidiFile::TrackNotes notes = MidiFile::notesOf(back.tracks.first());
    EXPECT_EQ(notes.count, 1);
    EXPECT_EQ(notes.lastOff, 481);
    EXPECT_THROW(MidiFile::read("RIFF"), std::runtime_error);

    // Onsets: from silence, and where a ringing sound falls and a new one rises.
    const int rate = 8000;
    std::vector<double> samples(rate, 0.0);
    for (int k = 0; k < rate; ++k) {
        const double t = double(k) / rate;
        if (t >= 0.5) {
            samples[k] = 0.5 * std::sin(2 * M_PI * 440 * t);
        } else if (t >= 0.1) {
            samples[k] = 0.3 * std::exp(-(t - 0.1) * 4) * std::sin(2 * M_PI * 330 * t);
        }
    }
    const WaveFile wave(openHymnalWave(samples, rate));
    EXPECT_NEAR(wave.durationMs(), 1000, 0.5);
    EXPECT_NEAR(wave.peak(), 0.5, 0.01);
    ASSERT_TRUE(wave.onsetNear(100).has_value());
    EXPECT_NEAR(*wave.onsetNear(100), 0, 6);
    ASSERT_TRUE(wave.onsetNear(480).has_value());
    EXPECT_NEAR(*wave.onsetNear(480), 20, 6) << "the rise over the ringing tail";
    EXPECT_FALSE(wave.onsetNear(800).has_value()) << "a steady sound has no onset";
    EXPECT_THROW(WaveFile("RIFF0000WAVE"), std::runtime_error);

    // Tool runs: outputs come back, a second run with the same inputs from the cache, and a
    // run over its time limit does not count as finished.
    QTemporaryDir cache;
    ToolRunner runner(cache.path());
    ToolRunner::Run copy;
    copy.program = QStringLiteral("cp");
    copy.arguments = {QStringLiteral("in.txt"), QStringLiteral("out.txt")};
    copy.inputs = {{QStringLiteral("in.txt"), "words"}};
    const ToolRunner::Result first = runner.run(copy);
    ASSERT_TRUE(first.finished);
    EXPECT_FALSE(first.cached);
    ASSERT_EQ(first.outputs.size(), 1);
    EXPECT_EQ(first.outputs.first(), (ToolRunner::File{QStringLiteral("out.txt"), "words"}));
    const ToolRunner::Result second = runner.run(copy);
    EXPECT_TRUE(second.cached);
    EXPECT_EQ(second.outputs, first.outputs);
    copy.inputs = {{QStringLiteral("in.txt"), "other words"}};
    EXPECT_FALSE(runner.run(copy).cached) << "new inputs run again";

    ToolRunner::Run slow;
    slow.program = QStringLiteral("sleep");
    slow.arguments = {QStringLiteral("5")};
    slow.timeoutMs = 200;
    const ToolRunner::Result late = ToolRunner(QString()).run(slow);
    EXPECT_FALSE(late.finished);
    EXPECT_FALSE(late.error.isEmpty());
    ToolRunner::Run escaping = copy;
    escaping.inputs = {{QStringLiteral("../in.txt"), "words"}};
    EXPECT_FALSE(ToolRunner(QString()).run(escaping).finished) << "input names stay inside the run's folder";
}
