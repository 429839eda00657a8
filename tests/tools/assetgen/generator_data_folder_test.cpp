// The generator commands that read the open data folder (--data), run as the build runs
// them: a folder that is not there or holds none of the sets is skipped with a warning
// and leaves whole, valid output; a damaged file stops the command with its name and line
// and leaves the earlier output as it was.

#include "utils/json.h"

#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct DataFolderRun
{
    int exitCode = -1;
    QString output; // stdout and stderr together
};

// The arguments each --data command takes besides --out and --data: the hymns without
// recordings or a shared tool cache, the translations and the steps of `generate` that read
// the folder, without the word-study step, whose own inputs take half a minute.
QStringList dataFolderCommand(const QString &command, const QString &scratch)
{
    if (command == QLatin1String("hymns")) {
        return {QStringLiteral("hymns"), QStringLiteral("--no-recordings"), QStringLiteral("--cache"), scratch + QStringLiteral("/cache")};
    }
    if (command == QLatin1String("generate")) {
        return {
            QStringLiteral("generate"), QStringLiteral("--only"), QStringLiteral("bsb,vulgate,geneva,analyze,insights,topic-cloud,atlas,chronology")};
    }
    return {command};
}

DataFolderRun runDataFolderCommand(const QString &command, const QString &out, const QString &data, const QString &scratch)
{
    QProcess generator;
    generator.setProcessChannelMode(QProcess::MergedChannels);
    generator.start(TestSupport::assetgenBinary(),
        dataFolderCommand(command, scratch) + QStringList{QStringLiteral("--out"), out, QStringLiteral("--data"), data});
    DataFolderRun run;
    if (!generator.waitForFinished(240000)) {
        generator.kill();
        generator.waitForFinished();
        run.output = QStringLiteral("did not finish");
        return run;
    }
    run.output = QString::fromUtf8(generator.readAll());
    run.exitCode = generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
    return run;
}

// Every file below the root, by relative path; a staging folder left behind shows as
// its own entry.
QMap<QString, QByteArray> dataFolderOutput(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ss(path);
        files.insert(QDir(root).relativeFilePath(path), file.readAll());
    }
    return files;
}

void writeDataFolderFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << ss(path);
    file.write(bytes);
}

const QStringList kDataFolderCommands{QStringLiteral("confessions"), QStringLiteral("letters"), QStringLiteral("councils"),
    QStringLiteral("topic-backbone"), QStringLiteral("hymns"), QStringLiteral("generate")};

} // namespace

TEST(GeneratorDataFolder, AMissingOrEmptyFolderIsSkippedWithAWarningAndWholeOutput)
{
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    QTemporaryDir scratch;
    ASSERT_TRUE(QDir().mkpath(scratch.filePath(QStringLiteral("empty"))));
    for (const QString &command : kDataFolderCommands) {
        for (const QString &data : {scratch.filePath(QStringLiteral("missing")), scratch.filePath(QStringLiteral("empty"))}) {
            SCOPED_TRACE(ss(command + QStringLiteral(" --data ") + QFileInfo(data).fileName()));
            const QString out = scratch.filePath(QStringLiteral("out-") + command + QLatin1Char('-') + QFileInfo(data).fileName());
            // What an earlier run with the data made goes with it.
            writeDataFolderFile(out + QStringLiteral("/assets/topics/detail/grace.json"), "{}");
            writeDataFolderFile(out + QStringLiteral("/assets/confessions/westminster_confession.json"), "{}");
            writeDataFolderFile(out + QStringLiteral("/seed/confessions.json"), "{}");
            writeDataFolderFile(out + QStringLiteral("/seed/letters.json"), "{}");
            writeDataFolderFile(out + QStringLiteral("/packs/letters/basil-of-caesarea.json.gz"), "x");
            writeDataFolderFile(out + QStringLiteral("/assets/insights/atlas.json"), "{}");
            writeDataFolderFile(out + QStringLiteral("/seed/councils.json"), "{}");
            writeDataFolderFile(out + QStringLiteral("/packs/confessions/councils/nicaea-i-canons.json.gz"), "x");

            const DataFolderRun run = runDataFolderCommand(command, out, data, scratch.path());
            EXPECT_EQ(run.exitCode, 0) << ss(run.output);
            EXPECT_TRUE(run.output.contains(QLatin1String("not found"))) << ss(run.output);
            EXPECT_FALSE(run.output.contains(QLatin1String("[assetgen] error"))) << ss(run.output);

            const QMap<QString, QByteArray> files = dataFolderOutput(out);
            EXPECT_FALSE(files.isEmpty());
            for (auto it = files.cbegin(); it != files.cend(); ++it) {
                EXPECT_FALSE(it.key().contains(QLatin1String(".staging-"))) << ss(it.key());
                if (it.key().endsWith(QLatin1String(".json"))) {
                    EXPECT_NO_THROW(parseJson(it.value())) << ss(it.key());
                }
            }
            if (command == QLatin1String("topic-backbone")) {
                EXPECT_TRUE(files.contains(QStringLiteral("assets/topics/backbone-manifest.json")));
                EXPECT_FALSE(files.contains(QStringLiteral("assets/topics/detail/grace.json")));
            }
            if (command == QLatin1String("confessions")) {
                EXPECT_TRUE(files.contains(QStringLiteral("assets/confessions/generated-manifest.json")));
                EXPECT_FALSE(files.contains(QStringLiteral("assets/confessions/westminster_confession.json")));
                EXPECT_FALSE(files.contains(QStringLiteral("seed/confessions.json")));
            }
            if (command == QLatin1String("letters")) {
                // The manifest alone: no seed, no collection.
                EXPECT_TRUE(files.contains(QStringLiteral("assets/letters/generated-manifest.json")));
                EXPECT_FALSE(files.contains(QStringLiteral("seed/letters.json")));
                EXPECT_FALSE(files.contains(QStringLiteral("packs/letters/basil-of-caesarea.json.gz")));
                EXPECT_EQ(parseJson(files.value(QStringLiteral("assets/letters/generated-manifest.json")))["source"], "shared data absent");
            }
            if (command == QLatin1String("councils")) {
                // An index that reads and holds no council: the list says it could not be read.
                ASSERT_TRUE(files.contains(QStringLiteral("assets/councils/index.json")));
                EXPECT_EQ(parseJson(files.value(QStringLiteral("assets/councils/index.json")))["councils"], Json::array());
                EXPECT_TRUE(files.contains(QStringLiteral("assets/councils/generated-manifest.json")));
                EXPECT_FALSE(files.contains(QStringLiteral("seed/councils.json")));
                EXPECT_FALSE(files.contains(QStringLiteral("packs/confessions/councils/nicaea-i-canons.json.gz")));
            }
            if (command == QLatin1String("hymns")) {
                EXPECT_TRUE(files.contains(QStringLiteral("assets/hymns/generated-manifest.json")));
            }
            if (command == QLatin1String("generate")) {
                EXPECT_TRUE(files.contains(QStringLiteral("assets/bible/generated-manifest.json")));
                EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/assets/bible/translations/bsb")));
                // Without the place table the atlas has no places: the app says so on its card.
                EXPECT_FALSE(files.contains(QStringLiteral("assets/insights/atlas.json")));
                // Without the event table an empty chronology: no era, so no date rail.
                EXPECT_TRUE(parseJson(files.value(QStringLiteral("assets/chronology/eras.json")))["eras"].empty());
                EXPECT_TRUE(parseJson(files.value(QStringLiteral("assets/chronology/pericopes.json")))["pericopes"].empty());
            }
        }
    }
#endif
}

