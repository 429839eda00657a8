// `make data` (scripts/fetch-data.py) against a mirror on disk: a bare Git repository holding
// one small data set at a commit of its own, named through the script's table option. The
// fetch, the checksum check, the refusal of a changed file and an upstream that cannot be
// reached; and the table the script records checked against the staged data where that is
// there.

#include "test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct FetchDataRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

FetchDataRun runFetchData(const QStringList &arguments, const QString &workingDir = QString())
{
    QProcess process;
    if (!workingDir.isEmpty()) {
        process.setWorkingDirectory(workingDir);
    }
    process.start(QStringLiteral("python3"), QStringList{TestSupport::sourceRoot() + QStringLiteral("/scripts/fetch-data.py")} + arguments);
    FetchDataRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Runs git in `dir`; answers its standard output, trimmed.
QString fetchDataGit(const QString &dir, const QStringList &arguments)
{
    QProcess git;
    git.setWorkingDirectory(dir);
    git.start(QStringLiteral("git"),
        QStringList{
            QStringLiteral("-c"), QStringLiteral("user.name=Mirror"), QStringLiteral("-c"), QStringLiteral("user.email=mirror@localhost")}
            + arguments);
    EXPECT_TRUE(git.waitForFinished(60000));
    EXPECT_EQ(git.exitCode(), 0) << ss(arguments.join(QLatin1Char(' '))) << git.readAllStandardError().constData();
    return QString::fromUtf8(git.readAllStandardOutput()).trimmed();
}

void writeFetchDataFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << ss(path);
    file.write(bytes);
}

QString fetchDataSha(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QByteArray fetchDataRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything below the folder, by relative path.
QStringList fetchDataTree(const QString &root)
{
    QStringList paths;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        paths << QDir(root).relativeFilePath(it.next());
    }
    paths.sort();
    return paths;
}

const QByteArray kEntriesJson
    = "{\"AARON\": {\"name\": \"Aaron\", \"definitions\": [{\"source\": \"EAS\", \"text\": \"The eldest son.\"}]}}\n";
// Upstream keeps this one with Windows line ends: it must arrive as stored.
const QByteArray kVersesTsv = "book\tchapter\tverse\ttext\r\nGEN\t1\t1\tIn principio creavit Deus caelum et terram.\r\n";

} // namespace

