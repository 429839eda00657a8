// `make bench-check` (scripts/bench-check.py): the table it builds from the figure lines of
// saved program output (the order by value / target, the best of several runs, what
// known-over.txt excuses and what it does not) and a run over a folder of stand-in programs
// that print figure lines (a missed figure measured again on its own, a program that fails).

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct BenchCheckRun
{
    int exitCode = -1;
    QString out;
};

BenchCheckRun runBenchCheck(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("python3"), QStringList{TestSupport::sourceRoot() + QStringLiteral("/scripts/bench-check.py")} + arguments);
    BenchCheckRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

void writeText(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// The table's rows of figures, in order: name and status.
QList<QPair<QString, QString>> tableRows(const QString &out)
{
    QList<QPair<QString, QString>> rows;
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        if (!line.contains(QLatin1Char(':')) || line.startsWith(QLatin1String("figure"))) {
            continue;
        }
        const QStringList cells = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (cells.size() >= 8) {
            rows.append({cells.first(), cells.last()});
        }
    }
    return rows;
}

TEST(BenchCheckTest, TableOrdersByRatioKeepsTheBestRunAndFailsOnAnOverFigureNoReasonExcuses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two runs of one program (its name is the file's up to the first dot): the table keeps
    // the better of each figure. The console's own rows and a broken line are not figures.
    writeText(dir.filePath(QStringLiteral("bench_a.1.txt")),
        QStringLiteral("BM_Frame     12.0 ms     12.0 ms   50\n"
                       "figure\tBM_Frame/frame_median_ms\t12\tms\t10\tmedian\n"
                       "figure\tBM_Tile/time\t0.1\tms\t0.3\tmean\n"
                       "figure\tBM_Broken/time\tfast\tms\t1\tmean\n"
                       "figure\tBM_Screen/added_MB\t34.5\tMB\t-\t-\n"));
    writeText(dir.filePath(QStringLiteral("bench_a.2.txt")),
        QStringLiteral("figure\tBM_Frame/frame_median_ms\t11\tms\t10\tmedian\n"
                       "figure\tBM_Tile/time\t0.2\tms\t0.3\tmean\n"));
    writeText(dir.filePath(QStringLiteral("bench_b.txt")), QStringLiteral("figure\tBM_Drag/drag_max_ms\t6\tms\t2\tslowest\n"));
    const QStringList outputs{dir.filePath(QStringLiteral("bench_a.1.txt")), dir.filePath(QStringLiteral("bench_a.2.txt")),
        dir.filePath(QStringLiteral("bench_b.txt"))};

    struct Case
    {
        const char *known;
        int exitCode;
        QString dragStatus;
        QString frameStatus;
    };
    const Case cases[] = {
        {"", 1, QStringLiteral("OVER"), QStringLiteral("OVER")},
        // A name without its reason excuses nothing.
        {"bench_b:BM_Drag/drag_max_ms\nbench_a:BM_Frame/frame_median_ms\n", 1, QStringLiteral("OVER"), QStringLiteral("OVER")},
        {"# comment\nbench_b:BM_Drag/drag_max_ms the floor is the shadow's blur\n", 1, QStringLiteral("known"), QStringLiteral("OVER")},
        {"bench_b:BM_Drag/drag_max_ms blur\nbench_a:BM_Frame/frame_median_ms text layout\n", 0, QStringLiteral("known"),
            QStringLiteral("known")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.known);
        const QString known = dir.filePath(QStringLiteral("known-over.txt"));
        writeText(known, QString::fromUtf8(c.known));
        const BenchCheckRun run = runBenchCheck(QStringList{QStringLiteral("--known"), known, QStringLiteral("--from-output")} + outputs);
        EXPECT_EQ(run.exitCode, c.exitCode) << ss(run.out);
        const auto rows = tableRows(run.out);
        ASSERT_EQ(rows.size(), 3) << ss(run.out);
        // 6/2, then 11/10 (the better run), then 0.1/0.3 (the better run).
        EXPECT_EQ(rows[0], qMakePair(QStringLiteral("bench_b:BM_Drag/drag_max_ms"), c.dragStatus));
        EXPECT_EQ(rows[1], qMakePair(QStringLiteral("bench_a:BM_Frame/frame_median_ms"), c.frameStatus));
        EXPECT_EQ(rows[2], qMakePair(QStringLiteral("bench_a:BM_Tile/time"), QStringLiteral("ok")));
        EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("frame_median_ms\\s+11\\.000 ms\\s+10 ms\\s+1\\.10")))) << ss(run.out);
        EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("BM_Tile/time\\s+0\\.100 ms")))) << ss(run.out);
        // The memory a screen added is listed apart, without a target.
        EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("memory added\\nbench_a:BM_Screen/added_MB\\s+34\\.5 MB")))) << ss(run.out);
    }
}

