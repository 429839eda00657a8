// `make check-layers` (scripts/check-layers.py) over a small source tree: what the declared
// feature graph lets through (a declared feature's public header), what it stops (an
// undeclared feature, a header that is not public, a circle in the declared uses, a feature
// folder without an entry, a public name that matches no header) and how the allow-list
// lets an include pass while it is being mended, but fails once the include is gone.

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lays out a small feature tree in a temporary folder, runs the layer script on it as a child
// process, then checks the exit code together with a piece of the printed text. The sources,
// DEPENDENCIES and the allow-list are all written by writeLayerFile before runLayerCheck starts
// the script, and the outcome comes back in a LayerCheckRun. The first test walks a table of cases
// with a new tree for each; the second builds one tree of its own. An exitCode of -1 means the
// script gave no normal exit.
struct LayerCheckRun
{
    int exitCode = -1;
    QString out;
};

// Blocks until the script ends or 60 seconds pass. A script that cannot be started or runs too
// long comes back with exitCode -1 and empty text, so a case expecting 0 or 1 fails instead of
// hanging.
LayerCheckRun runLayerCheck(const QString &src, const QString &allowlist)
{
    QProcess process;
    // Merging puts the script's error output into `out` too, so the tests need not know which
    // stream a message went to. It is set before the start so that it holds for the whole run.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("python3"),
        {TestSupport::sourceRoot() + QStringLiteral("/scripts/check-layers.py"), QStringLiteral("--allowlist"), allowlist, src});
    LayerCheckRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // After a crash exitCode() has no meaning, so only a normal exit passes its code on.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

// Creates missing parent folders and replaces an existing file. The file is closed on return, so
// its text is there for the script to read. A failed ASSERT leaves only this helper: the test is
// marked failed but its next lines still run.
void writeLayerFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Three features: `reader` builds on `words`, `words` on `base`.
const char *const kLayerDependencies = "reader\n"
                                       "  uses: words base\n"
                                       "words\n"
                                       "  uses: base\n"
                                       "  public: application/word_store.h domain/*.h\n"
                                       "base\n"
                                       "  public: domain/record.h\n";

