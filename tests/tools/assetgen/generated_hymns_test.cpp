// The hymn scores as the build generates them from the Open Hymnal: every catalogue row
// names files that exist, every map keeps the format's rules and counts the stanzas its ABC
// file numbers, the lyrics text splits into those stanzas, and the built-in sample is timed
// on its recordings; every hymn with a map plays on the piano, and the hymns' topics are
// those the Open Hymnal's topic index names among the built-in topics.

#include "openhymnal_scores.h"
#include "score_map_writer.h"

#include "data/default_topics.h"
#include "utils/json.h"

#include "test_support.h"
#include "tools/backend_emu/emu_client_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString generatedHymnsRoot()
{
    return TestSupport::generatedAssetRoot();
}

// The source data the build reads, as against the generated root, which holds what it wrote. Tests
// compare the one with the other.
QString generatedHymnsData()
{
    return TestSupport::sharedDataDir() + QStringLiteral("/hymns_openhymnal");
}

QByteArray generatedHymnsRead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return file.readAll();
}

// The seed file stands for the whole hymn step. Tests here check it before any read, since the
// read helper throws on a missing file.
bool generatedHymnsPresent()
{
    return QFile::exists(generatedHymnsRoot() + QStringLiteral("/seed/hymn_catalog.json"));
}

// The highest stanza number of a file's w: and W: lines ("1.~Tis", "3, Each", "W: 6. The").
int generatedHymnsHighestStanza(const QByteArray &abc)
{
    // A digit run counts only when a full stop, comma or closing bracket follows it directly. "w:
    // 3, Each" gives 3, while "w: 1(alt)." gives nothing because an opening bracket follows the
    // digit.
    static const QRegularExpression numbered(QStringLiteral("^[wW]:\\s*(\\d+)[.,)]"));
    int highest = 0;
    // The pattern is anchored at the start of its text, so the file is matched line by line. A
    // file without numbered lines gives 0.
    for (const QByteArray &line : abc.split('\n')) {
        const QRegularExpressionMatch m = numbered.match(QString::fromUtf8(line));
        if (m.hasMatch()) {
            highest = std::max(highest, m.captured(1).toInt());
        }
    }
    return highest;
}

// The verse stanzas the lyrics view shows: blocks apart from the "Refrain:" ones, and only
// the blocks of several lines once any block has several.
int generatedHymnsVerseBlocks(const QString &lyrics)
{
    // Splitting an empty text still yields one empty block, which would be counted as a stanza, so
    // hymns without words are answered first.
    if (lyrics.isEmpty()) {
        return 0;
    }
    int all = 0;
    int long_ = 0;
    for (const QString &block : lyrics.split(QStringLiteral("\n\n"))) {
        // Refrain blocks are left out of both counts, so lyrics made up of nothing else give 0.
        if (block.startsWith(QLatin1String("Refrain:"))) {
            continue;
        }
        ++all;
        long_ += block.contains(QLatin1Char('\n')) ? 1 : 0;
    }
    // With two blocks of four lines and one of a single line the answer is 2, the single line not
    // being taken for a stanza. With three single-line blocks there is no longer one to prefer and
    // the answer is 3.
    return long_ > 0 ? long_ : all;
}

// What several tests need at once: the build's manifest, the seed's catalogue rows, and for a hymn
// id the name of the ABC file it was made from, taken from the source data.
struct GeneratedHymnsCatalogue
{
    Json manifest;
    Json rows;
    QHash<QString, QString> fileOfId;
};

// Built on the first call and shared afterwards. Should a read throw, the static stays unset and
// the next call tries again.
const GeneratedHymnsCatalogue &generatedHymnsCatalogue()
{
    static const GeneratedHymnsCatalogue catalogue = [] {
        GeneratedHymnsCatalogue c;
        c.manifest = parseJsonObject(generatedHymnsRead(generatedHymnsRoot() + QStringLiteral("/assets/hymns/generated-manifest.json")));
        c.rows = parseJsonObject(
            generatedHymnsRead(generatedHymnsRoot() + QStringLiteral("/seed/hymn_catalog.json")))["tables"]["hymn_catalog"];
        for (const Json &record : parseJson(generatedHymnsRead(generatedHymnsData() + QStringLiteral("/openhymnal_hymns.json")))) {
            // Only the bare file name is kept, because the ABC files are looked up by name in one
            // folder. If two files gave the same id, the later would replace the earlier and the
            // row count check in the first test would no longer match.
            const QString file = QFileInfo(qs(record["file"].get<std::string>())).fileName();
            c.fileOfId.insert(openHymnalId(file), file);
        }
        return c;
    }();
    return catalogue;
}

