/*
 * Turns the decoded JSON of a hymn's music into timed notes, syllables and derived pitch facts,
 * and lays out syllable labels on two rows. Both tryParse overloads go through one template
 * reader, which filters the notes first, then checks the syllables against the kept notes, then
 * derives the distinct pitches and the choice of flats or sharps. Bad items are dropped one by
 * one, while a value without a usable note gives no roll at all. placeLyricLabels stands apart and
 * works on plain positions and widths.
 */
#include "services/hymns/hymn_note_roll.h"

#include "services/hymns/hymn_score_numbers.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <bitset>
#include <limits>

namespace {

// A note array: at least four items, all numbers, its start before its end.
template<typename J>
std::optional<RollNote> rollNoteOf(const J &item)
{
    if (!item.is_array() || item.size() < 4) {
        return std::nullopt;
    }
    // Items past the fourth are not used but must still be numbers: [0, 500, 67, 0, "x"] is
    // dropped.
    for (const auto &part : item) {
        if (!part.is_number()) {
            return std::nullopt;
        }
    }
    RollNote note;
    note.startMs = HymnScoreNumbers::roundedInt(item[0].template get<double>());
    note.endMs = HymnScoreNumbers::roundedInt(item[1].template get<double>());
    note.pitch = HymnScoreNumbers::roundedInt(item[2].template get<double>());
    note.voice = HymnScoreNumbers::roundedInt(item[3].template get<double>());
    // Tested after rounding, so a note from 10.2 to 10.4 becomes 10 to 10 and is dropped, though
    // its raw times were in order.
    if (note.startMs >= note.endMs) {
        return std::nullopt;
    }
    return note;
}

// A syllable array: a note index within the parsed notes, then the text.
template<typename J>
std::optional<RollSyllable> rollSyllableOf(const J &item, qsizetype noteCount)
{
    if (!item.is_array() || item.size() < 2 || !item[0].is_number() || !item[1].is_string()) {
        return std::nullopt;
    }
    // The range is tested on the rounded 64-bit value, before the narrowing to int. With four
    // notes, 3.4 becomes index 3 and is kept; 3.5 becomes 4 and is dropped.
    const qint64 note = HymnScoreNumbers::rounded(item[0].template get<double>());
    if (note < 0 || note >= noteCount) {
        return std::nullopt;
    }
    return RollSyllable{int(note), qs(item[1].template get<std::string>())};
}

int rollPitchClass(int pitch)
{
    // In C++ the remainder of a negative number is not positive: -1 % 12 is -1, which the added 12
    // turns into 11. The result is used as a bitset index, so it has to lie in 0 to 11.
    return ((pitch % 12) + 12) % 12;
}

// How many of `order` are present, counted up to the first one missing.
int rollAccidentalRun(const std::bitset<12> &classes, const std::array<int, 5> &order)
{
    // With classes 10, 3 and 1 present and the order 10, 3, 8, 1, 6, the run is 2: the missing 8
    // ends it and the 1 is not counted.
    int run = 0;
    for (const int pitchClass : order) {
        if (!classes.test(std::size_t(pitchClass))) {
            break;
        }
        ++run;
    }
    return run;
}

} // namespace

// Hashes the same two members that operator== compares, so equal places get equal hashes.
size_t qHash(const LyricLabelPlace &place, size_t seed)
{
    return qHashMulti(seed, place.row, place.shift);
}

// A struct that HymnNoteRoll names as its friend, which lets one template reach the private
// constructor and members for both JSON types without appearing in the header.
struct HymnNoteRollReader
{
    template<typename J>
    static std::optional<HymnNoteRoll> read(const J &value);
};

