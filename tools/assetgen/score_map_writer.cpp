/*
 * Joins the parsed ABC tune, its engraved page and its lyric rows into a JSON map that ties
 * moments of one pass to places on the page. passTiming comes first: it plays the voices, picks
 * the melody and fixes the length of a pass, and both compareWithMidi and build take its result.
 * soundingNotes merges tied notes and serves the MIDI comparison, the cursor and the roll, so they
 * agree on what counts as a struck note. build finds notes on the page by their row and column in
 * the ABC source, gives up with a reason when a needed part cannot be placed, and passes the
 * finished map through validate before handing it out.
 */
#include "score_map_writer.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace ScoreMapWriter {

namespace {

// std::round keeps the sign: -0.004 with 2 decimals becomes -0.4, then -0.0. That compares equal
// to 0, so the last line returns a plain 0.0.
double scoreRounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return rounded == 0 ? 0.0 : rounded; // no "-0.0"
}

// False for a voice without notes or with nothing but rests. Such a voice cannot be the melody and
// is left out of the MIDI comparison and the roll.
bool scoreHasSound(const AbcMusic::Voice &voice)
{
    return std::any_of(voice.notes.begin(), voice.notes.end(), [](const AbcMusic::Note &n) { return !n.rest; });
}

// Width of a stanza number drawn before the words ("1. "), in ems of the lyric font:
// abcm2ps's Times widths.
double scorePrefixEms(const QString &prefix)
{
    // "1. " comes to 0.5 + 0.25 + 0.25 = 1 em, "12. " to 1.5 em; an empty prefix gives 0.
    double ems = 0;
    for (QChar c : prefix) {
        if (c.isDigit()) {
            ems += 0.5;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char(' ')) {
            ems += 0.25;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            ems += 0.333;
        } else {
            ems += 0.45;
        }
    }
    return ems;
}

// The standard library has no hash for a pair. The row goes into the upper 32 bits and the column
// into the lower, so (2, 5) and (5, 2) give different values.
struct ScoreKeyHash
{
    std::size_t operator()(const std::pair<int, int> &key) const { return std::hash<qint64>()((qint64(key.first) << 32) | key.second); }
};

} // namespace

// The melody is the first voice that has both lyrics and a sounding note, else the first that
// sounds at all. If none sounds it keeps its negative start value, which build reports as "no
// melody".
PassTiming passTiming(const AbcMusic::Tune &tune)
{
    PassTiming timing;
    for (int v = 0; v < tune.voices.size(); ++v) {
        if (timing.melody < 0 && !tune.voices[v].lyrics.isEmpty() && scoreHasSound(tune.voices[v])) {
            timing.melody = v;
        }
    }
    for (int v = 0; v < tune.voices.size() && timing.melody < 0; ++v) {
        if (scoreHasSound(tune.voices[v])) {
            timing.melody = v;
        }
    }
    QList<AbcMusic::TempoMark> marks;
    for (int v = 0; v < tune.voices.size(); ++v) {
        timing.voices.append(AbcMusic::playVoice(tune.voices[v]));
        // The longest voice sets the length of the pass; shorter voices simply end earlier.
        timing.passTicks = std::max(timing.passTicks, timing.voices.last().length);
    }
    // The melody's tempo marks; another voice's where the melody has none.
    if (timing.melody >= 0) {
        marks = timing.voices[timing.melody].tempi;
    }
    for (int v = 0; v < timing.voices.size() && marks.isEmpty(); ++v) {
        marks = timing.voices[v].tempi;
    }
    // The tempo map has to be in place before the next line turns ticks into milliseconds.
    timing.tempo = AbcMusic::TempoMap(marks);
    timing.passMs = timing.tempo.msAt(timing.passTicks);
    return timing;
}

// Gives one entry per struck pitch, not per written note: a chord of three gives three, a rest
// none. A pitch tied on lengthens the entry it started in, so 100 ticks from 0 tied to 50 ticks
// from 100 become one entry from 0 to 150. `voice` has to be the voice that `played` was made
// from, since played notes refer to it by index.
QList<SoundingNote> soundingNotes(const AbcMusic::Voice &voice, const AbcMusic::PlayedVoice &played)
{
    QList<SoundingNote> out;
    QHash<int, int> open; // spelling -> sounding note tied on
    for (int p = 0; p < played.notes.size(); ++p) {
        const AbcMusic::Note &note = voice.notes[played.notes[p].note];
        const int start = played.notes[p].start;
        // Collects the ties that leave this note; they replace `open` once all its pitches are
        // handled.
        QHash<int, int> next;
        if (note.rest) {
            // A rest ends whatever was tied up to it.
            open.clear();
            continue;
        }
        for (int k = 0; k < note.pitches.size(); ++k) {
            const int spelling = note.spellings[k];
            const auto tied = open.constFind(spelling);
            int index = -1;
            // A tie counts if the same spelling was tied out and the earlier note ends exactly
            // where this one starts; otherwise the pitch is struck anew.
            if (tied != open.constEnd() && out[*tied].endTicks == start) {
                index = *tied;
                // Only the end moves. The entry keeps the start and the played index of the note
                // that was struck, which the cursor and the roll rely on.
                out[index].endTicks = start + note.length;
            } else {
                out.append({p, start, start + note.length, note.pitches[k]});
                index = int(out.size()) - 1;
            }
            // value() answers false when there is no tie entry for this pitch.
            if (note.tieOut.value(k)) {
                next.insert(spelling, index);
            }
        }
        // An overlay note sounds beside the main line, so the ties open in the main line have to
        // survive it.
        if (!note.overlay) {
            open = next;
        }
    }
    return out;
}

