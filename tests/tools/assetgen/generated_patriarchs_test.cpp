// The patriarchs' lives the build computes from the KJV: what the app's index reads from
// the file, and a second run that writes the same bytes.

#include "features/chronology/application/patriarch_index.h"
#include "services/assets/asset_source.h"

#include "test_support.h"
#include "utils/task.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks the generated file of lives through PatriarchIndex, then runs the generator again into a
// temporary folder and compares the two files byte for byte. The index has to finish loading
// before its figures and years are read. The expected years are written out by hand, so a change
// in how the build adds up the lives shows as a wrong birth or death.
const char *const kPatriarchAsset = "assets/chronology/patriarchs.json";

QByteArray patriarchFileIn(const QString &root)
{
    QFile file(root + QLatin1Char('/') + QString::fromUtf8(kPatriarchAsset));
    // A file that can't be opened reads as empty. Two missing files would therefore compare equal,
    // which is why the second test first checks that the built file has content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(GeneratedPatriarchs, TheLivesOfGenesisFiveAndElevenAsTheKjvGivesThem)
{
    REQUIRE_OPEN_DATA_ASSET(kPatriarchAsset);
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    PatriarchIndex index(&assets);
    QCoro::waitFor(index.ensureLoaded());
    ASSERT_TRUE(index.loaded());
    const QList<Patriarch> figures = index.figures();
    EXPECT_EQ(figures.size(), 20);
    EXPECT_EQ(index.last(), 2187); // Eber: 1723 + 34 + 430
    EXPECT_EQ(index.mark(), 1656);
    EXPECT_FALSE(index.source().isEmpty());

    struct Expected
    {
        const char *name;
        int born;
        int died;
        const char *lane;
    };
    // A death is the birth plus the years lived: Seth 130 + 912 = 1042, Noah 1056 + 950 = 2006.
    // Adam starts at 1 and not 0, so his 930 years end at 930.
    const QList<Expected> expected = {{"Adam", 1, 930, "genesis5"}, {"Seth", 130, 1042, "genesis5"}, {"Methuselah", 687, 1656, "genesis5"},
        {"Noah", 1056, 2006, "genesis5"}, {"Shem", 1558, 2158, "genesis11"}, {"Eber", 1723, 2187, "genesis11"},
        {"Terah", 1878, 2083, "genesis11"}, {"Abram", 1948, 2123, "genesis11"}};
    for (const Expected &e : expected) {
        const auto found
            = std::find_if(figures.begin(), figures.end(), [&](const Patriarch &p) { return p.name == QString::fromUtf8(e.name); });
        ASSERT_NE(found, figures.end()) << e.name;
        EXPECT_EQ(found->born, e.born) << e.name;
        EXPECT_EQ(found->died, e.died) << e.name;
        EXPECT_EQ(found->lane, QString::fromUtf8(e.lane)) << e.name;
        // Abram is the one listed figure with a second pair of years: 1948 + 175 = 2123 at the
        // early end and 2008 + 175 = 2183 at the late one.
        if (found->name == QLatin1String("Abram")) {
            EXPECT_EQ(found->bornTo, 2008);
            EXPECT_EQ(found->diedTo, 2183);
            EXPECT_EQ(found->lived, 175);
        } else {
            EXPECT_FALSE(found->hasHollowEnd()) << e.name;
        }
    }
    EXPECT_EQ(std::count_if(figures.begin(), figures.end(), [](const Patriarch &p) { return p.lane == QLatin1String("genesis5"); }), 10);
}

TEST(GeneratedPatriarchs, ASecondRunWritesTheSameBytes)
{
    REQUIRE_OPEN_DATA_ASSET(kPatriarchAsset);
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    QTemporaryDir out;
    QProcess generator;
    // The temporary folder starts empty, so the run is asked for the KJV as well as the lives
    // computed from it.
    generator.start(TestSupport::assetgenBinary(),
        {QStringLiteral("generate"), QStringLiteral("--out"), out.path(), QStringLiteral("--only"), QStringLiteral("kjv,patriarchs")});
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();
    const QByteArray first = patriarchFileIn(TestSupport::generatedAssetRoot());
    EXPECT_FALSE(first.isEmpty());
    // Compared inside EXPECT_TRUE so that a failure doesn't print both files in full.
    EXPECT_TRUE(first == patriarchFileIn(out.path()));
#endif
}

} // namespace