// A missing key, a null and a value that is not a string all come back as an empty string, so
// tests can ask isEmpty for "this row has none".
QString generatedHymnsText(const Json &row, const char *key)
{
    return row.contains(key) && row[key].is_string() ? qs(row[key].get<std::string>()) : QString();
}

Json generatedHymnsSeedTable(const char *table)
{
    return parseJsonObject(generatedHymnsRead(generatedHymnsRoot() + QStringLiteral("/seed/hymn_catalog.json")))["tables"][table];
}

// The topic rule worked out here on its own, from the raw field and the built-in names:
// per braced entry the whole entry, before " (", both sides of " - ", before ","; the first
// whose id, or that id less one final "s", is built in.
QMap<QString, QStringList> generatedHymnsExpectedTopics()
{
    QSet<QString> builtIn;
    for (const BuiltInTopicName &topic : builtInTopicNames()) {
        builtIn.insert(topic.id);
    }
    // Makes a topic id from a name: lower case, each run of other characters turned into one
    // hyphen, none left at the ends. "God, Majesty & Power of" becomes "god-majesty-power-of".
    auto idOf = [](const QString &text) {
        QString id = text.toLower();
        id.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
        while (id.startsWith(QLatin1Char('-'))) {
            id.remove(0, 1);
        }
        while (id.endsWith(QLatin1Char('-'))) {
            id.chop(1);
        }
        return text == QLatin1String("Covenants") ? QStringLiteral("covenant") : id;
    };
    QMap<QString, QStringList> expected;
    static const QRegularExpression braced(QStringLiteral("\\{([^}]*)\\}"));
    for (const Json &record : parseJson(generatedHymnsRead(generatedHymnsData() + QStringLiteral("/openhymnal_hymns.json")))) {
        const QString id = openHymnalId(QFileInfo(qs(record["file"].get<std::string>())).fileName());
        const QString field
            = record.contains("topics") && record["topics"].is_string() ? qs(record["topics"].get<std::string>()) : QString();
        QStringList topics;
        for (auto it = braced.globalMatch(field); it.hasNext();) {
            // The entity is decoded first, because its letters "amp" would otherwise end up in the
            // id.
            const QString entry = it.next().captured(1).replace(QLatin1String("&amp;"), QLatin1String("&")).trimmed();
            // The order of the candidates is the rule: the search stops at the first that is built
            // in, so the whole entry wins over its parts. "God, Majesty & Power of" is tried whole
            // and then as "God".
            QStringList candidates{entry};
            if (entry.contains(QLatin1String(" ("))) {
                candidates << entry.section(QLatin1String(" ("), 0, 0);
            }
            if (entry.contains(QLatin1String(" - "))) {
                candidates << entry.section(QLatin1String(" - "), 0, 0) << entry.section(QLatin1String(" - "), 1);
            }
            if (entry.contains(QLatin1Char(','))) {
                candidates << entry.section(QLatin1Char(','), 0, 0);
            }
            for (const QString &candidate : candidates) {
                const QString topic = idOf(candidate);
                const QString single = topic.endsWith(QLatin1Char('s')) ? topic.left(topic.size() - 1) : QString();
                // The full id is preferred, and the form without the final "s" is used only when
                // the full one is not built in. A name that does not end in "s" has no second form
                // to try.
                const QString found = builtIn.contains(topic) ? topic : (builtIn.contains(single) ? single : QString());
                if (!topic.isEmpty() && !found.isEmpty()) {
                    // Two entries of one hymn can lead to the same topic, which is then listed
                    // once at its first place. The search for this entry still ends, so a later
                    // candidate cannot add a second topic.
                    if (!topics.contains(found)) {
                        topics << found;
                    }
                    break;
                }
            }
        }
        // A hymn without a match is left out altogether. The tables this map is compared with hold
        // a row per link, and so cannot show a hymn that has none.
        if (!topics.isEmpty()) {
            expected.insert(id, topics);
        }
    }
    return expected;
}

} // namespace