// Answers an empty string when score and MIDI file agree, else the first difference found. Ends
// are compared before note counts, and the tempo last.
QString compareWithMidi(const AbcMusic::Tune &tune, const PassTiming &timing, const MidiFile::Song &midi)
{
    QList<int> voices;
    for (int v = 0; v < tune.voices.size(); ++v) {
        if (scoreHasSound(tune.voices[v])) {
            voices.append(v);
        }
    }
    // Tracks without notes are dropped, so that the remaining ones can be paired with the sounding
    // voices by position.
    QList<MidiFile::TrackNotes> tracks;
    for (const MidiFile::Track &track : midi.tracks) {
        const MidiFile::TrackNotes notes = MidiFile::notesOf(track);
        if (notes.count > 0) {
            tracks.append(notes);
        }
    }
    // Turns score ticks into MIDI ticks. With a division of 480, a voice of four quarters ends at
    // 1920, and the tolerance used below, a sixteenth of a quarter, is 30 ticks.
    const double perTick = double(midi.division) / AbcMusic::kTicksPerQuarter;
    const bool overlays = std::any_of(tune.voices.begin(), tune.voices.end(), [](const AbcMusic::Voice &voice) {
        return std::any_of(voice.notes.begin(), voice.notes.end(), [](const AbcMusic::Note &note) { return note.overlay && !note.rest; });
    });
    // Both conditions count: a score with overlays but no surplus of tracks is still compared
    // voice by voice.
    if (overlays && tracks.size() > voices.size()) {
        // abc2midi plays a voice's overlays ("&") on tracks of their own: compare the whole.
        qsizetype mineCount = 0;
        int mineEnd = 0;
        for (int v : voices) {
            const QList<SoundingNote> notes = soundingNotes(tune.voices[v], timing.voices[v]);
            mineCount += notes.size();
            for (const SoundingNote &note : notes) {
                mineEnd = std::max(mineEnd, note.endTicks);
            }
        }
        qsizetype theirCount = 0;
        qint64 theirEnd = 0;
        for (const MidiFile::TrackNotes &track : tracks) {
            theirCount += track.count;
            theirEnd = std::max(theirEnd, track.lastOff);
        }
        const qint64 mine = std::llround(mineEnd * perTick);
        if (std::llabs(mine - theirEnd) > midi.division / 16) {
            return QStringLiteral("the voices end at %1 quarters, abc2midi's at %2")
                .arg(double(mine) / midi.division, 0, 'f', 3)
                .arg(double(theirEnd) / midi.division, 0, 'f', 3);
        }
        if (mineCount != theirCount) {
            return QStringLiteral("the voices sound %1 notes, abc2midi's %2").arg(mineCount).arg(theirCount);
        }
        // With the list empty the loop below does nothing, and the check goes on to the tempo.
        voices.clear(); // checked as a whole
    } else if (tracks.size() != voices.size()) {
        return QStringLiteral("abc2midi wrote %1 voices, the score has %2").arg(tracks.size()).arg(voices.size());
    }
    // Pairs the k-th sounding voice with the k-th track that has notes; the sizes were found equal
    // above.
    for (int k = 0; k < voices.size(); ++k) {
        const AbcMusic::Voice &voice = tune.voices[voices[k]];
        const QList<SoundingNote> notes = soundingNotes(voice, timing.voices[voices[k]]);
        int end = 0;
        for (const SoundingNote &note : notes) {
            end = std::max(end, note.endTicks);
        }
        const qint64 mine = std::llround(end * perTick);
        if (std::llabs(mine - tracks[k].lastOff) > midi.division / 16) {
            return QStringLiteral("voice %1 ends at %2 quarters, abc2midi's at %3")
                .arg(voice.id)
                .arg(double(mine) / midi.division, 0, 'f', 3)
                .arg(double(tracks[k].lastOff) / midi.division, 0, 'f', 3);
        }
        if (notes.size() != tracks[k].count) {
            return QStringLiteral("voice %1 sounds %2 notes, abc2midi's %3").arg(voice.id).arg(notes.size()).arg(tracks[k].count);
        }
    }
    const int tempo = MidiFile::firstTempo(midi);
    // The length of the first quarter of the piece. MIDI gives its tempo in microseconds per
    // quarter, so 500000 there stands against 500 ms here, with 1 ms allowed for rounding.
    const double quarterMs = timing.tempo.msAt(AbcMusic::kTicksPerQuarter);
    if (std::abs(quarterMs - tempo / 1000.0) > 1.0) {
        return QStringLiteral("tempo %1 ms a quarter, abc2midi's %2").arg(quarterMs, 0, 'f', 1).arg(tempo / 1000.0, 0, 'f', 1);
    }
    return {};
}