TEST(CheckLayersTest, TheDeclaredFeatureGraphLetsThroughOnlyDeclaredPublicHeadersAndStaysAcyclic)
{
    struct Case
    {
        const char *what;
        // An include added to features/reader/application/reader.cpp ("" for none).
        const char *readerInclude;
        // Replaces the DEPENDENCIES file when set.
        const char *dependencies;
        // The whole text of the allow-list file; "" leaves the file empty.
        const char *allowlist;
        int exitCode;
        // A piece of text that must appear somewhere in the merged output.
        const char *printed;
    };
    // In the presentation/ case `public: **` makes the include fail for its folder alone, not for
    // a missing public name. In the circle case reader uses words, words uses base and base uses
    // reader; the expected message names the three in alphabetical order. The last two cases share
    // one allow-list line: with the include of thing.h the run exits 0, without it 1.
    const Case cases[] = {
        {"a declared feature's public headers", "features/words/domain/gloss.h", nullptr, "", 0, "acyclic"},
        {"a feature the includer does not declare", "features/extra/domain/thing.h", nullptr, "", 1,
            "of extra, which reader does not declare in features/DEPENDENCIES"},
        {"a header its feature does not make public", "features/words/data/word_cache.h", nullptr, "", 1,
            "which words does not make public in features/DEPENDENCIES"},
        {"another feature's presentation/ stays closed", "features/words/presentation/word_view.h",
            "reader\n  uses: words base\nwords\n  uses: base\n  public: **\nbase\n  public: **\nextra\n", "", 1,
            "another feature's presentation/"},
        {"a circle in the declared uses", "",
            "reader\n  uses: words\nwords\n  uses: base\n  public: application/word_store.h domain/*.h\nbase\n  uses: reader\n"
            "  public: domain/record.h\nextra\n",
            "", 1, "go round in a circle through base, reader, words"},
        {"a public name that matches no header", "",
            "reader\n  uses: words base\nwords\n  uses: base\n  public: application/word_store.h domain/*.h domain/gone.h\n"
            "base\n  public: domain/record.h\nextra\n",
            "", 1, "words makes public domain/gone.h, which names no header"},
        {"the allow-list lets an undeclared include pass", "features/extra/domain/thing.h", nullptr,
            "features/reader/** -> features/extra/**  # the reader still reads the extra's thing\n", 0, "acyclic"},
        {"an allow-list line that allows nothing fails", "", nullptr,
            "features/reader/** -> features/extra/**  # the reader still reads the extra's thing\n", 1, "which breaks no rule or is gone"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString src = dir.filePath(QStringLiteral("src"));
        writeLayerFile(src + QStringLiteral("/features/base/domain/record.h"), QStringLiteral("#pragma once\n"));
        writeLayerFile(src + QStringLiteral("/features/words/application/word_store.h"),
            QStringLiteral("#pragma once\n#include \"features/base/domain/record.h\"\n"));
        writeLayerFile(src + QStringLiteral("/features/words/domain/gloss.h"), QStringLiteral("#pragma once\n"));
        writeLayerFile(src + QStringLiteral("/features/words/data/word_cache.h"), QStringLiteral("#pragma once\n"));
        writeLayerFile(src + QStringLiteral("/features/words/presentation/word_view.h"), QStringLiteral("#pragma once\n"));
        writeLayerFile(src + QStringLiteral("/features/extra/domain/thing.h"), QStringLiteral("#pragma once\n"));
        // These two includes are allowed by the default graph, so with nothing added the reader
        // breaks no rule there.
        QString reader
            = QStringLiteral("#include \"features/words/application/word_store.h\"\n#include \"features/base/domain/record.h\"\n");
        if (*c.readerInclude) {
            reader += QStringLiteral("#include \"%1\"\n").arg(QString::fromUtf8(c.readerInclude));
        }
        writeLayerFile(src + QStringLiteral("/features/reader/application/reader.cpp"), reader);
        // The tree always holds features/extra, so the default graph gets a bare entry for it;
        // without one the cases expecting exit 0 would fail over the missing entry.
        writeLayerFile(src + QStringLiteral("/features/DEPENDENCIES"),
            c.dependencies ? QString::fromUtf8(c.dependencies) : QString::fromUtf8(kLayerDependencies) + QStringLiteral("extra\n"));
        const QString allowlist = dir.filePath(QStringLiteral("allow.txt"));
        writeLayerFile(allowlist, QString::fromUtf8(c.allowlist));

        const LayerCheckRun run = runLayerCheck(src, allowlist);
        // Several different faults exit with 1, so the printed text is what shows that the
        // intended rule stopped the run.
        EXPECT_EQ(run.exitCode, c.exitCode) << ss(run.out);
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.printed))) << ss(run.out);
    }
}

TEST(CheckLayersTest, AFeatureFolderWithoutAnEntryFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString src = dir.filePath(QStringLiteral("src"));
    writeLayerFile(src + QStringLiteral("/features/base/domain/record.h"), QStringLiteral("#pragma once\n"));
    writeLayerFile(src + QStringLiteral("/features/words/application/word_store.h"), QStringLiteral("#pragma once\n"));
    writeLayerFile(src + QStringLiteral("/features/words/domain/gloss.h"), QStringLiteral("#pragma once\n"));
    writeLayerFile(src + QStringLiteral("/features/reader/application/reader.cpp"), QString());
    writeLayerFile(src + QStringLiteral("/features/fresh/domain/new.h"), QStringLiteral("#pragma once\n"));
    writeLayerFile(src + QStringLiteral("/features/DEPENDENCIES"), QString::fromUtf8(kLayerDependencies));
    const QString allowlist = dir.filePath(QStringLiteral("allow.txt"));
    writeLayerFile(allowlist, QString());

    const LayerCheckRun run = runLayerCheck(src, allowlist);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("features/fresh has no entry"))) << ss(run.out);
}

} // namespace