TEST(FetchData, FetchesChecksAndRefusesFromAMirrorAndChangesNothingOnFailure)
{
    QTemporaryDir scratch;
    // The upstream: two files in folders of their own (one with blanks in its name, as some
    // upstreams name theirs), and a later commit that changes one.
    const QString work = scratch.filePath(QStringLiteral("upstream"));
    writeFetchDataFile(work + QStringLiteral("/data/the entries/a.json"), kEntriesJson);
    writeFetchDataFile(work + QStringLiteral("/src/verses.tsv"), kVersesTsv);
    writeFetchDataFile(work + QStringLiteral("/README.md"), "not fetched\n");
    fetchDataGit(scratch.path(), {QStringLiteral("init"), QStringLiteral("--quiet"), work});
    fetchDataGit(work, {QStringLiteral("config"), QStringLiteral("core.autocrlf"), QStringLiteral("false")});
    fetchDataGit(work, {QStringLiteral("add"), QStringLiteral("-A")});
    fetchDataGit(work, {QStringLiteral("commit"), QStringLiteral("--quiet"), QStringLiteral("-m"), QStringLiteral("first")});
    const QString first = fetchDataGit(work, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")});
    writeFetchDataFile(work + QStringLiteral("/src/verses.tsv"), kVersesTsv + "GEN\t1\t2\tTerra autem erat inanis.\r\n");
    fetchDataGit(work, {QStringLiteral("commit"), QStringLiteral("--quiet"), QStringLiteral("-am"), QStringLiteral("second")});
    const QString second = fetchDataGit(work, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")});
    const QString mirror = scratch.filePath(QStringLiteral("mirror"));
    fetchDataGit(scratch.path(),
        {QStringLiteral("clone"), QStringLiteral("--quiet"), QStringLiteral("--bare"), work,
            mirror + QStringLiteral("/example/dictionary.git")});

    const auto table = [&](const QString &commit) {
        return QStringLiteral("set sample_set\nupstream example/dictionary %1\n%2  data/the entries/a.json  a.json\n%3  src/verses.tsv  "
                              "tsv/verses.tsv\n")
            .arg(commit, fetchDataSha(kEntriesJson), fetchDataSha(kVersesTsv))
            .toUtf8();
    };
    writeFetchDataFile(scratch.filePath(QStringLiteral("sources.txt")), table(first));
    writeFetchDataFile(scratch.filePath(QStringLiteral("changed.txt")), table(second));
    const QString data = scratch.filePath(QStringLiteral("data"));
    const QStringList common{
        QStringLiteral("--into"), data, QStringLiteral("--mirror"), mirror, QStringLiteral("--only"), QStringLiteral("sample_set")};

    // The fetch: the files as stored upstream, under the set's folder, with notes naming the commit.
    const FetchDataRun fetched
        = runFetchData(common + QStringList{QStringLiteral("--sources"), scratch.filePath(QStringLiteral("sources.txt"))});
    ASSERT_EQ(fetched.exitCode, 0) << ss(fetched.err);
    EXPECT_TRUE(fetched.out.contains(QLatin1String("[data] sample_set: 2 files checked"))) << ss(fetched.out);
    EXPECT_EQ(fetchDataRead(data + QStringLiteral("/sample_set/a.json")), kEntriesJson);
    EXPECT_EQ(fetchDataRead(data + QStringLiteral("/sample_set/tsv/verses.tsv")), kVersesTsv);
    EXPECT_TRUE(QString::fromUtf8(fetchDataRead(data + QStringLiteral("/sample_set/SOURCE.md")))
                    .contains(QStringLiteral("Repository `example/dictionary`, commit `%1`").arg(first)));
    const QStringList whole{QStringLiteral("sample_set"), QStringLiteral("sample_set/SOURCE.md"), QStringLiteral("sample_set/a.json"),
        QStringLiteral("sample_set/tsv"), QStringLiteral("sample_set/tsv/verses.tsv")};
    EXPECT_EQ(fetchDataTree(data), whole);

    // The later commit's changed file is refused, naming it, and the earlier copy stays.
    const FetchDataRun refused
        = runFetchData(common + QStringList{QStringLiteral("--sources"), scratch.filePath(QStringLiteral("changed.txt"))});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith(QLatin1String("[data] sample_set: tsv/verses.tsv (src/verses.tsv of example/dictionary at ")))
        << ss(refused.err);
    EXPECT_TRUE(refused.err.contains(QLatin1String("refused; nothing was changed"))) << ss(refused.err);
    EXPECT_EQ(fetchDataTree(data), whole);
    EXPECT_EQ(fetchDataRead(data + QStringLiteral("/sample_set/tsv/verses.tsv")), kVersesTsv);

    // No upstream to reach: one line naming what could not be fetched, and nothing made.
    const QString fresh = scratch.filePath(QStringLiteral("fresh"));
    const FetchDataRun offline = runFetchData({QStringLiteral("--into"), fresh, QStringLiteral("--mirror"),
        scratch.filePath(QStringLiteral("nowhere")), QStringLiteral("--sources"), scratch.filePath(QStringLiteral("sources.txt"))});
    EXPECT_EQ(offline.exitCode, 1);
    EXPECT_EQ(offline.err.count(QLatin1Char('\n')), 1) << ss(offline.err);
    EXPECT_TRUE(offline.err.startsWith(QLatin1String("[data] could not fetch sample_set from file://"))) << ss(offline.err);
    EXPECT_TRUE(offline.err.contains(QLatin1String("nothing was changed"))) << ss(offline.err);
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

// Two upstreams of their own: a one-book Bible standing for the BSB, and an event table
// whose passage table is made with the Bible's chapter ends.
TEST(FetchData, TheEventPassagesAreMadeWithTheChapterEndsOfTheBsb)
{
    QTemporaryDir scratch;
    const QString mirror = scratch.filePath(QStringLiteral("mirror"));
    const auto publish = [&](const QString &name, const QString &path, const QByteArray &bytes) {
        const QString work = scratch.filePath(QStringLiteral("work-") + QString(name).replace(QLatin1Char('/'), QLatin1Char('-')));
        writeFetchDataFile(work + QLatin1Char('/') + path, bytes);
        fetchDataGit(scratch.path(), {QStringLiteral("init"), QStringLiteral("--quiet"), work});
        fetchDataGit(work, {QStringLiteral("add"), QStringLiteral("-A")});
        fetchDataGit(work, {QStringLiteral("commit"), QStringLiteral("--quiet"), QStringLiteral("-m"), QStringLiteral("data")});
        fetchDataGit(scratch.path(),
            {QStringLiteral("clone"), QStringLiteral("--quiet"), QStringLiteral("--bare"), work, mirror + QLatin1Char('/') + name + QStringLiteral(".git")});
        return fetchDataGit(work, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")});
    };
    // Genesis 1 ends at verse 3 here.
    const QByteArray usfm = "\\id GEN - Berean Standard Bible\n\\c 1\n\\p\n\\v 1 In the beginning.\n\\v 2 Void.\n\\v 3 Light.\n"
                            "\\c 2\n\\v 1 Finished.\n\\v 2 Rest.\n";
    const QByteArray events = "\xEF\xBB\xBFtitle,ID,startDate,duration,partOf,verses\n"
                              "Creation ,1,-4003,6D,,\"Gen.1.1,Gen.1.2,Gen.1.3,Gen.2.1\"\n"
                              "A gap,2,0030-01-01,1Y,\"Lifetime of X,Other\",\"Gen.2.2,Gen.1.1,Gen.1.3\"\n";
    const QByteArray passages = "event_id\ttitle\tstart_date\tiso_year\tduration\tpart_of\tbook\tstart_chapter\tstart_verse\tend_chapter\t"
                                "end_verse\tverse_count\n"
                                "1\tCreation\t-4003\t-4003\t6D\t\tGen\t1\t1\t2\t1\t4\n"
                                "2\tA gap\t0030-01-01\t30\t1Y\tLifetime of X,Other\tGen\t1\t1\t1\t1\t1\n"
                                "2\tA gap\t0030-01-01\t30\t1Y\tLifetime of X,Other\tGen\t1\t3\t1\t3\t1\n"
                                "2\tA gap\t0030-01-01\t30\t1Y\tLifetime of X,Other\tGen\t2\t2\t2\t2\t1\n";
    const QString bible = publish(QStringLiteral("example/bible"), QStringLiteral("usfm/01GENBSB.SFM"), usfm);
    const QString table = publish(QStringLiteral("example/events"), QStringLiteral("CSV/Events.csv"), events);
    writeFetchDataFile(scratch.filePath(QStringLiteral("sources.txt")),
        QStringLiteral("set bsb\nupstream example/bible %1\n%2  usfm/01GENBSB.SFM  usfm/01GENBSB.SFM\n"
                       "set bible_events\nupstream example/events %3\n%4  CSV/Events.csv  Events.csv\nderive event-passages\n%5  -  "
                       "event_passages.tsv\n")
            .arg(bible, fetchDataSha(usfm), table, fetchDataSha(events), fetchDataSha(passages))
            .toUtf8());
    const QStringList common{QStringLiteral("--mirror"), mirror, QStringLiteral("--sources"), scratch.filePath(QStringLiteral("sources.txt"))};

    // The events alone: the Bible they need is in neither this run nor the folder.
    const QString data = scratch.filePath(QStringLiteral("data"));
    const FetchDataRun alone = runFetchData(common + QStringList{QStringLiteral("--into"), data, QStringLiteral("--only"), QStringLiteral("bible_events")});
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_TRUE(alone.err.contains(QLatin1String("the set bsb is needed"))) << ss(alone.err);
    EXPECT_FALSE(QFileInfo::exists(data));

    // Both in one run: the table is made from this run's Bible and checked.
    const FetchDataRun both = runFetchData(common + QStringList{QStringLiteral("--into"), data});
    ASSERT_EQ(both.exitCode, 0) << ss(both.err);
    EXPECT_EQ(fetchDataRead(data + QStringLiteral("/bible_events/event_passages.tsv")), passages);
    EXPECT_EQ(fetchDataRead(data + QStringLiteral("/bible_events/Events.csv")), events);

    // Later, the events alone again: the Bible already in the folder serves.
    const FetchDataRun again = runFetchData(common + QStringList{QStringLiteral("--into"), data, QStringLiteral("--only"), QStringLiteral("bible_events")});
    EXPECT_EQ(again.exitCode, 0) << ss(again.err);
    const FetchDataRun verified = runFetchData(QStringList{QStringLiteral("--sources"), scratch.filePath(QStringLiteral("sources.txt")),
        QStringLiteral("--verify"), data});
    EXPECT_EQ(verified.exitCode, 0) << ss(verified.err);
    EXPECT_TRUE(verified.out.contains(QLatin1String("[data] bible_events: 2 files match"))) << ss(verified.out);
}

TEST(FetchData, TheRecordedChecksumsAndRulesMatchTheStagedData)
{
    const QString data = TestSupport::sharedDataDir();
    if (!QFileInfo::exists(data)) {
        GTEST_SKIP() << "no open data folder to check the table against";
    }
    const FetchDataRun verified = runFetchData({QStringLiteral("--verify"), data});
    EXPECT_EQ(verified.exitCode, 0) << ss(verified.err);
    // Each set the folder holds matches, its derived files made again from its upstream ones.
    for (const char *set : {"bsb", "vulgate_clementine", "confessions", "ecumenical_councils", "eastons_bible_dictionary", "bible_events"}) {
        if (QFileInfo::exists(data + QLatin1Char('/') + QLatin1String(set))) {
            EXPECT_TRUE(
                verified.out.contains(QRegularExpression(QStringLiteral("\\[data\\] %1: \\d+ files match").arg(QLatin1String(set)))))
                << set << ss(verified.out);
        }
    }
}
