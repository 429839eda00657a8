/*
 * Turns the tab-separated place table into the atlas JSON in stages: rows are parsed and checked,
 * spellings folded into their targets, entities emitted along with their chapter rows, and the
 * result serialised and read back. generate gathers the table and the headword index and hands
 * both to build, which works on bytes in memory and touches no file, so output is written once its
 * checks have passed. Two numberings run through build: the position in rows, which rowById and
 * the gathered verses use, and the entity index, which counts just the rows kept and is what the
 * chapter rows store. Bad table input ends the run through failAt, a read-back mismatch through
 * expect.
 */
#include "atlas_places.h"

#include "asset_writer.h"
#include "book_codes.h"
#include "eastons_encyclopedia.h"
#include "generator_failure.h"
#include "source_files.h"

#include "features/atlas/application/atlas_data.h"
#include "utils/json.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace AtlasPlaces {

namespace {

const QString kOutput = QStringLiteral("assets/insights/atlas.json");
const QStringList kColumns = {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("kjv_name"), QStringLiteral("esv_name"),
    QStringLiteral("feature_type"), QStringLiteral("feature_subtype"), QStringLiteral("lat"), QStringLiteral("lon"),
    QStringLiteral("openbible_lat"), QStringLiteral("openbible_lon"), QStringLiteral("precision"), QStringLiteral("duplicate_of"),
    QStringLiteral("aliases"), QStringLiteral("easton"), QStringLiteral("verses")};

// Positions in Row::cells, in the same order as kColumns. The header line must equal kColumns and
// each row must have as many cells, so indexing with these needs no bounds check later. A new
// column has to be added at the same place in both.
enum Column { cId, cName, cKjv, cEsv, cFeature, cSubtype, cLat, cLon, cObLat, cObLon, cPrecision, cDuplicate, cAliases, cEaston, cVerses };

// One reference, with the book as its 1-based canonical position so that sorting by number gives
// Bible order. The parser lets through books 1 to 66 and chapters and verses written without a
// leading zero.
struct Verse
{
    int book = 0; // canonical order
    int chapter = 0;
    int verse = 0;
};

struct Row
{
    int line = 0;
    QStringList cells;
    QList<Verse> verses;
};

// Being noreturn lets callers go on as if the check had held, for example using a book pointer
// right after the test for null.
[[noreturn]] void failAt(const QString &path, int line, const QString &what)
{
    failGeneration(QStringLiteral("%1: line %2: %3").arg(path).arg(line).arg(what));
}

// Empty → none; anything else must be a number within `limit`.
std::optional<double> coordinate(const QString &text, double limit, const QString &path, int line, const QString &column)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > limit) {
        failAt(path, line, QStringLiteral("%1 \"%2\" is not a coordinate").arg(column, text));
    }
    return value;
}

// Latitude comes first here, the reverse of AtlasGeography::Point, so brace initialisers must not
// be carried over from one to the other.
struct Point
{
    double lat = 0;
    double lng = 0;
};

// Parses both halves before looking at either, so a malformed longitude stops the run even when
// the latitude is empty. Half a pair counts as no point.
std::optional<Point> pointOf(
    const QString &lat, const QString &lng, const QString &path, int line, const QString &latName, const QString &lngName)
{
    const std::optional<double> a = coordinate(lat, 90, path, line, latName);
    const std::optional<double> b = coordinate(lng, 180, path, line, lngName);
    if (a && b) {
        return Point{*a, *b};
    }
    return std::nullopt;
}

// The book order is 1-based while the list is 0-based, hence the minus one. The order must lie in
// the range build has checked. Order 1 and chapter 12 give the first book's id followed by " 12".
QString chapterKey(int bookOrder, int chapter)
{
    return BookCodes::canonBooks().at(bookOrder - 1).id + QLatin1Char(' ') + QString::number(chapter);
}

void expect(bool same, const QString &what)
{
    if (!same) {
        failGeneration(QStringLiteral("atlas places: %1 does not read back as written").arg(what));
    }
}

} // namespace

QHash<QString, QStringList> headwordsOf(const QByteArray &headwordIndex)
{
    QHash<QString, QStringList> words;
    const Json index = parseJsonObject(headwordIndex);
    // An index without a "words" object gives an empty result, which leaves the entities without
    // article ids instead of stopping the run.
    if (const auto found = index.find("words"); found != index.end() && found->is_object()) {
        for (auto it = found->begin(); it != found->end(); ++it) {
            QStringList ids;
            for (const Json &id : it.value()) {
                ids.append(qs(id.get<std::string>()));
            }
            words.insert(qs(it.key()), ids);
        }
    }
    return words;
}

