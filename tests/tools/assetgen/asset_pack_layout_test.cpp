// The local backend's asset-pack bucket written from generated assets: which pack lists
// which file, the copies beside the lists, and a second run that replaces the first.

#include "asset_pack_layout.h"
#include "asset_writer.h"

#include "utils/json.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A failed ASSERT leaves only this helper, so the calling test records the failure and runs on.
// The file closes when the helper returns, which puts the bytes on disk before the code under test
// looks for them.
void writeFixture(const QString &root, const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(root + "/" + path).path());
    QFile file(root + "/" + path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file reads as empty bytes, just as an empty file does, so the tests compare the result
// with non-empty bytes.
QByteArray readFixture(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(AssetPackLayout, EachPathGoesToTheOnePackThatCoversIt)
{
    // The paths are given out of order to show that each pack's list comes out sorted. The
    // readings file and the kjv index.json belong to no pack and drop out without an error.
    const QList<AssetPackLayout::PackFiles> packs = AssetPackLayout::packFiles({
        "assets/lexicons/lexeme_index.json",
        "assets/lexicons/hebrew-bdb.json",
        "assets/lexicons/finder_index.json",
        "assets/lexicons/greek-primary.json",
        "assets/readings/bsb_text_basis.json",
        "assets/tagged_text/TAGNT_1-john.json",
        "assets/bible/translations/kjv/index.json",
        "assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm",
    });
    QStringList ids;
    for (const auto &pack : packs) {
        ids.append(pack.pack.id);
    }
    // This has to stop the test on a mismatch, because the lines below index packs 0 to 3.
    ASSERT_EQ(ids, QStringList({"tagged-corpus", "lexicon-indexes", "lexicon-definitions", "word-study-sources"}));
    EXPECT_EQ(packs[0].files, QStringList({"assets/tagged_text/TAGNT_1-john.json"}));
    EXPECT_EQ(packs[1].files, QStringList({"assets/lexicons/finder_index.json", "assets/lexicons/lexeme_index.json"}));
    EXPECT_EQ(packs[2].files, QStringList({"assets/lexicons/greek-primary.json", "assets/lexicons/hebrew-bdb.json"}));
    EXPECT_EQ(packs[3].files, QStringList({"assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm"}));
    // Compared as bytes, so the key order and the lack of spaces count too.
    EXPECT_EQ(AssetPackLayout::filesJson({"assets/lexicons/hebrew-bdb.json"}),
        QByteArray(R"({"version":1,"files":["assets/lexicons/hebrew-bdb.json"]})"));
}

TEST(AssetPackLayout, WritesTheListsAndCopiesAndReplacesAnEarlierRun)
{
    QTemporaryDir root;
    writeFixture(root.path(), "assets/lexicons/hebrew-bdb.json", R"({"H0001": {"gloss": "father"}})");
    writeFixture(root.path(), "assets/lexicons/lexeme_index.json", "{}");
    writeFixture(root.path(), "assets/readings/bsb_text_basis.json", "{}");
    // Left by an earlier run for a pack that has no files now.
    writeFixture(root.path(), "packs/asset-packs/plates/files.json", "{}");
    AssetWriter writer(root.path());
    QStringList printed;

    const QStringList skipped = AssetPackLayout::generate(writer, [&](const QString &line) { printed.append(line); });

    const QString bucket = root.path() + "/packs/asset-packs/";
    EXPECT_EQ(readFixture(bucket + "lexicon-definitions/files.json"),
        QByteArray(R"({"version":1,"files":["assets/lexicons/hebrew-bdb.json"]})"));
    EXPECT_EQ(readFixture(bucket + "lexicon-definitions/assets/lexicons/hebrew-bdb.json"), QByteArray(R"({"H0001": {"gloss": "father"}})"));
    EXPECT_EQ(readFixture(bucket + "lexicon-indexes/files.json"), QByteArray(R"({"version":1,"files":["assets/lexicons/lexeme_index.json"]})"));
    // The plates folder exists before the run and must be removed by it, while the other two must
    // simply not be created.
    for (const char *absent : {"plates", "tagged-corpus", "word-study-sources"}) {
        EXPECT_FALSE(QFileInfo::exists(bucket + absent)) << absent;
    }
    // The readings file is on disk but in no pack, so no copy of it may land beside a list.
    EXPECT_FALSE(QFileInfo::exists(bucket + "lexicon-indexes/assets/readings"));
    // Five packs in all: the three checked as absent above are skipped, and the two with files
    // account for the two printed lines.
    EXPECT_EQ(skipped.size(), 3);
    EXPECT_TRUE(skipped.contains("asset pack plates: no generated files, not published"));
    EXPECT_EQ(printed.size(), 2);
}