template<typename J>
std::optional<HymnNoteRoll> HymnNoteRollReader::read(const J &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto notes = value.find("notes");
    if (notes == value.end() || !notes->is_array()) {
        return std::nullopt;
    }
    HymnNoteRoll roll;
    roll.m_notes.reserve(qsizetype(notes->size()));
    for (const auto &item : *notes) {
        if (const std::optional<RollNote> note = rollNoteOf(item)) {
            roll.m_notes.append(*note);
        }
    }
    if (roll.m_notes.isEmpty()) {
        return std::nullopt;
    }
    const auto stanzas = value.find("syl");
    if (stanzas != value.end() && stanzas->is_array()) {
        for (const auto &stanza : *stanzas) {
            QList<RollSyllable> syllables;
            if (stanza.is_array()) {
                for (const auto &item : stanza) {
                    if (const std::optional<RollSyllable> syllable = rollSyllableOf(item, roll.m_notes.size())) {
                        syllables.append(*syllable);
                    }
                }
            }
            // Appended even when empty: the position in the list is the stanza number minus one,
            // so skipping an entry would shift the later stanzas.
            roll.m_syllables.append(syllables);
        }
    }
    std::bitset<12> classes;
    roll.m_pitches.reserve(roll.m_notes.size());
    for (const RollNote &note : std::as_const(roll.m_notes)) {
        roll.m_pitches.append(note.pitch);
        classes.set(std::size_t(rollPitchClass(note.pitch)));
    }
    // std::unique removes neighbouring duplicates, hence the sort first: 67, 60, 67 becomes 60,
    // 67.
    std::sort(roll.m_pitches.begin(), roll.m_pitches.end());
    roll.m_pitches.erase(std::unique(roll.m_pitches.begin(), roll.m_pitches.end()), roll.m_pitches.end());
    // B♭ E♭ A♭ D♭ G♭ against F♯ C♯ G♯ D♯ A♯: a tie, none at all included, reads as flats.
    const int flats = rollAccidentalRun(classes, {10, 3, 8, 1, 6});
    const int sharps = rollAccidentalRun(classes, {6, 1, 8, 3, 10});
    // The G major scale contains 6 but neither 10 nor 1, so sharps is 1, flats is 0 and sharps are
    // preferred. The F major scale has 10 but not 6, which gives flats.
    roll.m_prefersFlats = sharps <= flats;
    return roll;
}

std::optional<HymnNoteRoll> HymnNoteRoll::tryParse(const Json &value)
{
    return HymnNoteRollReader::read(value);
}

std::optional<HymnNoteRoll> HymnNoteRoll::tryParse(const nlohmann::json &value)
{
    return HymnNoteRollReader::read(value);
}

QMap<int, QString> HymnNoteRoll::syllablesFor(int stanza) const
{
    QMap<int, QString> byNote;
    if (stanza < 1 || stanza > m_syllables.size()) {
        return byNote;
    }
    for (const RollSyllable &syllable : m_syllables[stanza - 1]) {
        byNote.insert(syllable.note, syllable.text);
    }
    return byNote;
}

QList<LyricLabelPlace> placeLyricLabels(const QList<double> &xs, const QList<double> &widths)
{
    constexpr double gap = 6;
    // Minus infinity marks a row as empty, so the first label fits on row 0 whatever its x, even a
    // negative one.
    std::array<double, 2> ends{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    const qsizetype count = std::min(xs.size(), widths.size());
    QList<LyricLabelPlace> places;
    places.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double x = xs[i];
        int row = -1;
        // For x values 0, 10, 20 and widths of 30, the first label takes row 0 (end 30) and the
        // second row 1 (end 40). The third fits neither, so it goes to row 0 at 36 with a shift of
        // 16.
        for (int r = 0; r < 2; ++r) {
            if (ends[r] + gap <= x) {
                row = r;
                break;
            }
        }
        double placed = x;
        if (row < 0) {
            row = ends[1] < ends[0] ? 1 : 0;
            placed = ends[row] + gap;
        }
        places.append(LyricLabelPlace{row, placed - x});
        // The end is counted from the moved position, so a pushed label also crowds the labels
        // after it. This must follow the append, which uses the unmoved x for the shift.
        ends[row] = placed + widths[i];
    }
    return places;
}