TEST(GeneratedHymns, EveryMapIsSoundAndCountsItsStanzas)
{
    if (!generatedHymnsPresent()) {
        GTEST_SKIP() << "no hymn scores generated (the shared data hymns_openhymnal is absent)";
    }
    const GeneratedHymnsCatalogue &catalogue = generatedHymnsCatalogue();
    // The map of files is keyed by id, so this also fails when two source files share an id.
    EXPECT_EQ(catalogue.rows.size(), size_t(catalogue.fileOfId.size())) << "one row per Open Hymnal file";
    EXPECT_EQ(catalogue.manifest["catalogueRows"], catalogue.rows.size());

    // Files abcm2ps 8.14.14 cannot engrave and the one whose lengths abc2midi plays apart.
    const QSet<QString> withoutMap{QStringLiteral("canon-kanon"), QStringLiteral("jesujoyofmansdesiring"),
        QStringLiteral("lord_god_thy_praise_we_sing-herr_gott_dich_loben_wir"),
        QStringLiteral("i_bind_unto_myself_today-st_patricks_breastplate")};
    QHash<QString, QString> listed;
    for (const Json &entry : catalogue.manifest["withoutMap"]) {
        listed.insert(qs(entry["id"].get<std::string>()), qs(entry["reason"].get<std::string>()));
    }
    // The sets must be equal in both directions: a hymn that newly fails to get a map breaks this,
    // and so does a listed one that now gets its map.
    EXPECT_EQ(QSet<QString>(listed.keyBegin(), listed.keyEnd()), withoutMap);
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        EXPECT_FALSE(it.value().isEmpty()) << ss(it.key());
    }

    // Hymns whose files number their stanzas oddly, with what the lyrics give. "God the
    // Father Be Our Stay" has a "1(alt)." line (left out: stanza 1 keeps its own words) and
    // "Pass Me Not" a "3,": both give their numbered stanzas.
    const QHash<QString, int> oddStanzas{
        {QStringLiteral("lord_god_thy_praise_we_sing-herr_gott_dich_loben_wir"), 0}, // unnumbered words: refrain blocks
        {QStringLiteral("canon-kanon"), 0}, // no words
    };
    const QString base = generatedHymnsRoot() + QStringLiteral("/packs/hymns/");
    QSet<QString> ids;
    int maps = 0;
    for (const Json &row : catalogue.rows) {
        const QString id = generatedHymnsText(row, "id");
        SCOPED_TRACE(id.toStdString());
        // The id serves as a folder name and as part of an address, so it is held to characters
        // that need no escaping in either.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9_-]+$")).match(id).hasMatch());
        EXPECT_FALSE(ids.contains(id));
        ids.insert(id);
        ASSERT_TRUE(catalogue.fileOfId.contains(id));
        EXPECT_FALSE(generatedHymnsText(row, "title").isEmpty());
        const QByteArray abc = generatedHymnsRead(generatedHymnsData() + QStringLiteral("/abc/") + catalogue.fileOfId.value(id));
        const int highest = generatedHymnsHighestStanza(abc);

        const QString lyrics = generatedHymnsText(row, "lyrics");
        // The ABC file's highest number is the expected count unless the hymn is in the table of
        // odd ones, whose value then takes its place.
        EXPECT_EQ(generatedHymnsVerseBlocks(lyrics), oddStanzas.value(id, highest)) << ss(lyrics.left(200));
        if (!lyrics.isEmpty()) {
            EXPECT_FALSE(generatedHymnsText(row, "first_line").isEmpty());
            // Only the first two words of the first line are looked for, so a difference further
            // along the line between the two columns does not fail the test.
            EXPECT_TRUE(lyrics.contains(generatedHymnsText(row, "first_line").section(QLatin1Char(' '), 0, 1)));
        }

        const QString mapUrl = generatedHymnsText(row, "score_map_url");
        // From here map and page go together: a hymn has both addresses or neither, and one
        // without them must not have a folder of files either.
        EXPECT_EQ(mapUrl.isEmpty(), withoutMap.contains(id));
        EXPECT_EQ(generatedHymnsText(row, "score_svg_url").isEmpty(), mapUrl.isEmpty());
        if (mapUrl.isEmpty()) {
            EXPECT_FALSE(QFile::exists(base + id));
            continue;
        }
        EXPECT_EQ(mapUrl, QStringLiteral("{{EMU_BASE_URL}}/storage/v1/object/public/hymns/%1/score.map.json").arg(id));
        ++maps;
        const Json map = parseJsonObject(generatedHymnsRead(base + id + QStringLiteral("/score.map.json")));
        EXPECT_EQ(ScoreMapWriter::validate(map), QStringList());
        // A hymn whose words carry no numbers has a highest number of 0 but is still sung once, so
        // its map counts one verse.
        EXPECT_EQ(map["verseCount"], std::max(1, highest));
        ASSERT_FALSE(map["cursor"].empty());
        EXPECT_LT(map["cursor"].front()["f"].get<double>(), 0.05) << "the cursor starts with the music";
        EXPECT_GT(map["cursor"].back()["f"].get<double>(), 0.5);
        EXPECT_GT(map["durationMs"].get<int>(), 5000);
        // The piano roll must hold more notes than half the number of cursor columns, which
        // catches a roll that came out empty or nearly so.
        EXPECT_GT(map["roll"]["notes"].size(), map["cursor"].size() / 2);
        const QString svg = QString::fromUtf8(generatedHymnsRead(base + id + QStringLiteral("/score.svg")));
        EXPECT_FALSE(svg.contains(QLatin1String("<abc "))) << "annotations removed";
        EXPECT_FALSE(svg.contains(QLatin1String("<!--"))) << "no time stamp or command line";
        EXPECT_TRUE(
            svg.contains(QStringLiteral("<title>") + generatedHymnsText(row, "title").toHtmlEscaped() + QStringLiteral("</title>")));
        // The view box is compared as text with two decimals, so a width of 612 has to be written
        // as 612.00. This keeps the page and its map in one system of units.
        EXPECT_TRUE(svg.contains(
            QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(map["w"].get<double>(), 0, 'f', 2).arg(map["h"].get<double>(), 0, 'f', 2)))
            << "the page's units are the map's";
        for (const char *column : {"audio_url_piano", "audio_url_organ"}) {
            const QString audio = generatedHymnsText(row, column);
            if (!audio.isEmpty()) {
                // The part after the last slash of the address is the file's name in the hymn's
                // folder. A hymn with a recording must also have a map that says which lengths it
                // is timed for.
                EXPECT_TRUE(QFile::exists(base + id + QLatin1Char('/') + audio.section(QLatin1Char('/'), -1)));
                EXPECT_TRUE(map.contains("timedFor"));
            }
        }
    }
    EXPECT_EQ(maps, catalogue.manifest["maps"].get<int>());
}