// A stand-in program: prints its figures, the first run over and later ones under when
// `firstOver`, always over otherwise; each run's arguments are kept in a log beside it.
void writeStandIn(const QString &path, const QString &figure, bool firstOver)
{
    const QString log = path + QStringLiteral(".log");
    writeText(path,
        QStringLiteral("#!/bin/sh\n"
                       "echo \"run: $*\" >> '%1'\n"
                       "runs=$(wc -l < '%1')\n"
                       "value=9\n")
                .arg(log)
            + (firstOver ? QStringLiteral("[ \"$runs\" -gt 1 ] && value=4\n") : QString())
            + QStringLiteral("printf 'figure\\t%1\\t%s\\tms\\t5\\tmedian\\n' \"$value\"\n"
                             "printf 'figure\\tBM_Other/time\\t1\\tms\\t5\\tmean\\n'\n")
                  .arg(figure));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList runLog(const QString &program)
{
    QFile file(program + QStringLiteral(".log"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(BenchCheckTest, RunMeasuresAMissedBenchmarkAgainOnItsOwnUpToThreeTimes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString steady = dir.filePath(QStringLiteral("bench_steady"));
    const QString noisy = dir.filePath(QStringLiteral("bench_noisy"));
    writeStandIn(steady, QStringLiteral("BM_Slow/rows:20/frame_median_ms"), false);
    writeStandIn(noisy, QStringLiteral("BM_Noisy/frame_median_ms"), true);
    // Not a program: the folder's other files are left alone.
    writeText(dir.filePath(QStringLiteral("bench_notes.txt")), QStringLiteral("figure\tBM_X/time\t99\tms\t1\tmean\n"));
    const QString known = dir.filePath(QStringLiteral("known-over.txt"));
    writeText(known, QString());

    const BenchCheckRun run = runBenchCheck({QStringLiteral("--bench-dir"), dir.path(), QStringLiteral("--known"), known});
    EXPECT_EQ(run.exitCode, 1) << ss(run.out);
    // The noisy figure is under on its second run and is not measured a third time.
    const QStringList noisyRuns = runLog(noisy);
    ASSERT_EQ(noisyRuns.size(), 2);
    EXPECT_EQ(noisyRuns[0], QStringLiteral("run: "));
    EXPECT_EQ(noisyRuns[1], QStringLiteral("run: --benchmark_filter=^BM_Noisy$"));
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("bench_noisy:BM_Noisy/frame_median_ms\\s+4\\.000 ms.*\\s2\\s+ok"))))
        << ss(run.out);
    // The steady one is over every time: one run and three more of its benchmark alone.
    const QStringList steadyRuns = runLog(steady);
    ASSERT_EQ(steadyRuns.size(), 4);
    EXPECT_EQ(steadyRuns[3], QStringLiteral("run: --benchmark_filter=^BM_Slow/rows:20$"));
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("bench_steady:BM_Slow/rows:20/frame_median_ms\\s+9\\.000 ms.*\\s4\\s+OVER"))))
        << ss(run.out);
    EXPECT_FALSE(run.out.contains(QStringLiteral("BM_X")));

    // With the reason given it passes; a program that fails fails the check.
    writeText(known, QStringLiteral("bench_steady:BM_Slow/rows:20/frame_median_ms the floor of the layout\n"));
    EXPECT_EQ(runBenchCheck({QStringLiteral("--bench-dir"), dir.path(), QStringLiteral("--known"), known}).exitCode, 0);
    writeText(dir.filePath(QStringLiteral("bench_crash")), QStringLiteral("#!/bin/sh\necho boom >&2\nexit 3\n"));
    QFile::setPermissions(dir.filePath(QStringLiteral("bench_crash")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const BenchCheckRun failed = runBenchCheck({QStringLiteral("--bench-dir"), dir.path(), QStringLiteral("--known"), known});
    EXPECT_EQ(failed.exitCode, 2);
    EXPECT_TRUE(failed.out.contains(QStringLiteral("bench_crash: exit 3: boom"))) << ss(failed.out);
}

} // namespace
