/*
 * Reads a tune in ABC notation into voices of timed notes, bars and tempo marks, then works out
 * the order in which a voice is played and turns ticks into milliseconds. readTune() runs one
 * AbcTuneReader over the file: read() sorts the rows into header, body and lyrics, and musicLine()
 * walks a row of music symbol by symbol, adding to the current voice. playVoice() takes a finished
 * voice and unfolds its repeats and endings, and TempoMap needs only a list of tempo marks. Times
 * are whole ticks until TempoMap converts them.
 */
#include "abc_tune.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace AbcMusic {

namespace {

// Ticks in a whole note, the measure against which the fractions of L:, M: and Q: are read.
constexpr int kAbcWholeTicks = 4 * kTicksPerQuarter;

// Numbers the letters from C = 0 to B = 6, the index shared by the semitone table, the key's
// accidentals and the spellings. Only capitals count, so callers raise the case first; -1 means
// not a note letter.
int abcLetterIndex(char letter)
{
    switch (letter) {
    case 'C':
        return 0;
    case 'D':
        return 1;
    case 'E':
        return 2;
    case 'F':
        return 3;
    case 'G':
        return 4;
    case 'A':
        return 5;
    case 'B':
        return 6;
    default:
        return -1;
    }
}

constexpr int kAbcLetterSemitones[7] = {0, 2, 4, 5, 7, 9, 11};

// Sharps (positive) or flats (negative) of a key, by the letters they touch.
QList<int> abcKeyAccidentals(const QByteArray &field, bool *known)
{
    // One entry per letter, C first, on every return path, because readNote() indexes the key by
    // letter without a check.
    QList<int> accidentals(7, 0);
    const QByteArray text = field.trimmed();
    *known = true;
    if (text.isEmpty() || text.startsWith("none")) {
        return accidentals;
    }
    const int letter = abcLetterIndex(char(QChar::toUpper(uchar(text[0]))));
    if (letter < 0) {
        *known = false;
        return accidentals;
    }
    // Fifths of the major key on each tonic, then the mode's offset.
    static const int majorFifths[7] = {0, 2, 4, -1, 1, 3, 5};
    int fifths = majorFifths[letter];
    qsizetype i = 1;
    // A sharp or flat on the tonic moves the key seven fifths: F is -1, so F# is 6 sharps; B is 5,
    // so Bb is -2, two flats.
    if (i < text.size() && text[i] == '#') {
        fifths += 7;
        ++i;
    } else if (i < text.size() && text[i] == 'b') {
        fifths -= 7;
        ++i;
    }
    const QByteArray rest = text.mid(i).trimmed().toLower();
    const QByteArray mode = rest.left(3);
    // "m", "min" and "minor" all mean minor, three fifths below the major on the same tonic: A is
    // 3, so Am is 0. "mix" and "maj" also start with m and must not land here.
    if (rest.startsWith("m") && !rest.startsWith("mix") && !rest.startsWith("maj")) {
        fifths -= 3;
    } else if (mode == "aeo") {
        fifths -= 3;
    } else if (mode == "dor") {
        fifths -= 2;
    } else if (mode == "phr") {
        fifths -= 4;
    } else if (mode == "lyd") {
        fifths += 1;
    } else if (mode == "mix") {
        fifths -= 1;
    } else if (mode == "loc") {
        fifths -= 5;
    }
    static const int sharpOrder[7] = {3, 0, 4, 1, 5, 2, 6}; // F C G D A E B
    // Flats are the same row read from its end: for Bb, with -2, k = 0 picks B and k = 1 picks E.
    for (int k = 0; k < std::min(7, std::abs(fifths)); ++k) {
        if (fifths > 0) {
            accidentals[sharpOrder[k]] = 1;
        } else {
            accidentals[sharpOrder[6 - k]] = -1;
        }
    }
    return accidentals;
}

// "1/4" as ticks; 0 when it does not read.
int abcFractionTicks(const QByteArray &text)
{
    const QList<QByteArray> parts = text.trimmed().split('/');
    if (parts.size() != 2) {
        return 0;
    }
    bool okN = false;
    bool okD = false;
    const int n = parts[0].trimmed().toInt(&okN);
    const int d = parts[1].trimmed().toInt(&okD);
    // A fraction that is not a whole number of ticks is refused as well, so the division below is
    // exact and a result above 0 can be used as a length.
    if (!okN || !okD || n <= 0 || d <= 0 || (kAbcWholeTicks * n) % d != 0) {
        return 0;
    }
    return kAbcWholeTicks * n / d;
}

// Cuts the line at the first % that has no backslash before it; the backslash itself stays in the
// text.
QByteArray abcWithoutComment(const QByteArray &line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '%' && (i == 0 || line[i - 1] != '\\')) {
            return line.left(i);
        }
    }
    return line;
}