Output build(const QByteArray &placesTsv, const QString &path, const QHash<QString, QStringList> &headwords)
{
    // The first digit is for numbered books, and chapter and verse may not start with 0:
    // "1Sam.17.4" gives "1Sam", 17 and 4, while "1Sam.0.4" does not match.
    static const QRegularExpression versePattern(QStringLiteral("^([1-4]?[A-Za-z]+)\\.([1-9][0-9]*)\\.([1-9][0-9]*)$"));
    static const QRegularExpression headwordNumber(QStringLiteral(" [0-9]+$"));

    const QList<QByteArray> lines = placesTsv.split('\n');
    // The comparison covers names, order and count. A table with CRLF line ends is refused here
    // too, because its last header cell would be "verses" plus a carriage return.
    if (lines.isEmpty() || QString::fromUtf8(lines.first()).split(QLatin1Char('\t')) != kColumns) {
        failAt(path, 1, QStringLiteral("not the place table's header"));
    }
    QList<Row> rows;
    QHash<QString, int> rowById;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int line = int(i + 1);
        // Splitting a text that ends in a newline leaves one empty piece at the end, which is no
        // row. An empty line anywhere else goes on to the column check and fails there with 1
        // column.
        if (lines[i].isEmpty() && i == lines.size() - 1) {
            break;
        }
        Row row{line, QString::fromUtf8(lines[i]).split(QLatin1Char('\t')), {}};
        if (row.cells.size() != kColumns.size()) {
            failAt(path, line, QStringLiteral("%1 columns, %2 expected").arg(row.cells.size()).arg(kColumns.size()));
        }
        if (row.cells[cId].isEmpty() || rowById.contains(row.cells[cId])) {
            failAt(path, line, QStringLiteral("id \"%1\" empty or repeated").arg(row.cells[cId]));
        }
        // An empty cell gives no verses and is no error: the row may be a spelling, or the end of
        // a chain that receives its verses from others.
        for (const QString &reference : row.cells[cVerses].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch match = versePattern.match(reference);
            const SourceBook *book = match.hasMatch() ? BookCodes::byOsis(match.captured(1)) : nullptr;
            // The order bound also protects chapterKey and the read-back loop, which index the
            // canonical book list with it.
            if (!book || book->order < 1 || book->order > 66) {
                failAt(path, line, QStringLiteral("verse \"%1\" is not Book.chapter.verse of a known book").arg(reference));
            }
            row.verses.append(Verse{book->order, match.captured(2).toInt(), match.captured(3).toInt()});
        }
        // Checked on every row, spellings too: the table is checked input.
        pointOf(row.cells[cLat], row.cells[cLon], path, line, QStringLiteral("lat"), QStringLiteral("lon"));
        pointOf(row.cells[cObLat], row.cells[cObLon], path, line, QStringLiteral("openbible_lat"), QStringLiteral("openbible_lon"));
        // Must come before the append, while rows.size() is still this row's position and before
        // the row's cells are moved away.
        rowById.insert(row.cells[cId], int(rows.size()));
        rows.append(std::move(row));
    }

    Output out;
    out.rows = int(rows.size());
    // Each spelling's verses go to the end of its chain.
    QList<QList<Verse>> verses(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        qsizetype target = i;
        // Starts with the row itself, so a row naming itself is caught at the first step and
        // longer loops as soon as a row comes round again. The set is fresh for each row.
        QSet<qsizetype> seen{i};
        while (!rows[target].cells[cDuplicate].isEmpty()) {
            const QString next = rows[target].cells[cDuplicate];
            const auto found = rowById.constFind(next);
            if (found == rowById.constEnd()) {
                failAt(path, rows[i].line, QStringLiteral("duplicate_of \"%1\" names no row").arg(next));
            }
            if (seen.contains(*found)) {
                failAt(path, rows[i].line, QStringLiteral("duplicate_of \"%1\" loops").arg(next));
            }
            seen.insert(*found);
            target = *found;
        }
        if (target != i) {
            ++out.spellings;
        }
        // Each row walks its own chain to the end. If row 0 points to row 3 and row 3 to row 5,
        // the verses of 0, 3 and 5 are gathered at 5, nothing stays at 3, and two spellings are
        // counted.
        verses[target].append(rows[i].verses);
    }

    Json entities = Json::array();
    Json mountains = Json::array();
    // Chapter (book order, chapter) → rows of [entity, verses…].
    std::map<std::pair<int, int>, QList<QList<int>>> chapters;
    QList<AtlasEntity> expected;
    int index = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        // Tests the gathered verses, not the row's own, so a row naming no verse is still kept
        // when one of its spellings does. Skipped rows do not advance index, which keeps the
        // entity numbers without gaps.
        if (!row.cells[cDuplicate].isEmpty() || verses[i].isEmpty()) {
            continue;
        }
        Json entity{{"i", ss(row.cells[cId])}, {"n", ss(row.cells[cName])}};
        // Filled side by side with the JSON entity and compared with what the app's reader
        // returns. A field added to one has to be added to the other, or the read-back no longer
        // tests it.
        AtlasEntity check{index, row.cells[cId], row.cells[cName]};
        std::optional<Point> point
            = pointOf(row.cells[cLat], row.cells[cLon], path, row.line, QStringLiteral("lat"), QStringLiteral("lon"));
        // A main pair with one half empty also falls through to the second pair; the halves of the
        // two pairs are never mixed.
        if (!point) {
            point = pointOf(
                row.cells[cObLat], row.cells[cObLon], path, row.line, QStringLiteral("openbible_lat"), QStringLiteral("openbible_lon"));
            if (point) {
                ++out.secondPair;
            }
        }
        if (point) {
            entity["la"] = point->lat;
            entity["lo"] = point->lng;
            check.lat = point->lat;
            check.lng = point->lng;
            ++out.withPoint;
        }
        const QString &precision = row.cells[cPrecision];
        if (precision == QLatin1String("Related-Surrounding") || precision == QLatin1String("Related-Within")) {
            entity["a"] = 1;
            check.approximate = true;
            ++out.approximate;
        }
        if (!row.cells[cEaston].isEmpty()) {
            QString headword = row.cells[cEaston];
            headword.remove(headwordNumber);
            // The number must be gone before the lookup: "Antioch 2" is looked up as the
            // normalised form of "Antioch". A headword with no article or with several leaves the
            // entity without "b", since there is no telling which is meant.
            const QStringList ids = headwords.value(EastonsEncyclopedia::normalizeWord(headword));
            if (ids.size() == 1) {
                entity["b"] = ss(ids.first());
                check.articleId = ids.first();
                ++out.withArticle;
            }
        }
        entities.push_back(std::move(entity));
        expected.append(check);
        if (point && row.cells[cFeature] == QLatin1String("Mountain")) {
            mountains.push_back(Json::array({ss(row.cells[cName]), point->lat, point->lng, kMountainSpan}));
        }

        // The set sorts the verses and drops repeats, which arise when a place and its spelling
        // name the same verse. Verses 5, 3 and 3 of one chapter become the row [index, 3, 5] and
        // add 2 to the mentions.
        std::map<std::pair<int, int>, std::set<int>> byChapter;
        for (const Verse &verse : verses[i]) {
            byChapter[{verse.book, verse.chapter}].insert(verse.verse);
        }
        for (const auto &[chapter, numbers] : byChapter) {
            QList<int> chapterRow{index};
            chapterRow.append(QList<int>(numbers.begin(), numbers.end()));
            chapters[chapter].append(chapterRow);
            out.mentions += int(numbers.size());
        }
        ++index;
    }

    Json chapterObject = Json::object();
    for (auto &[chapter, chapterRows] : chapters) {
        // Element 1 is the first verse and exists in each row, because a chapter enters byChapter
        // along with a verse. Rows [4, 7], [2, 7] and [9, 1] come out as [9, 1], [2, 7], [4, 7].
        std::stable_sort(chapterRows.begin(), chapterRows.end(),
            [](const QList<int> &a, const QList<int> &b) { return std::pair(a[1], a[0]) < std::pair(b[1], b[0]); });
        Json list = Json::array();
        for (const QList<int> &chapterRow : std::as_const(chapterRows)) {
            list.push_back(Json(std::vector<int>(chapterRow.begin(), chapterRow.end())));
        }
        chapterObject[ss(chapterKey(chapter.first, chapter.second))] = std::move(list);
    }
    out.entities = index;
    out.chapters = int(chapters.size());
    // Has to be taken before the array is moved into the object below.
    out.mountains = int(mountains.size());
    const Json object{{"entities", std::move(entities)}, {"chapters", std::move(chapterObject)}, {"mountains", std::move(mountains)},
        {"credit", ss(kCredit)}};
    out.json = toJsonBytes(object);

    // Parsed from the finished bytes, not from the object in memory, so the text form of names and
    // coordinates is tested as well.
    const AtlasData read = AtlasData::fromJson(parseJsonObject(out.json));
    expect(read.entities() == expected, QStringLiteral("an entity"));
    expect(read.journeys().isEmpty() && read.labels().isEmpty(), QStringLiteral("the empty journeys and lettering"));
    expect(read.mountains().size() == out.mountains, QStringLiteral("the mountains"));
    // The count catches keys too many in the file; the loop below then compares the rows of each
    // expected chapter.
    expect(read.chapters().size() == out.chapters, QStringLiteral("the chapter keys"));
    for (const auto &[chapter, chapterRows] : chapters) {
        expect(read.chapterRows(BookCodes::canonBooks().at(chapter.first - 1).id, chapter.second) == chapterRows,
            QStringLiteral("chapter %1").arg(chapterKey(chapter.first, chapter.second)));
    }
    return out;
}

