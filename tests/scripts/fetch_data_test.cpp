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
    // The upstream: two files in folders of their own, and a later commit that changes one.
    const QString work = scratch.filePath(QStringLiteral("upstream"));
    writeFetchDataFile(work + QStringLiteral("/data/entries/a.json"), kEntriesJson);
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
        return QStringLiteral("set sample_set\nupstream example/dictionary %1\n%2  data/entries/a.json  a.json\n%3  src/verses.tsv  "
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

TEST(FetchData, TheRecordedChecksumsAndRulesMatchTheStagedData)
{
    const QString data = TestSupport::sharedDataDir();
    if (!QFileInfo::exists(data)) {
        GTEST_SKIP() << "no open data folder to check the table against";
    }
    const FetchDataRun verified = runFetchData({QStringLiteral("--verify"), data});
    EXPECT_EQ(verified.exitCode, 0) << ss(verified.err);
    // Each set the folder holds matches, its derived files made again from its upstream ones.
    for (const char *set : {"bsb", "vulgate_clementine", "confessions", "eastons_bible_dictionary"}) {
        if (QFileInfo::exists(data + QLatin1Char('/') + QLatin1String(set))) {
            EXPECT_TRUE(
                verified.out.contains(QRegularExpression(QStringLiteral("\\[data\\] %1: \\d+ files match").arg(QLatin1String(set)))))
                << set << ss(verified.out);
        }
    }
}