// Holds the state of one reading and is spent after read(), which moves the tune out.
// m_tune.voices and m_states run in parallel, one entry each per voice, and m_current indexes
// both; it is -1 until setVoice() has run.
class AbcTuneReader
{
public:
    Tune read(const QByteArray &file);

private:
    // Where the reading of one voice stands. Each voice keeps its own, so rows of several voices
    // can alternate and each goes on where it stopped.
    struct VoiceState
    {
        // Written start, in ticks, of the next event.
        int time = 0;
        // Time at the last bar line, to which an & overlay goes back.
        int barStart = 0;
        int overlaySaved = -1; // the main time while an overlay runs
        // Index of the voice's current music line; startLine() raises it to 0 at the first one.
        int line = -1;
        int lastRow = -1;
        QHash<int, int> barAccidentals; // spelling -> semitone offset
        int lastNote = -1; // index of the last note event
        // Length factor that a > or < leaves for the next event; addEvent() uses it once and sets
        // it back to 1.
        double brokenNext = 1.0;
        // Events still to be scaled by tupletNum / tupletDen; a chord or a rest counts as one.
        int tupletLeft = 0;
        int tupletNum = 1;
        int tupletDen = 1;
        QList<int> pendingEnding;
    };

    void headerField(char field, const QByteArray &value, int row);
    void bodyField(char field, const QByteArray &value, int row, int col);
    void musicLine(const QByteArray &line, int row);
    void setVoice(const QByteArray &field);
    // Needs m_current to be set. Don't hold the reference across setVoice(), which can append a
    // voice and move the list's elements.
    Voice &voice() { return m_tune.voices[m_current]; }
    VoiceState &state() { return m_states[m_current]; }
    // Records a message as row:column: text. Rows count from 1, columns from 0, and the caller
    // decides how to go on.
    void problem(int row, int col, const QString &what) { m_tune.problems.append(QStringLiteral("%1:%2: %3").arg(row).arg(col).arg(what)); }

    // Music symbols; each answers the index after what it read.
    qsizetype readNote(const QByteArray &s, qsizetype i, int row, QList<int> &pitches, QList<int> &spellings, QList<bool> &ties,
        int &length, bool inChord);
    qsizetype readLength(const QByteArray &s, qsizetype i, int &num, int &den);
    qsizetype readBar(const QByteArray &s, qsizetype i, int row);
    void addEvent(Note note);
    void barReached(const Position &pos, bool repeatStart, bool repeatEnd, const QList<int> &ending);
    void startLine(int row);

    Tune m_tune;
    QList<VoiceState> m_states;
    int m_current = -1;
    int m_unit = kTicksPerQuarter / 2; // L:1/8 unless the tune says otherwise
    // Once an L: has been read, a later M: no longer changes the unit.
    bool m_unitSet = false;
    int m_meterTicks = kAbcWholeTicks;
    QList<int> m_key = QList<int>(7, 0);
    QByteArray m_headerTempo; // the header's Q:, every voice's tempo from its start
    int m_headerTempoRow = 0;
};

// Selects a voice by the first word of the field, so "1 clef=bass" is voice "1", as is an empty
// field. A new id is appended to both lists together, which keeps their indexes equal; voices
// therefore stand in the order they are first named.
void AbcTuneReader::setVoice(const QByteArray &field)
{
    const QByteArray id = field.trimmed().split(' ').value(0).trimmed();
    const QString name = QString::fromUtf8(id.isEmpty() ? QByteArray("1") : id);
    for (int k = 0; k < m_tune.voices.size(); ++k) {
        if (m_tune.voices[k].id == name) {
            m_current = k;
            return;
        }
    }
    Voice voice;
    voice.id = name;
    m_tune.voices.append(voice);
    m_states.append(VoiceState());
    m_current = int(m_tune.voices.size()) - 1;
}

// Also serves K:, L: and M: met in the body, which bodyField() passes on, so a case here must be
// right for both places.
void AbcTuneReader::headerField(char field, const QByteArray &value, int row)
{
    switch (field) {
    case 'T':
        if (m_tune.title.isEmpty()) {
            m_tune.title = QString::fromUtf8(value.trimmed());
        }
        break;
    case 'L': {
        const int unit = abcFractionTicks(value);
        if (unit > 0) {
            m_unit = unit;
            m_unitSet = true;
        } else {
            problem(row, 0, QStringLiteral("unit length \"%1\"").arg(QString::fromUtf8(value)));
        }
        break;
    }
    case 'M': {
        const QByteArray meter = value.trimmed();
        int ticks = 0;
        if (meter == "C") {
            ticks = kAbcWholeTicks;
        } else if (meter == "C|") {
            ticks = kAbcWholeTicks;
        } else {
            ticks = abcFractionTicks(meter);
        }
        // A meter that does not read, such as "none", gives 0 and leaves the earlier bar length in
        // force.
        if (ticks > 0) {
            m_meterTicks = ticks;
        }
        // Without L: the unit follows the meter (ABC 2.1, 3.1.7).
        if (!m_unitSet && ticks > 0) {
            // The unit is a sixteenth below a meter of 3/4 and an eighth from there up, compared
            // in whole numbers: 2/4 gives 2 < 3, a sixteenth; 6/8 gives 3 < 3, false, an eighth.
            m_unit = ticks * 4 < kAbcWholeTicks * 3 ? kAbcWholeTicks / 16 : kAbcWholeTicks / 8;
        }
        break;
    }
    case 'K': {
        bool known = false;
        const QList<int> key = abcKeyAccidentals(value.trimmed().split(' ').value(0), &known);
        if (!known) {
            problem(row, 0, QStringLiteral("key \"%1\"").arg(QString::fromUtf8(value)));
        }
        // Stored even when unknown: the list then holds seven zeros, so notes are read without key
        // accidentals.
        m_key = key;
        break;
    }
    case 'V':
        setVoice(value);
        break;
    case 'Q':
        // Only kept here, since the voices may not exist yet; read() gives it to each of them at
        // the end.
        m_headerTempo = value;
        m_headerTempoRow = row;
        break;
    default:
        break;
    }
}

