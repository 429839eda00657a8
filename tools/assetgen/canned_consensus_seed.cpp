/*
 * Builds two streamed reply scripts for "ai-generate" out of the generated catalogue and verse
 * rows: one comparing voices on Psalms 23:1, one on verses 1 to 3. The entry point at the end
 * filters and sorts the rows, then groups them into voices, which the helpers turn into output
 * objects and event lists. The order of the voice list is shared by all of it: a voice's position
 * gives its number, so the sort has to come before the grouping. With fewer than two voices no
 * script is made and the result is null.
 */
#include "canned_consensus_seed.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

const char *const kCannedBook = "psalms";
constexpr int kCannedChapter = 23;
constexpr int kCannedVerse = 1;
constexpr int kCannedRangeTo = 3;
constexpr int kCannedQuoteWords = 14;
constexpr int kCannedReadingWords = 30;
// The most pieces an output's text is cut into; a very short text gives fewer.
constexpr int kCannedDeltas = 6;

struct CannedVoice
{
    QString id;
    QString author;
    QString category;
    QString line; // the first line of the commentary with some substance
    // The commentary's own text on each verse of the range, white space made single
    // blanks: (verse, text).
    QList<std::pair<int, QString>> texts;
};

// The first line of at least twelve words, without leading dashes and blanks: headings
// ("Psalm 23 OVERVIEW", "Chapter 23") are passed over.
QString cannedOpeningLine(const QString &text)
{
    // Tabs and runs of blanks become one blank first, because the words are then counted by
    // splitting at the blank alone.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression lead(QStringLiteral("^[\\s\\-\u2013\u2014]+"));
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        QString line = raw;
        line.replace(blanks, QStringLiteral(" "));
        // The pattern takes blanks and dashes in any mixture, so a line starting with a dash, a
        // blank and another dash loses all three.
        line.remove(lead);
        line = line.trimmed();
        if (line.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 12) {
            return line;
        }
    }
    // Empty means that no line was long enough; the caller then makes no voice from this text.
    return QString();
}

// A line with fewer words than asked for comes back whole: one of 12 words gives all 12 both for
// the quote (14) and for the reading (30).
QString cannedFirstWords(const QString &line, int count)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, count).join(QLatin1Char(' '));
}

// Readings, quotes and the one agreement refer to a voice by the same number, so all three are
// filled in one pass over the list.
Json cannedOutput(const QList<CannedVoice> &voices)
{
    Json readings = Json::array();
    Json quotes = Json::array();
    Json numbers = Json::array();
    // Numbers start at 1 while the list starts at 0, hence the k - 1 below. Author and opening
    // words go into the template in a single two-argument arg() call, so a percent sign followed
    // by a digit in an author's name is not taken for a placeholder.
    for (int k = 1; k <= int(voices.size()); ++k) {
        const CannedVoice &voice = voices[k - 1];
        // A sample claims no sense of Scripture: nobody's text named one.
        readings.push_back(Json{{"id", k}, {"senses", Json::array()},
            {"reading",
                ss(QStringLiteral("%1 opens with: %2\u2026").arg(voice.author, cannedFirstWords(voice.line, kCannedReadingWords)))}});
        quotes.push_back(Json{{"voice", k}, {"text", ss(cannedFirstWords(voice.line, kCannedQuoteWords))}});
        numbers.push_back(k);
    }
    return Json{{"summary",
                    "A canned comparison served by the local backend, not a generated one: each reading and quote is the "
                    "commentator's own opening words on the verse."},
        {"voices", std::move(readings)},
        {"agreements",
            Json::array({Json{{"point", "Sample: each commentator writes on this verse; below are their own opening words."},
                {"voices", numbers}, {"quotes", std::move(quotes)}}})},
        {"disagreements", Json::array()}};
}

// The range function's report of whom it compares: each voice with its own texts.
Json cannedRoster(const QList<CannedVoice> &voices)
{
    // The two arrays run in parallel: entry i of "texts" holds the passages of entry i of
    // "roster". Both must be filled in the same loop, without skipping a voice in one of them.
    Json roster = Json::array();
    Json texts = Json::array();
    for (const CannedVoice &voice : voices) {
        roster.push_back(Json{{"author", ss(voice.author)}, {"category", ss(voice.category)}, {"commentator_id", ss(voice.id)}});
        Json passages = Json::array();
        // Several passages on one verse stay separate entries with the same verse number; they are
        // not joined.
        for (const auto &[verse, text] : voice.texts) {
            passages.push_back(Json{{"text", ss(text)}, {"verses", Json::array({verse})}});
        }
        texts.push_back(std::move(passages));
    }
    return Json{{"roster", std::move(roster)}, {"texts", std::move(texts)}};
}

// The range comparison: one reading per voice made of its opening words, no senses, no
// agreement or disagreement (none is invented), and the roster it was made over.
Json cannedRangeOutput(const QList<CannedVoice> &voices)
{
    Json readings = Json::array();
    for (int k = 1; k <= int(voices.size()); ++k) {
        const CannedVoice &voice = voices[k - 1];
        readings.push_back(Json{{"id", k}, {"senses", Json::array()},
            {"reading",
                ss(QStringLiteral("%1 opens with: %2\u2026").arg(voice.author, cannedFirstWords(voice.line, kCannedReadingWords)))}});
    }
    // The roster object is the base that the remaining keys are added to, so the output carries
    // "roster" and "texts" beside the comparison itself.
    Json output = cannedRoster(voices);
    output["summary"] = "A sample served by the local backend, not a generated comparison: each reading is the commentator's own opening "
                        "words on Psalms 23:1\u20133.";
    output["voices"] = std::move(readings);
    output["agreements"] = Json::array();
    output["disagreements"] = Json::array();
    return output;
}

