#include "canned_consensus_seed.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

const char *const kCannedBook = "psalms";
constexpr int kCannedChapter = 23;
constexpr int kCannedVerse = 1;
constexpr int kCannedQuoteWords = 14;
constexpr int kCannedReadingWords = 30;
constexpr int kCannedDeltas = 6;

struct CannedVoice
{
    QString author;
    QString line; // the first line of the commentary with some substance
};

// The first line of at least twelve words, without leading dashes and blanks: headings
// ("Psalm 23 OVERVIEW", "Chapter 23") are passed over.
QString cannedOpeningLine(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression lead(QStringLiteral("^[\\s\\-\u2013\u2014]+"));
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        QString line = raw;
        line.replace(blanks, QStringLiteral(" "));
        line.remove(lead);
        line = line.trimmed();
        if (line.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 12) {
            return line;
        }
    }
    return QString();
}

QString cannedFirstWords(const QString &line, int count)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, count).join(QLatin1Char(' '));
}

Json cannedOutput(const QList<CannedVoice> &voices)
{
    Json readings = Json::array();
    Json quotes = Json::array();
    Json numbers = Json::array();
    for (int k = 1; k <= int(voices.size()); ++k) {
        const CannedVoice &voice = voices[k - 1];
        readings.push_back(Json{{"id", k}, {"senses", Json::array({"literal"})},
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
            Json::array({Json{{"point", "Each commentator writes on the Lord as the believer's shepherd."}, {"voices", numbers},
                {"quotes", std::move(quotes)}}})},
        {"disagreements", Json::array()}};
}

// The output's text in a few "delta" pieces, then "done", as the function streams.
Json cannedEvents(const Json &output)
{
    const QString text = toJsonString(output);
    Json events = Json::array({Json{{"type", "status"}, {"stage", "comparing"}}});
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
    QList<const Json *> rows;
    for (const Json &row : verseRows) {
        if (row.value("book_id", std::string()) == kCannedBook && row.value("chapter", 0) == kCannedChapter
            && row.value("verse", 0) == kCannedVerse && !qs(row.value("text", std::string())).trimmed().isEmpty()) {
            rows.append(&row);
        }
    }
    // The order the device reads the hosted verse index in.
    std::stable_sort(rows.begin(), rows.end(), [](const Json *a, const Json *b) {
        const std::string idA = (*a)["commentary_id"].get<std::string>();
        const std::string idB = (*b)["commentary_id"].get<std::string>();
        return idA != idB ? idA > idB : (*a).value("segment_index", 0) < (*b).value("segment_index", 0);
    });
    QList<CannedVoice> voices;
    QStringList seen;
    for (const Json *row : rows) {
        const std::string id = (*row)["commentary_id"].get<std::string>();
        const auto catalogRow = std::find_if(
            catalogRows.begin(), catalogRows.end(), [&](const Json &entry) { return entry.value("id", std::string()) == id; });
        if (catalogRow == catalogRows.end() || seen.contains(qs(id))) {
            continue;
        }
        const QString line = cannedOpeningLine(qs((*row)["text"].get<std::string>()));
        if (line.isEmpty()) {
            continue;
        }
        seen.append(qs(id));
        voices.append(CannedVoice{qs((*catalogRow)["author"].get<std::string>()), line});
    }
    if (voices.size() < 2) {
        return nullptr;
    }
    const Json output = cannedOutput(voices);
    const Json script = {{"name", "canned reply (local run): commentary consensus on Psalms 23:1"},
        {"match", {{"body", {{"kind", "commentary_consensus"}}}, {"passage_ref_re", "^Psalms? 23:1$"}}}, {"times", 0},
        {"reply", {{"mode", "sse"}, {"interval_ms", 150}, {"events", cannedEvents(output)}}}};
    return Json{{"functions", {{"ai-generate", {{"replies", Json::array({script})}}}}}};
}