void AbcTuneReader::bodyField(char field, const QByteArray &value, int row, int col)
{
    // Music without any V: goes to voice "1"; voice() and state() need one to be selected.
    if (m_current < 0) {
        setVoice("1");
    }
    switch (field) {
    case 'V':
        setVoice(value);
        break;
    case 'K':
    case 'L':
    case 'M':
        headerField(field, value, row);
        break;
    case 'Q': {
        // "1/4=100", or a bare number of quarters (an old form).
        QByteArray text = value.trimmed();
        const qsizetype quote = text.indexOf('"');
        if (quote >= 0) {
            // Text from the first quote on is dropped: 1/4=100 "Allegro" is read as 1/4=100.
            text = text.left(quote).trimmed();
        }
        TempoMark mark;
        mark.time = state().time;
        // The index the next note will get, so the mark belongs to the note that follows it.
        // playVoice() finds the mark's place by this index.
        mark.noteIndex = int(voice().notes.size());
        const qsizetype eq = text.indexOf('=');
        bool ok = false;
        if (eq >= 0) {
            mark.beatTicks = abcFractionTicks(text.left(eq).split(' ').value(0));
            mark.bpm = text.mid(eq + 1).trimmed().toDouble(&ok);
        } else {
            mark.beatTicks = kTicksPerQuarter;
            mark.bpm = text.toDouble(&ok);
        }
        // TempoMap::msAt() divides by both numbers, so a mark with a zero or negative one must not
        // be stored.
        if (!ok || mark.beatTicks <= 0 || mark.bpm <= 0) {
            problem(row, col, QStringLiteral("tempo \"%1\"").arg(QString::fromUtf8(value)));
        } else {
            voice().tempi.append(mark);
        }
        break;
    }
    default:
        break;
    }
}

// Reads the length multiplier after a note, rest or chord as num/den. "3/2" gives 3 and 2, "/"
// gives 1 and 2, "//" gives 1 and 4, and no length at all gives 1 and 1 with the index unmoved.
qsizetype AbcTuneReader::readLength(const QByteArray &s, qsizetype i, int &num, int &den)
{
    num = 1;
    den = 1;
    qsizetype j = i;
    while (j < s.size() && std::isdigit(uchar(s[j]))) {
        ++j;
    }
    if (j > i) {
        num = s.mid(i, j - i).toInt();
    }
    int slashes = 0;
    while (j < s.size() && s[j] == '/') {
        ++slashes;
        ++j;
        const qsizetype d0 = j;
        while (j < s.size() && std::isdigit(uchar(s[j]))) {
            ++j;
        }
        if (j > d0) {
            den *= s.mid(d0, j - d0).toInt();
        } else {
            den *= 2;
        }
    }
    (void)slashes;
    return j;
}

// Reads accidentals, letter, octave marks and length, and appends one entry to each of the three
// lists, which must stay equally long. The caller makes the event from them: musicLine() calls
// this once for a single note and repeatedly for a chord.
qsizetype AbcTuneReader::readNote(
    const QByteArray &s, qsizetype i, int row, QList<int> &pitches, QList<int> &spellings, QList<bool> &ties, int &length, bool inChord)
{
    int accidental = 0;
    bool explicitAccidental = false;
    while (i < s.size() && (s[i] == '^' || s[i] == '_' || s[i] == '=')) {
        explicitAccidental = true;
        // The signs add up, so ^^ is 2 and __ is -2, while = sets the sum back to 0.
        accidental += s[i] == '^' ? 1 : s[i] == '_' ? -1 : 0;
        if (s[i] == '=') {
            accidental = 0;
        }
        ++i;
    }
    if (i >= s.size()) {
        problem(row, int(i), QStringLiteral("accidental without a note"));
        return i;
    }
    const char c = s[i];
    const bool lower = c >= 'a' && c <= 'g';
    const int letter = abcLetterIndex(char(QChar::toUpper(uchar(c))));
    ++i;
    int octave = lower ? 5 : 4; // MIDI octave of "C" is 4 (60)
    // Each comma lowers and each apostrophe raises by an octave: "C," is octave 3 and "c'" is
    // octave 6.
    while (i < s.size() && (s[i] == ',' || s[i] == '\'')) {
        octave += s[i] == ',' ? -1 : 1;
        ++i;
    }
    // Counts letters across octaves, so C in octave 4 is 28 and c is 35. An accidental stored
    // under this number holds for that octave only.
    const int spelling = octave * 7 + letter;
    VoiceState &st = state();
    int offset = 0;
    // The note's own sign comes first, then one given earlier in the bar, then the key. A natural
    // counts as explicit with offset 0, and so overrides the key until the bar ends.
    if (explicitAccidental) {
        offset = accidental;
        st.barAccidentals.insert(spelling, accidental);
    } else if (st.barAccidentals.contains(spelling)) {
        offset = st.barAccidentals.value(spelling);
    } else {
        offset = m_key[letter];
    }
    int num = 1;
    int den = 1;
    i = readLength(s, i, num, den);
    length = int(std::lround(double(m_unit) * num / den));
    bool tie = false;
    // Inside a chord the - belongs to this one pitch. After a single note it is left for
    // musicLine(), which ties the whole last event.
    if (inChord && i < s.size() && s[i] == '-') {
        tie = true;
        ++i;
    }
    // C gives (4 + 1) * 12 + 0 = 60, and ^f gives (5 + 1) * 12 + 5 + 1 = 78.
    pitches.append((octave + 1) * 12 + kAbcLetterSemitones[letter] + offset);
    spellings.append(spelling);
    ties.append(tie);
    return i;
}