// The output's text in a few "delta" pieces, then "done", as the function streams; the
// first event is `status`.
Json cannedEvents(const Json &output, Json status = Json{{"type", "status"}, {"stage", "comparing"}})
{
    // The deltas joined in order give exactly this text, the serialised form of the output that
    // "done" carries as a JSON value.
    const QString text = toJsonString(output);
    Json events = Json::array({std::move(status)});
    // The added 1 keeps the step above zero and the number of pieces at six or fewer. A text of
    // 100 characters gives 100 / 6 + 1 = 17, so five pieces of 17 and a last one of 15.
    const qsizetype piece = text.size() / kCannedDeltas + 1;
    for (qsizetype from = 0; from < text.size(); from += piece) {
        events.push_back(Json{{"type", "delta"}, {"text", ss(text.mid(from, piece))}});
    }
    events.push_back(Json{{"type", "done"}, {"output", output}});
    return events;
}

} // namespace

Json cannedConsensusSeed(const Json &catalogRows, const Json &verseRows)
{
    // Pointers into verseRows, so that sorting moves no row contents; they are used only within
    // this call.
    QList<const Json *> rows;
    for (const Json &row : verseRows) {
        // A row without a verse number reads as 0, which lies below the range and so is left out.
        const int verse = row.value("verse", 0);
        if (row.value("book_id", std::string()) == kCannedBook && row.value("chapter", 0) == kCannedChapter && verse >= kCannedVerse
            && verse <= kCannedRangeTo && !qs(row.value("text", std::string())).trimmed().isEmpty()) {
            rows.append(&row);
        }
    }
    // The order the device reads the hosted verse index in.
    std::stable_sort(rows.begin(), rows.end(), [](const Json *a, const Json *b) {
        const std::string idA = (*a)["commentary_id"].get<std::string>();
        const std::string idB = (*b)["commentary_id"].get<std::string>();
        // Ids descend: "tdavid" comes before "mhcc" and would get the lower voice number.
        if (idA != idB) {
            return idA > idB;
        }
        // Within one commentary verse 1 must come first, since only a row of that verse can open a
        // voice. If verse 2 came earlier, its text would be dropped.
        const int verseA = (*a).value("verse", 0);
        const int verseB = (*b).value("verse", 0);
        return verseA != verseB ? verseA < verseB : (*a).value("segment_index", 0) < (*b).value("segment_index", 0);
    });
    QList<CannedVoice> voices;
    for (const Json *row : rows) {
        const QString id = qs((*row)["commentary_id"].get<std::string>());
        const auto catalogRow = std::find_if(
            catalogRows.begin(), catalogRows.end(), [&](const Json &entry) { return qs(entry.value("id", std::string())) == id; });
        // The author's name comes from the catalogue, so a commentary with no row there cannot
        // become a voice.
        if (catalogRow == catalogRows.end()) {
            continue;
        }
        const int verse = (*row).value("verse", 0);
        const QString text = qs((*row)["text"].get<std::string>());
        auto voice = std::find_if(voices.begin(), voices.end(), [&](const CannedVoice &v) { return v.id == id; });
        if (voice == voices.end()) {
            // A voice is one that writes on the first verse with a line of substance.
            const QString line = verse == kCannedVerse ? cannedOpeningLine(text) : QString();
            // Reached for verse 1 without a long enough line, and for verses 2 and 3 of a
            // commentary that has no voice. Such a row adds no text, but a later segment of verse
            // 1 may still open the voice: if segment 0 is only a heading and segment 1 has the
            // line, the texts begin with segment 1.
            if (line.isEmpty()) {
                continue;
            }
            voices.append(CannedVoice{
                id, qs((*catalogRow)["author"].get<std::string>()), qs((*catalogRow).value("category", std::string())), line, {}});
            // Appending can move the list's storage, so the iterator from the search is no longer
            // valid and is taken again.
            voice = voices.end() - 1;
        }
        // Runs for the row that opened the voice as well, so its full text is the first in the
        // list.
        voice->texts.append({verse, text.simplified()});
    }
    if (voices.size() < 2) {
        return nullptr;
    }
    const Json output = cannedOutput(voices);
    // The anchors in the pattern accept "Psalm 23:1" and "Psalms 23:1" but not "Psalms 23:10".
    const Json script = {{"name", "canned reply (local run): commentary consensus on Psalms 23:1"},
        {"match", {{"body", {{"kind", "commentary_consensus"}}}, {"passage_ref_re", "^Psalms? 23:1$"}}}, {"times", 0},
        {"reply", {{"mode", "sse"}, {"interval_ms", 150}, {"events", cannedEvents(output)}}}};
    const Json range = cannedRangeOutput(voices);
    // The range stream opens with the roster in place of the default "comparing" status, so the
    // voices are known before the first delta; the final output repeats them.
    Json status = cannedRoster(voices);
    status["type"] = "status";
    const Json rangeScript = {{"name", "canned reply (local run): commentary range consensus on Psalms 23:1-3"},
        {"match",
            {{"body",
                {{"kind", "commentary_range_consensus"}, {"book_id", kCannedBook}, {"chapter", kCannedChapter},
                    {"verse_from", kCannedVerse}, {"verse_to", kCannedRangeTo}}}}},
        {"times", 0}, {"reply", {{"mode", "sse"}, {"interval_ms", 150}, {"events", cannedEvents(range, status)}}}};
    // Both scripts belong to the same function and are told apart by the "kind" in their match.
    return Json{{"functions", {{"ai-generate", {{"replies", Json::array({script, rangeScript})}}}}}};
}
