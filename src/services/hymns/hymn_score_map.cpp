/*
 * Turns the JSON text of a score map into an immutable HymnScoreMap, or into null when the text
 * cannot be used. Small templates read single keys under differing policies: a required or strict
 * value of the wrong type throws ScoreMapRejected, a lenient one falls back to a default.
 * HymnScoreMapReader::read fills the private fields through them, then derives the column width
 * and the even period from the lists it has just read, and parse turns any exception into null.
 * The functions at the end answer questions about a finished map: its verse count and the lyric
 * row for a stanza.
 */
#include "services/hymns/hymn_score_map.h"

#include "services/hymns/hymn_score_numbers.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Thrown for anything that rejects the document; caught by parse.
struct ScoreMapRejected
{
};

// An explicit JSON null counts as absent here, so a strict optional key may hold null without
// rejecting the document.
template<typename J>
bool scoreMapHas(const J &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && !it->is_null();
}

// Null is no number, so a required key that holds null is rejected just like a missing one.
template<typename J>
double scoreMapRequired(const J &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) {
        throw ScoreMapRejected{};
    }
    return it->template get<double>();
}

// An optional number whose other types reject the document.
template<typename J>
std::optional<double> scoreMapStrictNumber(const J &object, const char *key)
{
    if (!scoreMapHas(object, key)) {
        return std::nullopt;
    }
    // The const operator[] of nlohmann::json requires the key to exist, so the presence test above
    // has to come first.
    const J &value = object[key];
    if (!value.is_number()) {
        throw ScoreMapRejected{};
    }
    return value.template get<double>();
}

// An optional number whose other types count as absent.
template<typename J>
std::optional<double> scoreMapNumber(const J &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) {
        return std::nullopt;
    }
    return it->template get<double>();
}

// The sign test looks at the raw double before rounding: 0.4 passes it and comes back as 0. Code
// that needs at least 1 has to test for that itself.
template<typename J>
std::optional<qint64> scoreMapPositiveInt(const J &object, const char *key)
{
    const std::optional<double> value = scoreMapNumber(object, key);
    if (!value || *value <= 0) {
        return std::nullopt;
    }
    return HymnScoreNumbers::rounded(*value);
}

template<typename J>
std::optional<double> scoreMapPositiveDouble(const J &object, const char *key)
{
    const std::optional<double> value = scoreMapNumber(object, key);
    if (!value || *value <= 0) {
        return std::nullopt;
    }
    return value;
}

// Skipped items leave no gap: [0, "a", 500] becomes {0, 500}, so indexes count the numbers kept
// and not the positions in the file.
template<typename J>
QList<qint64> scoreMapIntList(const J &object, const char *key)
{
    QList<qint64> values;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) {
        return values;
    }
    values.reserve(qsizetype(it->size()));
    for (const auto &item : *it) {
        if (item.is_number()) {
            values.append(HymnScoreNumbers::rounded(item.template get<double>()));
        }
    }
    return values;
}

// A list of objects: absent or null is empty; another type, or an item that is no
// object, rejects the document.
template<typename J>
const J *scoreMapObjectList(const J &object, const char *key)
{
    if (!scoreMapHas(object, key)) {
        return nullptr;
    }
    const J &list = object[key];
    if (!list.is_array()) {
        throw ScoreMapRejected{};
    }
    for (const auto &item : list) {
        if (!item.is_object()) {
            throw ScoreMapRejected{};
        }
    }
    return &list;
}

// Lenient throughout: a malformed head is dropped while its cursor point survives. Elements after
// the second are ignored, so [120, 40, 7] gives a head at x 120, y 40, and [120] gives none.
template<typename J>
QList<NoteHead> scoreMapHeads(const J &point)
{
    QList<NoteHead> heads;
    const auto it = point.find("n");
    if (it == point.end() || !it->is_array()) {
        return heads;
    }
    for (const auto &item : *it) {
        if (item.is_array() && item.size() >= 2 && item[0].is_number() && item[1].is_number()) {
            heads.append(NoteHead{item[0].template get<double>(), item[1].template get<double>()});
        }
    }
    return heads;
}

// A missing "n" leaves the number empty instead of 0, because rowFor tells numbered rows from
// unnumbered ones by that.
template<typename J>
VerseRow scoreMapRow(const J &row)
{
    VerseRow parsed;
    parsed.y = scoreMapRequired(row, "y");
    parsed.height = scoreMapRequired(row, "h");
    parsed.x = scoreMapNumber(row, "x").value_or(0);
    if (const std::optional<double> number = scoreMapNumber(row, "n")) {
        parsed.number = HymnScoreNumbers::truncatedInt(*number);
    }
    return parsed;
}