void AbcTuneReader::startLine(int row)
{
    VoiceState &st = state();
    // A row counts once per voice, even when inline voice fields leave the voice and come back to
    // it, so line always indexes lineRows.
    if (st.lastRow != row) {
        st.lastRow = row;
        ++st.line;
        voice().lineRows.append(row);
    }
}

// Gives the event its final length and its place in the voice. The order matters: broken rhythm
// and tuplet must change the length before it moves the voice's time forward.
void AbcTuneReader::addEvent(Note note)
{
    VoiceState &st = state();
    double factor = st.brokenNext;
    st.brokenNext = 1.0;
    note.length = int(std::lround(note.length * factor));
    if (st.tupletLeft > 0) {
        // In a triplet each length is taken times 2 / 3, so three eighths fill one quarter. A
        // remainder is reported and the length rounded down.
        const qint64 scaled = qint64(note.length) * st.tupletNum;
        if (scaled % st.tupletDen != 0) {
            problem(note.pos.row, note.pos.col, QStringLiteral("tuplet length not whole"));
        }
        note.length = int(scaled / st.tupletDen);
        --st.tupletLeft;
    }
    note.start = st.time;
    // overlaySaved is -1 outside an overlay, so 0 already means that one is running from the
    // tune's start.
    note.overlay = st.overlaySaved >= 0;
    note.line = st.line;
    st.time += note.length;
    voice().notes.append(note);
    st.lastNote = int(voice().notes.size()) - 1;
}

void AbcTuneReader::barReached(const Position &pos, bool repeatStart, bool repeatEnd, const QList<int> &ending)
{
    VoiceState &st = state();
    // An overlay ends with its bar: the time returns to where the main notes stood, whatever
    // length the overlay had.
    if (st.overlaySaved >= 0) {
        st.time = st.overlaySaved;
        st.overlaySaved = -1;
    }
    st.barAccidentals.clear();
    st.barStart = st.time;
    Bar bar;
    bar.pos = pos;
    bar.time = st.time;
    // Index of the first note after the bar line, at which playVoice() cuts the voice into
    // segments.
    bar.noteIndex = int(voice().notes.size());
    bar.repeatStart = repeatStart;
    bar.repeatEnd = repeatEnd;
    bar.ending = ending;
    voice().bars.append(bar);
}

// "1", "1,2", "2-9", as pass numbers.
QList<int> abcEndingNumbers(const QByteArray &text)
{
    // "1,3-5" gives 1, 3, 4, 5. Parts that don't read are left out, and a range stops after 16
    // numbers so that a huge upper end cannot fill the list.
    QList<int> numbers;
    for (const QByteArray &part : text.split(',')) {
        const QList<QByteArray> range = part.trimmed().split('-');
        bool ok1 = false;
        bool ok2 = false;
        const int from = range.value(0).trimmed().toInt(&ok1);
        const int to = range.size() > 1 ? range[1].trimmed().toInt(&ok2) : from;
        if (ok1 && (range.size() == 1 || ok2)) {
            for (int n = from; n <= to && n - from < 16; ++n) {
                numbers.append(n);
            }
        }
    }
    return numbers;
}

