/*
 * Checks which asset paths are accepted, in which order folders are searched, and which folders
 * are chosen for an installed program or a build. rootsFor picks the root folders, FileAssetSource
 * tries them in turn for a path that passes the path check, and the load calls turn a missing
 * asset into a StateError. The file tests work on real temporary folders, so order and reach are
 * tested on the disk itself.
 */
#include "services/assets/asset_source.h"
#include "utils/json.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AssetSource, PathValidation)
{
    struct Case
    {
        const char *path;
        bool safe;
    };
    // A path must start with assets/, and no segment may be empty or begin with a dot, so
    // "..hidden" is refused as well as "..". Backslashes and spaces are refused too, while digits,
    // hyphens and underscores pass.
    const Case cases[] = {
        {"assets/bible/translations/kjv/index.json", true},
        {"assets/bible/translations/1-samuel/books/song-of-solomon.json", true},
        {"assets/tagged_text/TAGNT_john.json", true},
        {"assets/bible/../../etc/passwd", false},
        {"assets/bible/translations/../index.json", false},
        {"assets/bible/translations/..hidden/index.json", false},
        {"/etc/passwd", false},
        {"assets//index.json", false},
        {"assets/./index.json", false},
        {"other/index.json", false},
        {"assets/bible\\index.json", false},
        {"assets/bible/tr ans/index.json", false},
        {"assets/bible/.hidden", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AssetSource::isSafePath(QString::fromUtf8(c.path)), c.safe) << c.path;
    }
}

TEST(FileAssetSource, ServesTheFirstRootThatHoldsAPathAndNeverLeavesTheRoots)
{
    QTemporaryDir generated;
    QTemporaryDir authored;
    // The file is closed when the lambda returns, so its bytes are on disk before the source looks
    // for them.
    auto write = [](const QString &root, const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(root + QLatin1Char('/') + path).absolutePath());
        QFile file(root + QLatin1Char('/') + path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(generated.path(), QStringLiteral("assets/a.json"), "generated");
    write(authored.path(), QStringLiteral("assets/a.json"), "authored");
    write(authored.path(), QStringLiteral("assets/b.json"), "only authored");
    // This file really exists one step above assets/, so the refusal below comes from the path and
    // not from a missing file.
    write(authored.path(), QStringLiteral("secret.txt"), "outside");

    // Order decides: a.json is in both folders and the first root wins, while b.json is found only
    // by going on to the second.
    FileAssetSource source({generated.path(), authored.path()});
    EXPECT_EQ(source.read(QStringLiteral("assets/a.json")), std::optional<QByteArray>("generated"));
    EXPECT_EQ(source.read(QStringLiteral("assets/b.json")), std::optional<QByteArray>("only authored"));
    EXPECT_FALSE(source.read(QStringLiteral("assets/../secret.txt")).has_value());
    EXPECT_FALSE(source.exists(QStringLiteral("assets/missing.json")));
    // read and exists report a missing asset through their result; the load calls throw instead.
    EXPECT_THROW(source.loadStringSync(QStringLiteral("assets/missing.json")), StateError);
    EXPECT_EQ(TestSupport::runTask(source.loadString(QStringLiteral("assets/b.json"))), QStringLiteral("only authored"));
}

TEST(FileAssetSource, AnInstalledCopyReadsItsShareFolderAndNoBuildFolder)
{
    const QString genesis = QStringLiteral("assets/bible/translations/kjv/books/genesis.json");
    const QString web = QStringLiteral("assets/bible/translations/web/index.json");
    FileAssetSource build({TestSupport::generatedAssetRoot()});
    // Genesis is copied from the generated assets, and the WEB has to be there too, or its absence
    // from the installed copy would prove nothing.
    if (!build.exists(genesis) || !build.exists(web)) {
        GTEST_SKIP() << "the KJV and WEB were not generated";
    }
    // <prefix>/bin beside <prefix>/share/vellumar holding the KJV's Genesis only.
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir().mkpath(prefix.filePath(QStringLiteral("bin"))));
    const QString share = prefix.filePath(QStringLiteral("share/vellumar"));
    // QFile::copy does not create folders, so the target folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(share + QLatin1Char('/') + genesis).absolutePath()));
    ASSERT_TRUE(QFile::copy(TestSupport::generatedAssetRoot() + QLatin1Char('/') + genesis, share + QLatin1Char('/') + genesis));

    const QString nowhere = prefix.filePath(QStringLiteral("moved-away"));
    // The first round names build folders that do not exist, the second the real ones. Both must
    // give the share folder alone, so a build still on the machine changes nothing.
    for (const QStringList &buildRoots : {QStringList{nowhere + QStringLiteral("/generated-assets"), nowhere + QStringLiteral("/source")},
             QStringList{TestSupport::generatedAssetRoot(), TestSupport::sourceRoot()}}) {
        const QStringList roots = FileAssetSource::rootsFor(QString(), prefix.filePath(QStringLiteral("bin")), buildRoots);
        // The expected path is cleaned, so a root that still held a step such as bin/../share
        // would not match.
        EXPECT_EQ(roots, QStringList{QDir::cleanPath(share)});
        const FileAssetSource installed(roots);
        const Json book = parseJsonObject(installed.loadBytesSync(genesis));
        EXPECT_EQ(book["chapters"][0]["verses"][0]["text"], "In the beginning God created the heaven and the earth.");
        // What only the build holds stays out of reach.
        EXPECT_FALSE(installed.exists(web));
    }

    // Not installed: the build's folders, after a root given by the environment.
    EXPECT_EQ(FileAssetSource::rootsFor(QStringLiteral("/given"), nowhere + QStringLiteral("/bin"), {QStringLiteral("/build/a")}),
        (QStringList{QStringLiteral("/given"), QStringLiteral("/build/a")}));
}

TEST(FakeAssetSource, CountsReads)
{
    FakeAssetSource source;
    source.add(QStringLiteral("assets/x.json"), "{}");
    source.read(QStringLiteral("assets/x.json"));
    source.read(QStringLiteral("assets/x.json"));
    // A read that finds nothing counts as well: two for x.json and one for y.json make 3.
    source.read(QStringLiteral("assets/y.json"));
    EXPECT_EQ(source.readCount(QStringLiteral("assets/x.json")), 2);
    EXPECT_EQ(source.totalReads(), 3);
}