TEST(GeneratedHymns, SampleIsTimedOnItsRecordings)
{
    if (!generatedHymnsPresent()) {
        GTEST_SKIP() << "no hymn scores generated";
    }
    const QString folder = generatedHymnsRoot() + QStringLiteral("/assets/hymns/sample/");
    const Json map = parseJsonObject(generatedHymnsRead(folder + QStringLiteral("tismid.scoremap.json")));
    EXPECT_EQ(ScoreMapWriter::validate(map), QStringList());
    ASSERT_EQ(map["systems"].size(), 3u);
    for (const Json &system : map["systems"]) {
        ASSERT_EQ(system["rows"].size(), 3u);
        // The rows of a system are its stanzas from top to bottom, numbered from 1.
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(system["rows"][k]["n"], k + 1);
        }
    }
    EXPECT_EQ(map["verseCount"], 3);
    const QString svg = QString::fromUtf8(generatedHymnsRead(folder + QStringLiteral("tismid.svg")));
    EXPECT_TRUE(svg.contains(QLatin1String("<title>'Tis Midnight and On Olive's Brow</title>")));

    const Json &manifest = generatedHymnsCatalogue().manifest;
    QList<Json> recordings;
    for (const Json &recording : manifest["recordings"]) {
        if (recording["id"] == "tis_midnight-olive_brow") {
            recordings.append(recording);
        }
    }
    // Placed after the checks of the map and the page, so those still run in a build made without
    // recordings.
    if (recordings.isEmpty()) {
        GTEST_SKIP() << "generated without recordings";
    }
    ASSERT_EQ(recordings.size(), 2);
    EXPECT_EQ(map["audioPasses"], 3);
    ASSERT_EQ(map["passStarts"].size(), 3u);
    EXPECT_EQ(map["passStarts"][0], 0);
    const int passMs = map["passMs"].get<int>();
    EXPECT_NEAR(passMs, map["durationMs"].get<int>(), 1);
    for (const Json &recording : recordings) {
        const std::string instrument = recording["instrument"].get<std::string>();
        SCOPED_TRACE(instrument);
        EXPECT_TRUE(recording["problem"].is_null());
        // Both instruments must have the pass starts of the map, since the sample has one map for
        // the two recordings.
        EXPECT_EQ(recording["passStarts"], map["passStarts"]);
        for (const Json &offset : recording["onsetOffsetsMs"]) {
            EXPECT_LE(std::abs(offset.get<double>()), 50) << "each pass sounds where the map starts it";
        }
        // The file is the recording the map is timed on: 64 kbit/s, within the reader's 400 ms.
        const QString file = folder + QStringLiteral("tismid_%1.mp3").arg(instrument == "Piano" ? "piano" : "organ");
        const QByteArray mp3 = generatedHymnsRead(file);
        // At a constant 64 kbit/s the length follows from the size: bytes times 8 gives bits, and
        // 64 bits last one millisecond. A file of 960000 bytes lasts 120000 ms.
        const double mp3Ms = double(mp3.size()) * 8 / 64.0;
        const int durationMs = recording["durationMs"].get<int>();
        EXPECT_NEAR(mp3Ms, durationMs, 400);
        bool timed = false;
        for (const Json &t : map["timedFor"]) {
            timed = timed || std::abs(t.get<int>() - durationMs) <= 400;
        }
        EXPECT_TRUE(timed);
        // The recording must run past the end of its third pass. With that pass starting at 80000
        // ms and lasting 40000, a length of 120000 would still fail.
        EXPECT_GT(durationMs, map["passStarts"][2].get<int>() + passMs) << "three whole passes";
    }
    const Json &bytes = manifest["bytes"];
    EXPECT_LT(bytes["sample"].get<double>(), 2.0 * 1024 * 1024) << "the built-in part stays small";
}