// Takes the whole run of bar signs as one token, then an ending written right against it, and
// records both as a single bar.
qsizetype AbcTuneReader::readBar(const QByteArray &s, qsizetype i, int row)
{
    const qsizetype start = i;
    int colons = 0;
    // A [ joins the run only when a | follows; otherwise it may open a chord, a field or an
    // ending.
    while (i < s.size() && (s[i] == '|' || s[i] == ':' || s[i] == ']' || (s[i] == '[' && i + 1 < s.size() && s[i + 1] == '|'))) {
        colons += s[i] == ':' ? 1 : 0;
        ++i;
    }
    const QByteArray token = s.mid(start, i - start);
    // ":|" closes a repeat, "|:" opens one, and ":|:" does both in a single bar.
    bool repeatEnd = token.startsWith(':');
    bool repeatStart = token.endsWith(':');
    if (token == "::") {
        repeatEnd = true;
        repeatStart = true;
    }
    (void)colons;
    QList<int> ending;
    // An ending right after the bar: "|1", ":|2", "|[1", "["2-9"".
    qsizetype j = i;
    if (j < s.size() && s[j] == '[' && j + 1 < s.size() && (std::isdigit(uchar(s[j + 1])) || s[j + 1] == '"')) {
        ++j;
    }
    if (j < s.size() && std::isdigit(uchar(s[j])) && (j > i || !token.endsWith(']'))) {
        const qsizetype n0 = j;
        while (j < s.size() && (std::isdigit(uchar(s[j])) || s[j] == ',' || s[j] == '-')) {
            ++j;
        }
        ending = abcEndingNumbers(s.mid(n0, j - n0));
        i = j;
    } else if (j < s.size() && s[j] == '"' && j > i) {
        // Reached only when a [ stands before the quote. In |"Am" the quoted text is left for
        // musicLine(), which skips it.
        const qsizetype close = s.indexOf('"', j + 1);
        if (close > j) {
            ending = abcEndingNumbers(s.mid(j + 1, close - j - 1));
            i = close + 1;
        }
    }
    if (token.isEmpty()) {
        problem(row, int(start), QStringLiteral("bar"));
        // Going one character on keeps the loop in musicLine() from meeting the same place for
        // ever.
        return start + 1;
    }
    barReached({row, int(start)}, repeatStart, repeatEnd, ending);
    return i;
}