TEST(GeneratorDataFolder, ADamagedFileStopsTheCommandNamingItsFileAndLine)
{
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    struct Damage
    {
        const char *command;
        const char *file;
        QByteArray bytes;
        const char *where; // what the message names besides the file
    };
    const QList<Damage> damages{
        {"confessions", "confessions/creeds_json/westminster_confession_of_faith.json",
            "{\n \"Metadata\": {\"Title\": \"Westminster Confession of Faith\"},\n \"Data\": [\n  {\"Chapter\": \"1\",", "line 4"},
        {"topic-backbone", "confessions/creeds_json/westminster_confession_of_faith.json", "{\n \"Data\": [}\n", "line 2"},
        {"hymns", "hymns_openhymnal/openhymnal_hymns.json", "[\n {\"title\": \"Amazing Grace\",\n \"file\" \"x.abc\"}\n]\n", "line 3"},
        // A row that lost a column.
        {"councils", "ecumenical_councils/documents.tsv",
            "council\tfile\tfile_title\tedition_heading\tseries\tedition_page\tbytes\n"
            "nicaea-325\thcf/Council of Nicaea of 325/Addenda.html\tAddenda\tAddenda,\tANF vol. 7\twww.ccel.org/fathers2/ANF-07/anf07-60.htm\t3443\n"
            "nicaea-325\thcf/Council of Nicaea of 325/The Creed.html\tThe Creed\tThe Creed\tANF vol. 7\t2652\n",
            "line 3"},
        // A table cut off in its last row.
        {"generate", "vulgate_clementine/vulgate_clementine_verses.tsv",
            "order\tbook\tclem_abbr\tlatin_name\tchapter\tverse\ttext_plain\ttext_marked\n"
            "1\tGEN\tGn\tGenesis\t1\t1\tIn principio creavit Deus cælum et terram.\tIn principio creavit Deus cælum et terram.\n"
            "1\tGEN\tGn\tGen",
            "line 3"},
        // A passage that ends before it starts.
        {"generate", "bible_events/event_passages.tsv",
            "event_id\ttitle\tstart_date\tiso_year\tduration\tpart_of\tbook\tstart_chapter\tstart_verse\tend_chapter\tend_verse\t"
            "verse_count\n"
            "1\tCreation of all things\t-4003\t-4003\t6D\t\tGen\t1\t1\t2\t3\t34\n"
            "3\tThe Fall\t-4003\t-4003\t1D\t\tGen\t3\t24\t3\t1\t24\n",
            "line 3"},
    };
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.file);
        QTemporaryDir scratch;
        const QString data = scratch.filePath(QStringLiteral("data"));
        const QString out = scratch.filePath(QStringLiteral("out"));
        writeDataFolderFile(data + QLatin1Char('/') + QLatin1String(damage.file), damage.bytes);
        writeDataFolderFile(out + QStringLiteral("/assets/earlier.json"), "{\"kept\": true}");

        const DataFolderRun run = runDataFolderCommand(QLatin1String(damage.command), out, data, scratch.path());
        EXPECT_EQ(run.exitCode, 1) << ss(run.output);
        EXPECT_TRUE(run.output.contains(QLatin1String("[assetgen] error: "))) << ss(run.output);
        EXPECT_TRUE(run.output.contains(QLatin1String(damage.file))) << ss(run.output);
        EXPECT_TRUE(run.output.contains(QLatin1String(damage.where))) << ss(run.output);
        const QMap<QString, QByteArray> files = dataFolderOutput(out);
        EXPECT_EQ(files.keys(), QStringList{QStringLiteral("assets/earlier.json")});
    }
#endif
}