class GeneratedHymnsEmulator : public EmuTest
{ };

TEST_F(GeneratedHymnsEmulator, CatalogueSeedsTheEmulatorThatServesItsFiles)
{
    if (!generatedHymnsPresent()) {
        GTEST_SKIP() << "no hymn scores generated";
    }
    // As the local run loads the seed: the emulator's address in place of the token.
    QByteArray seed = generatedHymnsRead(generatedHymnsRoot() + QStringLiteral("/seed/hymn_catalog.json"));
    // Done before the rows are seeded, so that the addresses the emulator returns are ones it can
    // serve itself, as the requests below depend on.
    seed.replace("{{EMU_BASE_URL}}", emu.baseUrl().toUtf8());
    emu.seed(QStringLiteral("hymn_catalog"), parseJsonObject(seed)["tables"]["hymn_catalog"]);
    emu.seed(QStringLiteral("hymn_topics"), parseJsonObject(seed)["tables"]["hymn_topics"]);
    const QString id = QStringLiteral("amazing_grace-new_britain");
    const QString folder = generatedHymnsRoot() + QStringLiteral("/packs/hymns/") + id + QLatin1Char('/');
    // The files are stored under the hymn's id and their own name, which is the path that the
    // addresses in the catalogue row end with.
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        emu.putObject(QStringLiteral("hymns"), id + QLatin1Char('/') + name, generatedHymnsRead(folder + name));
    }

    const EmuReply reply = get(QStringLiteral("/rest/v1/hymn_catalog?select=score_svg_url,score_map_url,lyrics,audio_url_choir,"
                                              "audio_url_piano,audio_url_organ,audio_url_piano_choir,audio_url_organ_choir&id=eq.")
        + id);
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    const Json rows = parseJson(reply.body);
    ASSERT_EQ(rows.size(), 1u);
    const Json &row = rows[0];
    EXPECT_TRUE(qs(row["lyrics"].get<std::string>()).startsWith(QLatin1String("1. Amazing grace!")));
    EXPECT_TRUE(row["audio_url_choir"].is_null());
    for (const char *column : {"score_svg_url", "score_map_url", "audio_url_piano"}) {
        SCOPED_TRACE(column);
        const QString url = qs(row[column].get<std::string>());
        ASSERT_TRUE(url.startsWith(emu.baseUrl()));
        // The base address is cut off because the fixture's get takes a path. The reply is then
        // compared byte for byte with the file on disk.
        const EmuReply file = get(url.mid(emu.baseUrl().size()));
        EXPECT_EQ(file.status, 200);
        EXPECT_EQ(file.body, generatedHymnsRead(folder + url.section(QLatin1Char('/'), -1)));
    }

    // The topics as the app reads them online: a hymn's rows, and a topic's hymns.
    const EmuReply topics = get(QStringLiteral("/rest/v1/hymn_topics?select=topic_id&hymn_id=eq.") + id);
    ASSERT_EQ(topics.status, 200) << topics.body.toStdString();
    QStringList topicIds;
    for (const Json &topic : parseJson(topics.body)) {
        topicIds.append(qs(topic["topic_id"].get<std::string>()));
    }
    const QStringList expected = generatedHymnsExpectedTopics().value(id);
    // Two empty sets would be equal, so the expected topics must first be shown to exist.
    EXPECT_FALSE(expected.isEmpty());
    // Compared as sets because the query asks for no order.
    EXPECT_EQ(QSet<QString>(topicIds.cbegin(), topicIds.cend()), QSet<QString>(expected.cbegin(), expected.cend()));
}