// Each branch either moves i forward or returns, or the loop would not end. Their order counts: a
// [ can open a field, an ending, a bar or a chord, and the chord comes last because it takes
// whatever the others left.
void AbcTuneReader::musicLine(const QByteArray &raw, int row)
{
    const QByteArray s = abcWithoutComment(raw);
    bool lineStarted = false;
    // Waits for the first symbol that belongs on a line, so a row holding only inline fields does
    // not count as a line of music.
    auto ensureLine = [&] {
        if (!lineStarted) {
            startLine(row);
            lineStarted = true;
        }
    };
    qsizetype i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '`' || c == '\\' || c == ')' || c == '$') {
            ++i;
            continue;
        }
        if (c == '[' && i + 2 < s.size() && std::isalpha(uchar(s[i + 1])) && s[i + 2] == ':') {
            const qsizetype close = s.indexOf(']', i);
            if (close < 0) {
                problem(row, int(i), QStringLiteral("inline field not closed"));
                return;
            }
            const char field = s[i + 1];
            // In "[K:G]" the value starts three characters after the [ and ends before the ]: with
            // i = 0 and close = 4 that is one character, "G".
            const QByteArray value = s.mid(i + 3, close - i - 3);
            if (field == 'V') {
                bodyField('V', value, row, int(i));
                // The row may go on in another voice, which has to start its own line.
                lineStarted = false;
            } else {
                if (m_current < 0) {
                    setVoice("1");
                }
                bodyField(field, value, row, int(i));
            }
            i = close + 1;
            continue;
        }
        if (m_current < 0) {
            setVoice("1");
        }
        // Taken anew for each symbol, because an inline V: can switch the voice or move the list
        // this points into.
        VoiceState &st = state();
        if (c == '[' && i + 1 < s.size() && (std::isdigit(uchar(s[i + 1])) || s[i + 1] == '"')) {
            // An ending after a bar written apart ("| [2").
            ensureLine();
            qsizetype j = i + 1;
            QList<int> ending;
            if (s[j] == '"') {
                const qsizetype close = s.indexOf('"', j + 1);
                ending = abcEndingNumbers(s.mid(j + 1, close - j - 1));
                j = close < 0 ? s.size() : close + 1;
            } else {
                const qsizetype n0 = j;
                while (j < s.size() && (std::isdigit(uchar(s[j])) || s[j] == ',' || s[j] == '-')) {
                    ++j;
                }
                ending = abcEndingNumbers(s.mid(n0, j - n0));
            }
            Voice &v = voice();
            // The ending joins the last bar when no note has come since and that bar has none yet;
            // otherwise it gets a bar entry of its own without repeats.
            if (!v.bars.isEmpty() && v.bars.last().noteIndex == int(v.notes.size()) && v.bars.last().ending.isEmpty()) {
                v.bars.last().ending = ending;
            } else {
                barReached({row, int(i)}, false, false, ending);
            }
            i = j;
            continue;
        }
        if (c == '|' || (c == ':' && i + 1 < s.size() && (s[i + 1] == '|' || s[i + 1] == ':'))
            || (c == '[' && i + 1 < s.size() && s[i + 1] == '|')) {
            ensureLine();
            i = readBar(s, i, row);
            continue;
        }
        if (c == '"') {
            const qsizetype close = s.indexOf('"', i + 1);
            // Chord names and annotations are skipped; without a closing quote the rest of the row
            // is skipped too.
            i = close < 0 ? s.size() : close + 1;
            continue;
        }
        if (c == '!' || c == '+') {
            const qsizetype close = s.indexOf(c, i + 1);
            if (close < 0) {
                problem(row, int(i), QStringLiteral("decoration not closed"));
                return;
            }
            i = close + 1;
            continue;
        }
        if (c == '{') {
            // Grace notes take no time.
            const qsizetype close = s.indexOf('}', i + 1);
            i = close < 0 ? s.size() : close + 1;
            continue;
        }
        if (c == '(') {
            if (i + 1 < s.size() && std::isdigit(uchar(s[i + 1]))) {
                qsizetype j = i + 1;
                // Moves j past the digits and answers 0 when there are none, so "(3::2" leaves q
                // to its default and still reads r = 2.
                auto number = [&]() {
                    const qsizetype n0 = j;
                    while (j < s.size() && std::isdigit(uchar(s[j]))) {
                        ++j;
                    }
                    return j > n0 ? s.mid(n0, j - n0).toInt() : 0;
                };
                const int p = number();
                int q = 0;
                int r = 0;
                if (j < s.size() && s[j] == ':') {
                    ++j;
                    q = number();
                    if (j < s.size() && s[j] == ':') {
                        ++j;
                        r = number();
                    }
                }
                // "(3" becomes p = 3, q = 2, r = 3: the next three events, each at 2/3 of its
                // length. For p of 2, 4 or 8 the default q is 3, so "(2" stretches two notes over
                // the time of three.
                if (q == 0) {
                    q = (p == 2 || p == 4 || p == 8) ? 3 : 2;
                }
                if (r == 0) {
                    r = p;
                }
                if (p <= 0) {
                    problem(row, int(i), QStringLiteral("tuplet"));
                } else {
                    st.tupletNum = q;
                    st.tupletDen = p;
                    st.tupletLeft = r;
                }
                i = j;
                continue;
            }
            // A slur, with its direction mark.
            ++i;
            if (i < s.size() && (s[i] == ',' || s[i] == '\'')) {
                ++i;
            }
            continue;
        }
        if (c == '-') {
            if (st.lastNote >= 0) {
                Note &last = voice().notes[st.lastNote];
                // Ties every pitch of the last event, so a whole chord at once; a rest has no
                // entries here and stays as it was.
                for (int k = 0; k < last.tieOut.size(); ++k) {
                    last.tieOut[k] = true;
                }
            }
            ++i;
            continue;
        }
        if (c == '>' || c == '<') {
            int count = 0;
            while (i < s.size() && s[i] == c) {
                ++count;
                ++i;
            }
            if (st.lastNote < 0) {
                problem(row, int(i), QStringLiteral("broken rhythm without a note"));
                continue;
            }
            const double small = std::pow(0.5, count);
            // One > makes the pair 1.5 and 0.5, two make it 1.75 and 0.25, and < swaps them. The
            // factors add up to 2, so two equal notes keep their joint length.
            const double first = c == '>' ? 2.0 - small : small;
            const double second = 2.0 - first;
            Note &last = voice().notes[st.lastNote];
            const int changed = int(std::lround(last.length * first));
            // The first note has already moved the time by its old length, so only the difference
            // is added.
            st.time += changed - last.length;
            last.length = changed;
            st.brokenNext = second;
            continue;
        }
        if (c == '&') {
            // Only the first & in a bar saves the main time; a second overlay must not replace it
            // with the end of the first.
            if (st.overlaySaved < 0) {
                st.overlaySaved = st.time;
            }
            st.time = st.barStart;
            st.barAccidentals.clear();
            ++i;
            continue;
        }
        // Shorthand decorations are skipped. H to W leaves out the note letters and the rests X
        // and Z, which are handled below.
        if (c == '.' || c == '~' || (c >= 'H' && c <= 'W') || c == 'u' || c == 'v') {
            ++i;
            continue;
        }
        if (c == 'y') {
            ++i;
            while (i < s.size() && std::isdigit(uchar(s[i]))) {
                ++i;
            }
            continue;
        }
        if (c == 'z' || c == 'x' || c == 'Z' || c == 'X') {
            ensureLine();
            Note rest;
            rest.pos = {row, int(i)};
            rest.rest = true;
            rest.visible = c == 'z' || c == 'Z';
            int num = 1;
            int den = 1;
            i = readLength(s, i + 1, num, den);
            // Z and X count whole bars of the current meter, so Z4 lasts four of them; z and x are
            // measured in units like a note.
            rest.length = (c == 'Z' || c == 'X') ? m_meterTicks * num : int(std::lround(double(m_unit) * num / den));
            addEvent(rest);
            continue;
        }
        if (c == '[') {
            ensureLine();
            Note chord;
            chord.pos = {row, int(i)};
            qsizetype j = i + 1;
            int first = -1;
            while (j < s.size() && s[j] != ']') {
                const char n = s[j];
                if (n == '^' || n == '_' || n == '=' || abcLetterIndex(char(QChar::toUpper(uchar(n)))) >= 0) {
                    int length = 0;
                    j = readNote(s, j, row, chord.pitches, chord.spellings, chord.tieOut, length, true);
                    // The chord takes the length of its first note, times the length after the ]:
                    // "[C2E2]3" lasts 6 units.
                    if (first < 0) {
                        first = length;
                    }
                } else if (n == '!' || n == '"') {
                    const qsizetype close = s.indexOf(n, j + 1);
                    j = close < 0 ? s.size() : close + 1;
                } else {
                    ++j;
                }
            }
            // Without a closing ] or any note the rest of the row is given up, since there is no
            // sure place to go on from.
            if (j >= s.size() || first < 0) {
                problem(row, int(i), QStringLiteral("chord"));
                return;
            }
            int num = 1;
            int den = 1;
            i = readLength(s, j + 1, num, den);
            chord.length = int(std::lround(double(first) * num / den));
            addEvent(chord);
            continue;
        }
        if (c == '^' || c == '_' || c == '=' || abcLetterIndex(char(QChar::toUpper(uchar(c)))) >= 0) {
            ensureLine();
            Note note;
            note.pos = {row, int(i)};
            int length = 0;
            i = readNote(s, i, row, note.pitches, note.spellings, note.tieOut, length, false);
            note.length = length;
            addEvent(note);
            continue;
        }
        if (std::isdigit(uchar(c)) || c == '/' || c == ',' || c == '\'') {
            problem(row, int(i), QStringLiteral("stray '%1'").arg(QLatin1Char(c)));
            ++i;
            continue;
        }
        problem(row, int(i), QStringLiteral("symbol '%1'").arg(QLatin1Char(c)));
        ++i;
    }
}