template<typename J>
ScoreSystem scoreMapSystem(const J &system)
{
    ScoreSystem parsed;
    parsed.y = scoreMapRequired(system, "y");
    parsed.height = scoreMapRequired(system, "h");
    parsed.x = scoreMapNumber(system, "x").value_or(0);
    parsed.width = scoreMapNumber(system, "w").value_or(0);
    const auto shared = system.find("shared");
    // The type test must precede get<bool>, which throws for other types; through parse, such a
    // throw would cost the whole document instead of just leaving the flag false.
    parsed.shared = shared != system.end() && shared->is_boolean() && shared->template get<bool>();
    const auto rows = system.find("rows");
    if (rows != system.end() && rows->is_array()) {
        for (const auto &row : *rows) {
            if (!row.is_object()) {
                throw ScoreMapRejected{};
            }
            parsed.rows.append(scoreMapRow(row));
        }
    }
    return parsed;
}

template<typename J>
CursorPoint scoreMapPoint(const J &point)
{
    CursorPoint parsed;
    parsed.fraction = scoreMapRequired(point, "f");
    parsed.x = scoreMapRequired(point, "x");
    // Only the fraction is dropped here (1.9 becomes 1); an index outside the systems list passes
    // through, so whoever indexes with it has to clamp first.
    parsed.system = HymnScoreNumbers::truncatedInt(scoreMapRequired(point, "sys"));
    parsed.heads = scoreMapHeads(point);
    return parsed;
}

// Collects the x steps between neighbours on one system, leaving out jumps to another line, and
// picks the element at index size / 2. Steps 30, 50, 40 and 90 sort to 30, 40, 50, 90 and give 50.
double scoreMapMedianColumnWidth(const QList<CursorPoint> &cursor)
{
    std::vector<double> steps;
    for (qsizetype i = 1; i < cursor.size(); ++i) {
        if (cursor[i].system == cursor[i - 1].system) {
            steps.push_back(cursor[i].x - cursor[i - 1].x);
        }
    }
    if (steps.empty()) {
        return HymnScoreMap::kFallbackColumnWidth;
    }
    const auto middle = steps.begin() + std::ptrdiff_t(steps.size() / 2);
    // nth_element puts just the middle element in its sorted place, which is all the median needs
    // and cheaper than a full sort.
    std::nth_element(steps.begin(), middle, steps.end());
    return *middle;
}

// Each step is compared with the first one rather than with its predecessor, so a slow drift
// cannot pass unnoticed. Starts 0, 60000, 120030 give 60000; with 120050 as the last start the
// second step is 50 ms off and there is no period.
std::optional<qint64> scoreMapEvenPeriod(const QList<qint64> &starts)
{
    if (starts.size() < 2) {
        return std::nullopt;
    }
    const qint64 period = starts[1] - starts[0];
    for (qsizetype i = 2; i < starts.size(); ++i) {
        if (std::abs((starts[i] - starts[i - 1]) - period) > 40) {
            return std::nullopt;
        }
    }
    // resolvePlayback divides by the period, so zero must not get out; two equal starts end here
    // as none.
    return period > 0 ? std::optional<qint64>(period) : std::nullopt;
}

} // namespace