TEST(GeneratedHymns, EveryHymnWithAMapPlaysOnThePianoAndThePlannedRecordingsStay)
{
    if (!generatedHymnsPresent()) {
        GTEST_SKIP() << "no hymn scores generated";
    }
    const GeneratedHymnsCatalogue &catalogue = generatedHymnsCatalogue();
    if (catalogue.manifest["recordings"].empty()) {
        GTEST_SKIP() << "generated without recordings";
    }
    // The installed hymnal repeats the catalogue's columns for offline use, so its rows are
    // indexed by id to check that the two copies give the same addresses.
    QHash<QString, Json> installed;
    const Json hymnal
        = parseJsonObject(generatedHymnsRead(generatedHymnsRoot() + QStringLiteral("/packs/hymnals/openhymnal/index.compact.json")));
    for (const Json &row : hymnal["hymns"]) {
        installed.insert(generatedHymnsText(row, "id"), row);
    }
    const QString base = generatedHymnsRoot() + QStringLiteral("/packs/hymns/");
    int played = 0;
    for (const Json &row : catalogue.rows) {
        const QString id = generatedHymnsText(row, "id");
        SCOPED_TRACE(id.toStdString());
        // Without a map there is no recording to follow, so such a row must have no piano address;
        // the hymn is then left out of the count.
        if (generatedHymnsText(row, "score_map_url").isEmpty()) {
            EXPECT_TRUE(row["audio_url_piano"].is_null());
            continue;
        }
        const QString piano = generatedHymnsText(row, "audio_url_piano");
        EXPECT_EQ(piano, QStringLiteral("{{EMU_BASE_URL}}/storage/v1/object/public/hymns/%1/piano.mp3").arg(id));
        EXPECT_TRUE(QFile::exists(base + id + QStringLiteral("/piano.mp3")));
        ASSERT_TRUE(installed.contains(id));
        EXPECT_EQ(generatedHymnsText(installed.value(id), "audio_url_piano"), piano);
        EXPECT_EQ(generatedHymnsText(installed.value(id), "audio_url_organ"), generatedHymnsText(row, "audio_url_organ"));
        played += piano.isEmpty() ? 0 : 1;
    }
    // The hymns with a piano address must be as many as the maps the manifest reports, which ties
    // the rows to the build's own tally.
    EXPECT_EQ(played, catalogue.manifest["maps"].get<int>());

    // The planned recordings: instruments and passes as they were, the organ only where
    // planned, and a piano pass added where a plan had none.
    QMap<QString, QStringList> recorded;
    for (const Json &recording : catalogue.manifest["recordings"]) {
        EXPECT_TRUE(recording["problem"].is_null()) << recording.dump();
        EXPECT_GT(recording["durationMs"].get<int>(), 5000) << recording.dump();
        EXPECT_GT(recording["bytes"].get<int>(), 0) << recording.dump();
        // Joins instrument and number of passes, so three times through on the piano reads
        // "Pianox3". The list keeps the manifest's order, and the comparisons below depend on it.
        recorded[qs(recording["id"].get<std::string>())].append(
            qs(recording["instrument"].get<std::string>()) + QLatin1Char('x') + QString::number(recording["passes"].get<int>()));
    }
    EXPECT_EQ(
        recorded.value(QStringLiteral("tis_midnight-olive_brow")), (QStringList{QStringLiteral("Pianox3"), QStringLiteral("Organx3")}));
    EXPECT_EQ(
        recorded.value(QStringLiteral("amazing_grace-new_britain")), (QStringList{QStringLiteral("Pianox1"), QStringLiteral("Organx1")}));
    // The organ stands first here, unlike in the other lists: it was the planned recording, and
    // the added piano pass follows it.
    EXPECT_EQ(recorded.value(QStringLiteral("holy_holy_holy-nicaea")), (QStringList{QStringLiteral("Organx1"), QStringLiteral("Pianox1")}));
    EXPECT_EQ(recorded.value(QStringLiteral("lift_high_the_cross-crucifier")), (QStringList{QStringLiteral("Pianox1")}));
    QStringList withOrgan;
    for (const Json &row : catalogue.rows) {
        if (!generatedHymnsText(row, "audio_url_organ").isEmpty()) {
            withOrgan.append(generatedHymnsText(row, "id"));
        }
    }
    // 'Tis Midnight is absent although it has an organ recording above: its catalogue row carries
    // no organ address, and its organ file is found in the built-in sample.
    EXPECT_EQ(withOrgan, (QStringList{QStringLiteral("amazing_grace-new_britain"), QStringLiteral("holy_holy_holy-nicaea")}));
}