QStringList generate(const QString &dataFolder, AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    QElapsedTimer timer;
    timer.start();
    const QString table = dataFolder + QStringLiteral("/bible_places/places.tsv");
    // An empty folder is tested by itself because the path would then start at the file system
    // root.
    if (dataFolder.isEmpty() || !QFileInfo::exists(table)) {
        print(QStringLiteral("[assetgen] atlas places: %1 not found; skipped").arg(table));
        writer.removePath(kOutput);
        writer.addManifestSection(
            "atlasPlaces", Json{{"output", ss(kOutput)}, {"source", "none: shared data bible_places absent"}, {"written", false}});
        return {QStringLiteral("atlas places: shared data bible_places absent (no atlas.json)")};
    }
    Json inputs = Json::array();
    const QByteArray bytes = SourceFiles::read(table);
    // The digest is taken of the same bytes that build parses, so the manifest describes exactly
    // what was used.
    inputs.push_back(Json{{"path", "bible_places/places.tsv"}, {"sha256", ss(SourceFiles::sha256(bytes))}});

    // The article ids come from the same headword index the app ships.
    QHash<QString, QStringList> headwords;
    const QDir eastons(dataFolder + QStringLiteral("/eastons_bible_dictionary"));
    // The dictionary is optional: without it headwords stays empty and the places are written
    // without article ids.
    if (eastons.exists()) {
        QList<QByteArray> letters;
        // The pattern takes names of a single character before ".json". Sorting by name keeps the
        // order of the letters the same from run to run.
        for (const QString &name : eastons.entryList({QStringLiteral("?.json")}, QDir::Files, QDir::Name)) {
            letters.append(SourceFiles::readJson(eastons.filePath(name)));
        }
        for (const SourceInput &input : SourceFiles::describe(eastons, {QStringLiteral("?.json")})) {
            inputs.push_back(Json{{"path", ss(QStringLiteral("eastons_bible_dictionary/") + input.path)}, {"sha256", ss(input.sha256)}});
        }
        headwords = headwordsOf(EastonsEncyclopedia::build(letters).headwordIndex);
    }
    // Runs before anything is handed to the writer, so a table that fails a check does not replace
    // the output.
    const Output out = build(bytes, table, headwords);
    writer.writeFile(kOutput, out.json);
    writer.addManifestSection("atlasPlaces",
        Json{{"output", ss(kOutput)}, {"licence", "assets/licenses/bible_places.txt"},
            {"source",
                "shared data bible_places (Theographic Bible Metadata, CC BY-SA 4.0; coordinates largely OpenBible.info, CC BY 4.0); "
                "article ids from the Easton's headword index"},
            {"inputs", std::move(inputs)},
            {"rules",
                "spellings (duplicate_of) folded into the end of their chain; rows naming a verse in file order; point lat/lon, else "
                "openbible_lat/openbible_lon; a = 1 for precision Related-Surrounding or Related-Within; b = the one article of the "
                "easton headword (trailing number removed); mountains [name, lat, lng, 4.0]; no journeys, labels or peoples"},
            {"rows", out.rows}, {"spellings", out.spellings}, {"entities", out.entities}, {"with_point", out.withPoint},
            {"second_pair", out.secondPair}, {"approximate", out.approximate}, {"with_article", out.withArticle},
            {"chapters", out.chapters}, {"mentions", out.mentions}, {"mountains", out.mountains}, {"bytes", out.json.size()}});
    print(QStringLiteral("[assetgen] atlas places: %1 places (%2 with a point, %3 from the OpenBible pair, %4 approximate, %5 with an "
                         "article), %6 chapters, %7 mentions, %8 mountains, %9 KB in %10 ms")
              .arg(out.entities)
              .arg(out.withPoint)
              .arg(out.secondPair)
              .arg(out.approximate)
              .arg(out.withArticle)
              .arg(out.chapters)
              .arg(out.mentions)
              .arg(out.mountains)
              .arg(out.json.size() / 1024)
              .arg(timer.elapsed()));
    return {};
}

} // namespace AtlasPlaces