// Being a friend of HymnScoreMap, it can reach the private constructor and fields, which have no
// public setters. Once read returns, the map is reachable only as const.
struct HymnScoreMapReader
{
    template<typename J>
    static std::shared_ptr<const HymnScoreMap> read(const J &document)
    {
        if (!document.is_object()) {
            return nullptr;
        }
        const auto format = document.find("format");
        // The order of the tests matters: get_ref throws for a value that is no string.
        if (format == document.end() || !format->is_string() || format->template get_ref<const std::string &>() != "hymn-scoremap-v1") {
            return nullptr;
        }
        // std::make_shared has no access to the private constructor, hence the plain new. If a
        // later read throws, the shared_ptr frees the half-filled map and no caller ever sees it.
        std::shared_ptr<HymnScoreMap> map(new HymnScoreMap);
        map->m_width = scoreMapRequired(document, "w");
        map->m_height = scoreMapRequired(document, "h");
        if (const std::optional<double> duration = scoreMapStrictNumber(document, "durationMs")) {
            map->m_durationMs = HymnScoreNumbers::truncated(*duration);
        }
        map->m_noteFraction = scoreMapStrictNumber(document, "noteFraction").value_or(1.0);
        map->m_passMs = scoreMapPositiveInt(document, "passMs");
        map->m_passStarts = scoreMapIntList(document, "passStarts");
        map->m_timedFor = scoreMapIntList(document, "timedFor");
        map->m_loopMs = scoreMapPositiveInt(document, "loopMs");
        map->m_bpm = scoreMapPositiveDouble(document, "bpm");
        map->m_space = scoreMapPositiveDouble(document, "space").value_or(HymnScoreMap::kDefaultSpace);
        if (const auto roll = document.find("roll"); roll != document.end()) {
            map->m_roll = HymnNoteRoll::tryParse(*roll);
        }
        if (const std::optional<double> verses = scoreMapStrictNumber(document, "verseCount")) {
            map->m_declaredVerses = HymnScoreNumbers::truncatedInt(*verses);
        }
        if (const std::optional<double> passes = scoreMapStrictNumber(document, "audioPasses")) {
            map->m_audioPasses = HymnScoreNumbers::truncatedInt(*passes);
        }
        if (const J *systems = scoreMapObjectList(document, "systems")) {
            map->m_systems.reserve(qsizetype(systems->size()));
            for (const auto &system : *systems) {
                map->m_systems.append(scoreMapSystem(system));
            }
        }
        if (const J *cursor = scoreMapObjectList(document, "cursor")) {
            map->m_cursor.reserve(qsizetype(cursor->size()));
            for (const auto &point : *cursor) {
                map->m_cursor.append(scoreMapPoint(point));
            }
        }
        // Both derived values need their lists complete, so they come last. Storing them spares
        // the per-frame playback code from working them out again.
        map->m_columnWidth = scoreMapMedianColumnWidth(map->m_cursor);
        map->m_evenPeriod = scoreMapEvenPeriod(map->m_passStarts);
        return map;
    }
};

// Two kinds of failure meet here: read returns null for a foreign format and throws for a bad
// field, and the catch-all gives both the same answer.
std::shared_ptr<const HymnScoreMap> HymnScoreMap::parse(const QByteArray &utf8)
{
    if (utf8.isEmpty()) {
        return nullptr;
    }
    try {
        // Key order means nothing to the model, and the unordered document parses in about
        // two thirds of the time: maps hold thousands of numbers and are parsed as views open.
        refuseDeepJson(utf8);
        return HymnScoreMapReader::read(nlohmann::json::parse(utf8.constBegin(), utf8.constEnd()));
    } catch (...) {
        // Undecodable text and every type error mean the same to callers: no map.
        return nullptr;
    }
}

std::shared_ptr<const HymnScoreMap> HymnScoreMap::parse(const std::optional<QString> &text)
{
    if (!text || text->isEmpty()) {
        return nullptr;
    }
    return parse(text->toUtf8());
}

// A declared count of 0 or less is passed over, not returned. The fallback looks at the first
// system alone: no declared count and four rows there give 4, even if later systems have fewer.
int HymnScoreMap::verseCount() const
{
    if (m_declaredVerses && *m_declaredVerses > 0) {
        return *m_declaredVerses;
    }
    if (m_systems.isEmpty() || m_systems.front().rows.isEmpty()) {
        return 1;
    }
    return int(m_systems.front().rows.size());
}

// A single numbered row switches off counting by position for the whole system: with rows numbered
// 1, 3 and none, stanza 2 gets nothing rather than the second row. When two rows carry the same
// number, the upper one wins.
std::optional<VerseRow> ScoreSystem::rowFor(int stanza) const
{
    if (shared) {
        return rows.isEmpty() ? std::nullopt : std::optional<VerseRow>(rows.front());
    }
    bool anyNumbered = false;
    for (const VerseRow &row : rows) {
        // An unnumbered row holds an empty optional, which equals no int, so it cannot match by
        // accident, not even for stanza 0.
        if (row.number == stanza) {
            return row;
        }
        anyNumbered = anyNumbered || row.number.has_value();
    }
    // Stanzas count from 1 and the list from 0, so both bounds are needed before indexing: stanza
    // 0 would read index -1.
    if (!anyNumbered && stanza >= 1 && stanza <= rows.size()) {
        return rows[stanza - 1];
    }
    return std::nullopt;
}