// Works through three stages: rows before the first X: are ignored, the header runs up to and
// including K:, and what follows is the body. Text blocks and % rows are taken out first, so that
// their content is not read as fields or music.
Tune AbcTuneReader::read(const QByteArray &file)
{
    QList<QByteArray> lines = file.split('\n');
    bool inHeader = false;
    bool inBody = false;
    bool inText = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        if (line.endsWith('\r')) {
            // Splitting at \n leaves the \r of Windows line ends, which musicLine() would report
            // as an unknown symbol.
            line.chop(1);
        }
        const int row = int(n) + 1;
        if (inText) {
            if (line.startsWith("%%endtext")) {
                inText = false;
            }
            continue;
        }
        if (line.startsWith("%%")) {
            if (line.startsWith("%%begintext")) {
                inText = true;
            }
            continue;
        }
        if (line.startsWith('%')) {
            continue;
        }
        const bool field = line.size() >= 2 && std::isalpha(uchar(line[0])) && line[1] == ':';
        if (!inHeader && !inBody) {
            if (field && line[0] == 'X') {
                inHeader = true;
            }
            continue;
        }
        // A blank row does not end the tune; the music goes on after it.
        if (line.trimmed().isEmpty()) {
            continue;
        }
        if (inHeader) {
            if (field) {
                headerField(line[0], abcWithoutComment(line.mid(2)), row);
                if (line[0] == 'K') {
                    inHeader = false;
                    inBody = true;
                }
            }
            continue;
        }
        if (field && line[0] == 'w') {
            // Words belong to the latest music line of the current voice, so those that come
            // before any music are dropped.
            if (m_current >= 0 && voice().lineRows.size() > 0) {
                voice().lyrics.append({row, state().line, line.mid(2)});
            }
            continue;
        }
        if (field && line[0] == 'W') {
            m_tune.extraLyrics.append(line.mid(2).trimmed());
            continue;
        }
        if (field && line[0] != '|') {
            bodyField(line[0], abcWithoutComment(line.mid(2)), row, 0);
            continue;
        }
        musicLine(line, row);
    }
    if (m_tune.voices.isEmpty()) {
        m_tune.problems.append(QStringLiteral("no music"));
    }
    // Done last, when all voices are known. bodyField() places a mark at the current time, so the
    // time is set to 0 for the call and put back after it.
    if (!m_headerTempo.isEmpty()) {
        for (int v = 0; v < m_tune.voices.size(); ++v) {
            m_current = v;
            const QList<TempoMark> own = voice().tempi;
            const int time = state().time;
            state().time = 0;
            voice().tempi.clear();
            bodyField('Q', m_headerTempo, m_headerTempoRow, 0);
            state().time = time;
            // The list is empty when the tempo did not read. Otherwise the mark carries the index
            // after the last note and must be moved to the start.
            if (!voice().tempi.isEmpty()) {
                voice().tempi.first().noteIndex = 0;
            }
            // The voice's own marks go after the header's, so that one at time 0 wins over it in
            // TempoMap.
            voice().tempi.append(own);
        }
    }
    return std::move(m_tune);
}

} // namespace

Tune readTune(const QByteArray &file)
{
    AbcTuneReader reader;
    return reader.read(file);
}