TEST(GeneratedHymns, TopicsAreTheOpenHymnalIndexMatchedToTheBuiltInTopics)
{
    if (!generatedHymnsPresent()) {
        GTEST_SKIP() << "no hymn scores generated";
    }
    const QMap<QString, QStringList> expected = generatedHymnsExpectedTopics();
    QSet<QString> catalogueIds;
    for (const Json &row : generatedHymnsCatalogue().rows) {
        catalogueIds.insert(generatedHymnsText(row, "id"));
    }
    QSet<QString> builtIn;
    for (const BuiltInTopicName &topic : builtInTopicNames()) {
        builtIn.insert(topic.id);
    }

    QMap<QString, QStringList> rows;
    for (const Json &row : generatedHymnsSeedTable("hymn_topics")) {
        const QString hymn = generatedHymnsText(row, "hymn_id");
        const QString topic = generatedHymnsText(row, "topic_id");
        EXPECT_TRUE(catalogueIds.contains(hymn)) << ss(hymn);
        EXPECT_TRUE(builtIn.contains(topic)) << ss(topic);
        // The key has to be present with a null value; a row that merely lacks it fails.
        EXPECT_TRUE(row.contains("attestation_kind") && row["attestation_kind"].is_null());
        rows[hymn].append(topic);
    }
    // The lists are compared in order, so the seed must give a hymn's topics in the order in which
    // they first appear in its source field.
    EXPECT_EQ(rows, expected);
    int links = 0;
    QMap<QString, int> counts;
    for (const QStringList &topics : expected) {
        links += int(topics.size());
        for (const QString &topic : topics) {
            ++counts[topic];
        }
    }
    // The Open Hymnal gives most of its hymns several topics.
    EXPECT_GT(expected.size(), 250);
    // More than two links to a hymn on average, which guards against a matching rule that finds
    // just one topic for most of them.
    EXPECT_GT(links, 2 * expected.size());
    const Json &summary = generatedHymnsCatalogue().manifest["topics"];
    EXPECT_EQ(summary["links"], links);
    EXPECT_EQ(summary["hymns"], expected.size());
    // The tally has one key per topic in use, so its size is the number of distinct topics linked
    // and not the number built in.
    EXPECT_EQ(summary["topics"], counts.size());

    // The offline copy: the same map and its tally, the letters' maps empty.
    const Json file = parseJsonObject(generatedHymnsRead(generatedHymnsRoot() + QStringLiteral("/assets/topics/counts.json")));
    // Rebuilt in the same shape as the seed's rows, so one expected map checks both the online and
    // the offline copy, the order of the topics included.
    QMap<QString, QStringList> offline;
    for (const auto &[hymn, ids] : file["hymnTopicIds"].items()) {
        for (const Json &id : ids) {
            offline[qs(hymn)].append(qs(id.get<std::string>()));
        }
    }
    EXPECT_EQ(offline, expected);
    QMap<QString, int> offlineCounts;
    for (const auto &[topic, count] : file["hymnCounts"].items()) {
        offlineCounts.insert(qs(topic), count.get<int>());
    }
    EXPECT_EQ(offlineCounts, counts);
    EXPECT_TRUE(file["letterTopicIds"].empty());
    EXPECT_TRUE(file["letterCounts"].empty());
}