// Needs tune, timing, page and rows to be set, with the timing made from the same tune; the
// recording is optional. On failure the outcome carries a reason and its map is never filled.
Outcome build(const Inputs &inputs)
{
    Outcome outcome;
    const AbcMusic::Tune &tune = *inputs.tune;
    const PassTiming &timing = *inputs.timing;
    const EngravedPage::Page &page = *inputs.page;
    auto fail = [&](const QString &reason) {
        outcome.reason = reason;
        return outcome;
    };
    // A positive passMs is needed further down, where it divides each cursor time.
    if (timing.melody < 0 || timing.passTicks <= 0 || timing.passMs <= 0) {
        return fail(QStringLiteral("no melody"));
    }
    const AbcMusic::Voice &melody = tune.voices[timing.melody];

    // Keyed by row and column in the ABC source, the position a parsed note and its engraving
    // share. emplace keeps the first annotation at a position and ignores later ones. Notes and
    // rests share one table, bars have their own.
    std::unordered_map<std::pair<int, int>, const EngravedPage::Annotation *, ScoreKeyHash> notesAt;
    std::unordered_map<std::pair<int, int>, const EngravedPage::Annotation *, ScoreKeyHash> barsAt;
    for (const EngravedPage::Annotation &a : page.annotations) {
        if (a.type == 'N' || a.type == 'R') {
            notesAt.emplace(std::make_pair(a.row, a.col), &a);
        } else if (a.type == 'B') {
            barsAt.emplace(std::make_pair(a.row, a.col), &a);
        }
    }
    auto annotationOf = [&](const AbcMusic::Note &note) -> const EngravedPage::Annotation * {
        const auto it = notesAt.find({note.pos.row, note.pos.col});
        return it == notesAt.end() ? nullptr : it->second;
    };
    // A unison of two voices on one staff is drawn as one head, with the other voice's
    // note: a note without heads of its own sounds on the heads inside its box.
    auto sharedHeads = [&](const EngravedPage::Box &box) {
        // Looks through the heads of the whole page; a head on the edge of the box counts as
        // inside.
        QList<EngravedPage::Head> inside;
        for (const EngravedPage::Annotation &a : page.annotations) {
            for (const EngravedPage::Head &head : a.heads) {
                if (head.x >= box.x && head.x <= box.right() && head.y >= box.y && head.y <= box.bottom()) {
                    inside.append(head);
                }
            }
        }
        return inside;
    };

    // Systems: the staves that start each music line carry a clef annotation whose row is
    // one of that line's rows.
    QHash<int, int> lineOfRow;
    // Maps source rows to music lines. The rows holding the third line of two voices both map to
    // 2, which is how the staves of several voices come together in one system.
    for (const AbcMusic::Voice &voice : tune.voices) {
        for (int k = 0; k < voice.lineRows.size(); ++k) {
            lineOfRow.insert(voice.lineRows[k], k);
        }
    }
    if (page.staves.isEmpty()) {
        return fail(QStringLiteral("no staves engraved"));
    }
    std::map<int, QList<int>> stavesOfSystem;
    QSet<int> assigned;
    for (const EngravedPage::Annotation &a : page.annotations) {
        if (a.type != 'c' || !lineOfRow.contains(a.row)) {
            continue;
        }
        // Each clef looks for the staff nearest to its middle that it also overlaps sideways.
        const double centre = a.box.y + a.box.height / 2;
        int best = -1;
        double bestDistance = 1e9;
        for (int s = 0; s < page.staves.size(); ++s) {
            const EngravedPage::Staff &staff = page.staves[s];
            // Zero inside the staff, otherwise the gap to its nearer edge: for a staff from 100 to
            // 124, a middle at 130 gives 6 and one at 110 gives 0.
            const double distance = centre < staff.top ? staff.top - centre : centre > staff.bottom ? centre - staff.bottom : 0;
            if (distance < bestDistance && a.box.x <= staff.x + staff.width && a.box.right() >= staff.x) {
                best = s;
                bestDistance = distance;
            }
        }
        // A clef more than two staff spaces away belongs to no staff here. A staff is taken once,
        // so a second clef on it, as at a change of clef, adds nothing.
        if (best >= 0 && bestDistance <= 2 * page.staves[best].space() && !assigned.contains(best)) {
            stavesOfSystem[lineOfRow.value(a.row)].append(best);
            assigned.insert(best);
        }
    }
    // The melody's lines decide how many systems there are. Each of them needs a staff, or the
    // boxes below would keep their starting values.
    const int lineCount = int(melody.lineRows.size());
    for (int k = 0; k < lineCount; ++k) {
        if (!stavesOfSystem.count(k)) {
            return fail(QStringLiteral("music line %1 has no engraved staff").arg(k + 1));
        }
    }
    QList<double> spaces;
    for (const EngravedPage::Staff &staff : page.staves) {
        spaces.append(staff.space());
    }
    std::sort(spaces.begin(), spaces.end());
    // The median, so that one staff of another size does not set the scale: 4.5, 6 and 6 give 6.
    // The list cannot be empty, because a page without staves was turned away above.
    const double space = spaces[spaces.size() / 2];
    if (space <= 0) {
        return fail(QStringLiteral("staff space"));
    }

    struct SystemBox
    {
        double x = 0, y = 0, right = 0, bottom = 0;
    };
    QList<SystemBox> systems;
    for (int k = 0; k < lineCount; ++k) {
        // Starts inside out, so the first staff sets all four edges and further staves can only
        // widen the box.
        SystemBox box{1e9, 1e9, -1e9, -1e9};
        for (int s : stavesOfSystem[k]) {
            const EngravedPage::Staff &staff = page.staves[s];
            box.x = std::min(box.x, staff.x);
            box.right = std::max(box.right, staff.x + staff.width);
            // One staff space of margin above and below: a staff from 100 to 124 with a space of 6
            // gives 94 to 130.
            box.y = std::min(box.y, staff.top - space);
            box.bottom = std::max(box.bottom, staff.bottom + space);
        }
        systems.append(box);
    }
    // Heads above or below the staves (ledger lines) widen their system.
    for (const AbcMusic::Voice &voice : tune.voices) {
        for (const AbcMusic::Note &note : voice.notes) {
            const EngravedPage::Annotation *a = note.rest ? nullptr : annotationOf(note);
            // Skips rests, notes that are not on the page, and notes on lines the melody does not
            // have.
            if (!a || note.line < 0 || note.line >= systems.size()) {
                continue;
            }
            for (const EngravedPage::Head &head : a->heads) {
                // A head at 88 with a space of 6 pulls the top up to 82. This has to happen before
                // the lyric search, which measures from the bottom of the system, and validate
                // later expects the cursor's heads inside these boxes.
                systems[note.line].y = std::min(systems[note.line].y, head.y - space);
                systems[note.line].bottom = std::max(systems[note.line].bottom, head.y + space);
            }
        }
    }

    // Lyric rows under each system.
    const QList<HymnLyrics::Row> &rows = *inputs.rows;
    QList<Json> systemRows(lineCount, Json::array());
    QList<int> rowsPerSystem(lineCount, 0);
    QList<std::optional<int>> firstRowStanza(lineCount);
    struct PlacedRow
    {
        // The unrounded top of the row, kept beside the JSON for sorting and for telling which
        // lines are taken.
        double y = 0;
        Json json;
    };
    QList<QList<PlacedRow>> placed(lineCount);
    for (const HymnLyrics::Row &row : rows) {
        if (row.line < 0 || row.line >= lineCount || row.words.isEmpty()) {
            continue;
        }
        const EngravedPage::Text *found = nullptr;
        // The engraved first note of the row, from which its text is searched. Without it no text
        // qualifies and the row ends in the failure below.
        const EngravedPage::Annotation *anchor = row.firstNote >= 0 ? annotationOf(melody.notes[row.firstNote]) : nullptr;
        const QString wanted = row.firstText.trimmed();
        for (const EngravedPage::Text &text : page.texts) {
            if (text.text.trimmed() != wanted || !anchor) {
                continue;
            }
            // The text may begin up to four spaces left of the note, which leaves room for a
            // stanza number, and two to the right. With a space of 6 and a note box from 100 to
            // 108 that is 76 to 120.
            const bool nearNote = text.x >= anchor->box.x - 4 * space && text.x <= anchor->box.right() + 2 * space;
            const bool below = text.baseline > anchor->box.y;
            const bool inSystem = text.baseline < systems[row.line].bottom + 20 * space;
            if (nearNote && below && inSystem && (!found || text.baseline < found->baseline)) {
                // The nearest unused line below the note.
                bool used = false;
                // Stanzas may begin with the same word under the same note. A line already given
                // to an earlier row is recognised by its top, so the next row gets the line below
                // it.
                for (const PlacedRow &other : placed[row.line]) {
                    used = used || std::abs(other.y - (text.baseline - 0.8 * text.size)) < 0.01;
                }
                if (!used) {
                    found = &text;
                }
            }
        }
        if (!found) {
            return fail(QStringLiteral("lyric line at row %1 (\"%2\") not found on the page").arg(row.sourceRow).arg(wanted));
        }
        // A text without a size is taken as one and a half staff spaces high.
        const double size = found->size > 0 ? found->size : 1.5 * space;
        Json json = Json::object();
        json["h"] = scoreRounded(size, 2);
        // A row without a stanza number gets no "n", which is how the steps below recognise words
        // common to several stanzas.
        if (row.stanza) {
            json["n"] = *row.stanza;
        }
        // Moves the start past the printed stanza number: text at 50 in size 12 with the prefix
        // "1. " starts at 62.
        json["x"] = scoreRounded(found->x + scorePrefixEms(row.numberPrefix) * size, 2);
        // The page gives the baseline, the map wants the top: baseline 200 in size 12 gives 190.4.
        json["y"] = scoreRounded(found->baseline - 0.8 * size, 2);
        placed[row.line].append({found->baseline - 0.8 * size, json});
    }

    Json systemsJson = Json::array();
    for (int k = 0; k < lineCount; ++k) {
        // The rows were placed in the order of the lyrics; the map lists them from top to bottom.
        std::stable_sort(placed[k].begin(), placed[k].end(), [](const PlacedRow &a, const PlacedRow &b) { return a.y < b.y; });
        Json rowList = Json::array();
        for (const PlacedRow &row : placed[k]) {
            rowList.push_back(row.json);
        }
        // A single row without a number under a system of a hymn with several verses is sung in
        // all of them.
        const bool shared = placed[k].size() == 1 && !placed[k][0].json.contains("n") && inputs.verseCount > 1;
        Json system = Json::object();
        system["h"] = scoreRounded(systems[k].bottom - systems[k].y, 2);
        system["rows"] = rowList;
        if (shared) {
            system["shared"] = true;
        }
        system["w"] = scoreRounded(systems[k].right - systems[k].x, 2);
        system["x"] = scoreRounded(systems[k].x, 2);
        system["y"] = scoreRounded(systems[k].y, 2);
        systemsJson.push_back(system);
    }

    // Cursor columns: every onset of the melody that sounds a note or shows a rest, with
    // the heads of every voice struck there on the same system.
    QList<QHash<int, QList<int>>> startsAt(tune.voices.size()); // voice -> start -> played notes
    QList<QSet<int>> continuation(tune.voices.size()); // played notes that only go on with a tie
    for (int v = 0; v < tune.voices.size(); ++v) {
        const QList<SoundingNote> sounding = soundingNotes(tune.voices[v], timing.voices[v]);
        // A played note is a starter if at least one of its pitches is struck. A chord with one
        // pitch tied over and another struck is therefore still a starter; one with all its
        // pitches tied over is a continuation.
        QSet<int> starters;
        for (const SoundingNote &note : sounding) {
            starters.insert(note.played);
        }
        const AbcMusic::PlayedVoice &played = timing.voices[v];
        for (int p = 0; p < played.notes.size(); ++p) {
            const AbcMusic::Note &note = tune.voices[v].notes[played.notes[p].note];
            if (!note.rest && !starters.contains(p)) {
                continuation[v].insert(p);
            }
            // A list, because a main note and its overlays can begin at the same tick.
            startsAt[v][played.notes[p].start].append(p);
        }
    }
    const AbcMusic::PlayedVoice &melodyPlayed = timing.voices[timing.melody];
    QList<int> onsets;
    for (const AbcMusic::PlayedNote &p : melodyPlayed.notes) {
        // Notes that start together give one onset.
        if (onsets.isEmpty() || onsets.last() != p.start) {
            onsets.append(p.start);
        }
    }
    struct Column
    {
        int start = 0;
        int note = -1; // the melody's written note
        double x = 0;
        int system = 0;
        QList<EngravedPage::Head> heads;
    };
    QList<Column> columns;
    for (int start : onsets) {
        Column column;
        column.start = start;
        bool sounds = false;
        bool rest = false;
        const EngravedPage::Annotation *restMark = nullptr;
        for (int p : startsAt[timing.melody].value(start)) {
            const AbcMusic::Note &note = melody.notes[melodyPlayed.notes[p].note];
            // The cursor follows the main line of the melody, so overlay notes give it no heads of
            // their own.
            if (note.overlay) {
                continue;
            }
            // Taken from the first main note at this onset, whether or not it is struck, so that a
            // column for a rest also knows its system.
            if (column.note < 0) {
                column.note = melodyPlayed.notes[p].note;
                column.system = note.line;
            }
            if (note.rest) {
                if (note.visible) {
                    rest = true;
                    restMark = annotationOf(note);
                }
                continue;
            }
            // A note that is merely held on by ties gives the cursor nothing new to point at.
            if (continuation[timing.melody].contains(p)) {
                continue;
            }
            const EngravedPage::Annotation *a = annotationOf(note);
            // Falls back on heads drawn for another voice when the note's own annotation has none.
            // A struck melody note without any head fails the build, as the cursor would have a
            // gap there.
            const QList<EngravedPage::Head> heads = a ? (a->heads.isEmpty() ? sharedHeads(a->box) : a->heads) : QList<EngravedPage::Head>();
            if (heads.isEmpty()) {
                return fail(QStringLiteral("melody note at %1:%2 not engraved").arg(note.pos.row).arg(note.pos.col));
            }
            column.heads.append(heads);
            sounds = true;
        }
        // Drops onsets where the melody is only held, or where its rest is invisible or not on the
        // page.
        if (!sounds && !(rest && restMark)) {
            continue;
        }
        if (sounds) {
            for (int v = 0; v < tune.voices.size(); ++v) {
                if (v == timing.melody) {
                    continue;
                }
                for (int p : startsAt[v].value(start)) {
                    const AbcMusic::Note &note = tune.voices[v].notes[timing.voices[v].notes[p].note];
                    // Notes engraved on another system are left out, because a column belongs to a
                    // single system.
                    if (note.rest || continuation[v].contains(p) || note.line != column.system) {
                        continue;
                    }
                    // Unlike in the melody, a note of another voice that is not engraved is passed
                    // over without failing.
                    if (const EngravedPage::Annotation *a = annotationOf(note)) {
                        column.heads.append(a->heads);
                    }
                }
            }
            double left = 1e9;
            for (const EngravedPage::Head &head : column.heads) {
                left = std::min(left, head.x - head.halfWidth);
            }
            // The needle stands a little left of the leftmost head: a head at 100 with half width
            // 4 and a space of 6 gives 96 - 1.8 = 94.2.
            column.x = left - 0.3 * space;
        } else {
            column.x = restMark->box.x;
        }
        if (column.system < 0 || column.system >= lineCount) {
            return fail(QStringLiteral("melody outside its lines"));
        }
        columns.append(column);
    }
    if (columns.isEmpty()) {
        return fail(QStringLiteral("no cursor columns"));
    }

    // The share of the pass in milliseconds rather than ticks, so that changes of tempo are
    // reflected in it.
    auto fraction = [&](int ticks) { return timing.tempo.msAt(ticks) / timing.passMs; };
    Json cursor = Json::array();
    for (int c = 0; c < columns.size(); ++c) {
        const Column &column = columns[c];
        Json heads = Json::array();
        // Sorts the stored heads; `column` refers to the same element, so the loop below sees the
        // new order. Equal heads become neighbours, which the duplicate check needs.
        std::sort(columns[c].heads.begin(), columns[c].heads.end(),
            [](const EngravedPage::Head &a, const EngravedPage::Head &b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
        for (const EngravedPage::Head &head : column.heads) {
            const Json written = Json::array({scoreRounded(head.x - head.halfWidth, 2), scoreRounded(head.y, 2)});
            // Compared after rounding, so a head shared by two voices is written once.
            if (heads.empty() || heads.back() != written) {
                heads.push_back(written);
            }
        }
        Json point = Json::object();
        point["f"] = scoreRounded(fraction(column.start), 5);
        point["n"] = heads;
        point["sys"] = column.system;
        point["x"] = scoreRounded(column.x, 2);
        cursor.push_back(point);
        // A repeat going back: the needle runs on to the repeat's bar first.
        if (c + 1 < columns.size() && columns[c + 1].note >= 0 && column.note >= 0
            && melody.notes[columns[c + 1].note].start < melody.notes[column.note].start) {
            // The first repeat end after the current note is the bar the music goes back from; the
            // search stops there even if that bar is not on the page.
            for (const AbcMusic::Bar &bar : melody.bars) {
                if (bar.noteIndex > column.note && bar.repeatEnd) {
                    const auto it = barsAt.find({bar.pos.row, bar.pos.col});
                    const int line = int(melody.lineRows.indexOf(bar.pos.row));
                    if (it != barsAt.end() && line >= 0) {
                        Json barPoint = Json::object();
                        // Carries the time of the next column, so two points share one fraction: a
                        // note at 0.4, the bar at 0.5, then the start of the repeat also at 0.5.
                        // validate lets equal fractions pass for this reason.
                        barPoint["f"] = scoreRounded(fraction(columns[c + 1].start), 5);
                        barPoint["n"] = Json::array();
                        barPoint["sys"] = line;
                        barPoint["x"] = scoreRounded(it->second->box.x + it->second->box.width / 2, 2);
                        cursor.push_back(barPoint);
                    }
                    break;
                }
            }
        }
    }

    // The roll: every voice's sounding notes, the melody first among equals.
    struct RollEntry
    {
        int startMs = 0;
        int endMs = 0;
        int pitch = 0;
        // The position in `order`, where the melody is 0. This is the number written to the map;
        // sourceVoice keeps the index into the tune's voices.
        int voice = 0;
        int sourceVoice = 0;
        int played = 0;
    };
    QList<RollEntry> roll;
    QList<int> order{timing.melody};
    for (int v = 0; v < tune.voices.size(); ++v) {
        if (v != timing.melody && scoreHasSound(tune.voices[v])) {
            order.append(v);
        }
    }
    int lastEnd = 0;
    for (int r = 0; r < order.size(); ++r) {
        const int v = order[r];
        for (const SoundingNote &note : soundingNotes(tune.voices[v], timing.voices[v])) {
            const int startMs = int(std::lround(timing.tempo.msAt(note.startTicks)));
            const int endMs = int(std::lround(timing.tempo.msAt(note.endTicks)));
            // Counted before the length test below, so a note too short for the roll still counts
            // for noteFraction.
            lastEnd = std::max(lastEnd, note.endTicks);
            // A note whose start and end round to the same millisecond is left out; validate
            // rejects a roll note that does not end after it starts.
            if (endMs > startMs) {
                roll.append({startMs, endMs, note.pitch, r, v, note.played});
            }
        }
    }
    std::stable_sort(roll.begin(), roll.end(), [](const RollEntry &a, const RollEntry &b) {
        // By start, then voice with the melody first, then from the highest pitch down.
        return a.startMs != b.startMs ? a.startMs < b.startMs : a.voice != b.voice ? a.voice < b.voice : a.pitch > b.pitch;
    });
    QHash<int, int> rollOfMelodyNote; // written melody note -> roll index at its first playing
    Json notes = Json::array();
    for (int k = 0; k < roll.size(); ++k) {
        const RollEntry &entry = roll[k];
        notes.push_back(Json::array({entry.startMs, entry.endMs, entry.pitch, entry.voice}));
        if (entry.sourceVoice == timing.melody) {
            // Back from the played note to the written one, which the syllables refer to. The roll
            // is sorted by time, so the first entry met is the first playing, and for a chord its
            // highest pitch.
            const int written = melodyPlayed.notes[entry.played].note;
            if (!rollOfMelodyNote.contains(written)) {
                rollOfMelodyNote.insert(written, k);
            }
        }
    }
    Json syllables = Json::array();
    // Builds one list per stanza, stanza 1 at index 0. A row without a number goes into all the
    // lists, a numbered one into its own.
    for (int stanza = 1; stanza <= inputs.verseCount; ++stanza) {
        Json list = Json::array();
        for (const HymnLyrics::Row &row : rows) {
            if (row.stanza && *row.stanza != stanza) {
                continue;
            }
            for (const HymnLyrics::Syllable &syllable : row.syllables) {
                // A syllable on a note that has no entry in the roll, such as one held on by a
                // tie, is left out.
                const auto it = rollOfMelodyNote.constFind(syllable.note);
                if (it != rollOfMelodyNote.constEnd()) {
                    list.push_back(Json::array({*it, ss(syllable.sung())}));
                }
            }
        }
        syllables.push_back(list);
    }

    Json map = Json::object();
    // The fields about the recording are absent, not null, when there is none.
    if (inputs.recording) {
        map["audioPasses"] = inputs.recording->passes;
    }
    map["bpm"] = scoreRounded(timing.tempo.firstBpm(), 2);
    map["cursor"] = cursor;
    map["durationMs"] = int(std::lround(timing.passMs));
    map["format"] = "hymn-scoremap-v1";
    map["h"] = scoreRounded(page.height, 2);
    // Where the last note ends within the pass: an end at 19000 ms of 20000 gives 0.95, and the
    // remainder is silence.
    map["noteFraction"] = scoreRounded(timing.tempo.msAt(lastEnd) / timing.passMs, 4);
    if (inputs.recording) {
        map["passMs"] = inputs.recording->passMs;
        Json starts = Json::array();
        for (int ms : inputs.recording->passStarts) {
            starts.push_back(ms);
        }
        map["passStarts"] = starts;
    }
    map["roll"] = Json{{"notes", notes}, {"syl", syllables}};
    map["space"] = scoreRounded(space, 2);
    map["systems"] = systemsJson;
    if (inputs.recording) {
        Json timedFor = Json::array();
        for (int ms : inputs.recording->timedFor) {
            timedFor.push_back(ms);
        }
        map["timedFor"] = timedFor;
    }
    map["verseCount"] = inputs.verseCount;
    map["w"] = scoreRounded(page.width, 2);

    // Checks the map as it will be written, after rounding. Only the first problem goes into the
    // reason.
    const QStringList broken = validate(map);
    if (!broken.isEmpty()) {
        return fail(QStringLiteral("map check: ") + broken.first());
    }
    outcome.systems = lineCount;
    outcome.cursorPoints = int(cursor.size());
    outcome.rollNotes = int(notes.size());
    outcome.map = std::move(map);
    return outcome;
}

// Answers the problems found, empty for a sound map. It returns early where later checks would
// have nothing to read, for example without systems, and otherwise goes on collecting.
QStringList validate(const Json &map)
{
    QStringList broken;
    // The key has to be tested first, because reading a missing key of a const object is not
    // allowed.
    auto number = [](const Json &object, const char *key) { return object.contains(key) && object[key].is_number(); };
    if (!map.is_object() || map.value("format", Json()) != "hymn-scoremap-v1") {
        return {QStringLiteral("format")};
    }
    if (!number(map, "w") || !number(map, "h") || map["w"].get<double>() <= 0 || map["h"].get<double>() <= 0) {
        broken.append(QStringLiteral("page size"));
    }
    // These may be missing; their type is checked when they are there.
    for (const char *key : {"durationMs", "noteFraction", "verseCount"}) {
        if (map.contains(key) && !map[key].is_number()) {
            broken.append(QStringLiteral("%1 is not a number").arg(QLatin1String(key)));
        }
    }
    if (!map.contains("systems") || !map["systems"].is_array() || map["systems"].empty()) {
        broken.append(QStringLiteral("no systems"));
        return broken;
    }
    const Json &systems = map["systems"];
    for (const Json &system : systems) {
        if (!system.is_object() || !number(system, "y") || !number(system, "h")) {
            // The cursor checks below read y and h of the systems, so there is no point in going
            // on.
            broken.append(QStringLiteral("system without y and h"));
            return broken;
        }
        for (const Json &row : system.value("rows", Json::array())) {
            if (!row.is_object() || !number(row, "y") || !number(row, "h") || (row.contains("n") && !row["n"].is_number_integer())) {
                broken.append(QStringLiteral("lyric row"));
            }
        }
    }
    if (!map.contains("cursor") || !map["cursor"].is_array() || map["cursor"].empty()) {
        broken.append(QStringLiteral("no cursor"));
        return broken;
    }
    // Below any valid fraction, so a first point at 0 passes.
    double last = -1;
    for (const Json &point : map["cursor"]) {
        if (!point.is_object() || !number(point, "f") || !number(point, "x") || !point.contains("sys")
            || !point["sys"].is_number_integer()) {
            broken.append(QStringLiteral("cursor point"));
            return broken;
        }
        const double f = point["f"].get<double>();
        const int sys = point["sys"].get<int>();
        // Fractions run from 0 up to, but not including, 1 and never fall. 0.5 after 0.5 is
        // accepted, 0.4 after 0.5 is not.
        if (f < last || f < 0 || f >= 1) {
            broken.append(QStringLiteral("cursor fraction %1 after %2").arg(f).arg(last));
        }
        last = f;
        if (sys < 0 || sys >= int(systems.size())) {
            broken.append(QStringLiteral("cursor system %1").arg(sys));
            // Without a valid system there is no box to hold the heads against.
            continue;
        }
        const Json &system = systems[sys];
        const double top = system["y"].get<double>();
        const double bottom = top + system["h"].get<double>();
        const double left = system.value("x", 0.0);
        const double right = left + system.value("w", 0.0);
        for (const Json &head : point.value("n", Json::array())) {
            if (!head.is_array() || head.size() < 2 || !head[0].is_number() || !head[1].is_number()) {
                broken.append(QStringLiteral("note head"));
                continue;
            }
            const double x = head[0].get<double>();
            const double y = head[1].get<double>();
            // The x of a head is its left edge. It may lie up to 20 units left of the system,
            // while the other three sides allow nothing extra.
            if (y < top || y > bottom || x < left - 20 || x > right) {
                broken.append(QStringLiteral("head (%1, %2) outside system %3").arg(x).arg(y).arg(sys));
            }
        }
    }
    if (map.contains("roll")) {
        const Json &roll = map["roll"];
        const Json notes = roll.value("notes", Json::array());
        for (const Json &note : notes) {
            if (!note.is_array() || note.size() < 4 || !note[0].is_number() || note[0].get<double>() >= note[1].get<double>()) {
                broken.append(QStringLiteral("roll note"));
                // One report is enough for the roll; the syllables are still checked after it.
                break;
            }
        }
        for (const Json &stanza : roll.value("syl", Json::array())) {
            for (const Json &syllable : stanza) {
                // The first value has to be an index into the roll's notes, so with 10 notes 0 to
                // 9 are valid; the second is the text.
                if (!syllable.is_array() || syllable.size() < 2 || !syllable[0].is_number_integer() || syllable[0].get<int>() < 0
                    || syllable[0].get<int>() >= int(notes.size()) || !syllable[1].is_string()) {
                    broken.append(QStringLiteral("syllable"));
                    // Leaves this stanza's list; the next stanza is still checked.
                    break;
                }
            }
        }
    }
    return broken;
}

} // namespace ScoreMapWriter