// Walks the bars as a player would, jumps back at repeats and passes over endings of another pass,
// and collects the note ranges met on the way. The ranges are then laid end to end. For |: A |1 B
// :|2 C |] they are A B, A and C.
PlayedVoice playVoice(const Voice &voice)
{
    PlayedVoice played;
    const int noteCount = int(voice.notes.size());
    int writtenEnd = 0;
    for (const Note &note : voice.notes) {
        // Notes of an overlay may end after the main ones, so the last note alone would not do.
        writtenEnd = std::max(writtenEnd, note.start + note.length);
    }
    if (!voice.bars.isEmpty()) {
        writtenEnd = std::max(writtenEnd, voice.bars.last().time);
    }
    // Segments of notes played in one run: [from, to) with their written start time.
    struct Segment
    {
        int from = 0;
        int to = 0;
        int writtenStart = 0;
        int writtenEnd = 0;
    };
    QList<Segment> segments;
    // Marks the repeat ends already taken. Each sends the walk back once and is passed the second
    // time.
    QList<bool> used(voice.bars.size(), false);
    int repeatBar = -1; // the bar a repeat goes back to; -1 is the start
    int pass = 1;
    bool skipping = false;
    Segment current;
    auto close = [&](int noteIndex, int time) {
        current.to = noteIndex;
        current.writtenEnd = time;
        // A range without notes is kept if time passes in it; one without either is dropped.
        if (current.writtenEnd > current.writtenStart || current.to > current.from) {
            segments.append(current);
        }
    };
    int guard = 0;
    for (int b = 0; b < voice.bars.size() && guard < 10000; ++b, ++guard) {
        const Bar &bar = voice.bars[b];
        if (bar.repeatEnd && !skipping && !used[b]) {
            used[b] = true;
            close(bar.noteIndex, bar.time);
            // The range starts again at the bar that opened the repeat, or at the very start if
            // there was none.
            const int from = repeatBar < 0 ? 0 : voice.bars[repeatBar].noteIndex;
            const int time = repeatBar < 0 ? 0 : voice.bars[repeatBar].time;
            current = Segment{from, from, time, time};
            pass = 2;
            b = repeatBar; // the loop's ++b moves past it
            continue;
        }
        if (!bar.ending.isEmpty()) {
            const bool plays = bar.ending.contains(pass);
            if (!plays && !skipping) {
                close(bar.noteIndex, bar.time);
                skipping = true;
            } else if (plays && skipping) {
                skipping = false;
                current = Segment{bar.noteIndex, bar.noteIndex, bar.time, bar.time};
            }
        } else if (skipping && bar.repeatEnd) {
            // The end of an ending not taken: the music goes on after it.
            skipping = false;
            current = Segment{bar.noteIndex, bar.noteIndex, bar.time, bar.time};
        }
        if (bar.repeatStart) {
            repeatBar = b;
            // A new repeat section counts its passes from 1. The jump back lands just after this
            // bar, so the second pass does not come through here and keeps its 2.
            pass = 1;
        }
    }
    // Still skipping here means that the voice ends in an ending not played, so there is nothing
    // to close.
    if (!skipping) {
        close(noteCount, writtenEnd);
    }
    int playStart = 0;
    for (const Segment &segment : segments) {
        for (int n = segment.from; n < segment.to; ++n) {
            // Shifts a note from written to played time: written at 2400 in a segment that starts
            // at 1920 and is played from 3840, it starts at 3840 + 2400 - 1920 = 4320.
            played.notes.append({n, playStart + voice.notes[n].start - segment.writtenStart});
        }
        for (const TempoMark &mark : voice.tempi) {
            // A segment without notes still counts as one index wide, so a mark at its start is
            // not lost.
            const bool inside = mark.noteIndex >= segment.from && mark.noteIndex < std::max(segment.to, segment.from + 1);
            const bool seen
                = std::any_of(played.tempi.begin(), played.tempi.end(), [&](const TempoMark &m) { return m.noteIndex == mark.noteIndex; });
            // One mark per note index is taken, at the first playing of its segment.
            if (inside && !seen) {
                TempoMark at = mark;
                at.time = playStart + mark.time - segment.writtenStart;
                played.tempi.append(at);
            }
        }
        playStart += segment.writtenEnd - segment.writtenStart;
    }
    played.length = playStart;
    // Overlay notes stand after the main notes of their bar but can start earlier. The stable sort
    // keeps the written order of notes that start together.
    std::stable_sort(played.notes.begin(), played.notes.end(), [](const PlayedNote &a, const PlayedNote &b) { return a.start < b.start; });
    return played;
}

TempoMap::TempoMap(QList<TempoMark> marks)
    : m_marks(std::move(marks))
{
    // msAt() needs the marks in order of time. Among marks at the same time the later in the list
    // stays last, and so takes effect.
    std::stable_sort(m_marks.begin(), m_marks.end(), [](const TempoMark &a, const TempoMark &b) { return a.time < b.time; });
}

// Adds up the stretches between marks, each at its own speed. With one mark of 1/4=60 after two
// quarters, four quarters take 2 * 500 + 2 * 1000 = 3000 ms.
double TempoMap::msAt(qint64 ticks) const
{
    // Milliseconds per tick under a mark: a beat of beatTicks lasts 60000 / bpm.
    double ms = 0;
    qint64 at = 0;
    // Until the first mark the tempo is 120 quarters a minute, the same default as in firstBpm()
    // and firstBeatTicks().
    double perTick = 60000.0 / 120.0 / kTicksPerQuarter;
    for (const TempoMark &mark : m_marks) {
        if (mark.time >= ticks) {
            break;
        }
        ms += (mark.time - at) * perTick;
        at = mark.time;
        perTick = 60000.0 / mark.bpm / mark.beatTicks;
    }
    return ms + (ticks - at) * perTick;
}

double TempoMap::firstBpm() const
{
    // The earliest mark counts even if it stands later than tick 0.
    return m_marks.isEmpty() ? 120.0 : m_marks.first().bpm;
}

int TempoMap::firstBeatTicks() const
{
    return m_marks.isEmpty() ? kTicksPerQuarter : m_marks.first().beatTicks;
}

} // namespace AbcMusic