// One more run, into a folder of its own and over the build's tool cache, writes the very
// bytes the build wrote.
TEST(GeneratedHymns, ASecondRunWritesTheSameBytes)
{
    if (!generatedHymnsPresent()) {
        GTEST_SKIP() << "no hymn scores generated";
    }
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    // The packages as the build named them ("Debian lame 3.100-6" -> lame=3.100-6), so
    // that the tool runs come from the cache the build filled.
    QStringList arguments{QStringLiteral("hymns"), QStringLiteral("--out"), QString(), QStringLiteral("--data"),
        TestSupport::sharedDataDir(), QStringLiteral("--cache"),
        QFileInfo(generatedHymnsRoot()).dir().filePath(QStringLiteral("assetgen-tool-cache"))};
    // A description of three words gives the version as its last word. One with any other number
    // of words adds no package argument.
    for (const auto &[package, described] : generatedHymnsCatalogue().manifest["tools"].items()) {
        const QStringList words = qs(described.get<std::string>()).split(QLatin1Char(' '));
        if (words.size() == 3) {
            arguments << QStringLiteral("--package") << qs(package) + QLatin1Char('=') + words[2];
        }
    }
    QTemporaryDir out;
    // Fills the empty place left after "--out" in the list above, so the two must be changed
    // together.
    arguments[2] = out.path();
    QProcess generator;
    generator.start(TestSupport::assetgenBinary(), arguments);
    // Allows ten minutes. The exit code is only looked at after the process has ended.
    ASSERT_TRUE(generator.waitForFinished(600000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();

    // Reads the files under the given root into a map from relative path to contents, so that two
    // runs in different folders can be compared key by key.
    auto files = [](const QString &root) {
        QMap<QString, QByteArray> found;
        for (const QString &folder :
            {QStringLiteral("packs/hymns"), QStringLiteral("packs/hymnals"), QStringLiteral("assets/hymns"), QStringLiteral("seed")}) {
            QDirIterator it(root + QLatin1Char('/') + folder, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString relative = QDir(root).relativeFilePath(path);
                // The seed folder holds other steps' seeds too.
                if (relative.startsWith(QLatin1String("seed/")) && relative != QLatin1String("seed/hymn_catalog.json")) {
                    continue;
                }
                found.insert(relative, generatedHymnsRead(path));
            }
        }
        return found;
    };
    const QMap<QString, QByteArray> built = files(generatedHymnsRoot());
    const QMap<QString, QByteArray> again = files(out.path());
    // The loop below walks only the build's files, so this is what catches a file that the second
    // run alone wrote.
    EXPECT_EQ(again.keys(), built.keys());
    for (auto it = built.cbegin(); it != built.cend(); ++it) {
        // The comparison is wrapped in a truth check, so a failure names the file and does not
        // print the contents of both.
        EXPECT_TRUE(it.value() == again.value(it.key())) << ss(it.key());
    }
#endif
}
