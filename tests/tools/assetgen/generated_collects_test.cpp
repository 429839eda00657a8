// The devotional's collect book the confessions step generates from the 1662 collects: a
// collect for every church-year day but the one the source lacks, "Stir up" on the Sunday
// next before Advent, and a second run that writes the same bytes.

#include "features/devotional/data/collect_library.h"
#include "features/devotional/domain/church_year.h"

#include "test_support.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The root is a parameter so that one function serves both the build's folder and the second run's
// temporary one.
QString generatedCollectsPath(const QString &root)
{
    return root + QLatin1Char('/') + CollectLibrary::kTraditionalAsset;
}

// Throws when the file cannot be opened, which GoogleTest reports as a failure. Returning empty
// bytes instead would let two absent files compare as equal.
QByteArray readGeneratedCollects(const QString &root)
{
    QFile file(generatedCollectsPath(root));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing " + generatedCollectsPath(root).toStdString());
    }
    return file.readAll();
}

// A macro, so that the skip leaves the test itself.
#define REQUIRE_COLLECTS()                                                                                                                 \
    if (!QFile::exists(generatedCollectsPath(TestSupport::generatedAssetRoot()))) {                                                        \
        GTEST_SKIP() << "the collects were not generated (no asset generator or no shared data)";                                          \
    }

} // namespace

TEST(GeneratedCollects, EveryChurchYearDayHasACollectButTheTwelfthAfterTrinity)
{
    REQUIRE_COLLECTS();
    const CollectBook book = parseCollectBook(readGeneratedCollects(TestSupport::generatedAssetRoot()), std::nullopt);
    EXPECT_EQ(book.collects.size(), 85);
    EXPECT_EQ(book.work, QStringLiteral("The Book of Common Prayer (1662)"));
    EXPECT_EQ(book.label, QString());
    // value() gives a default collect for an id that is not there, so an absent entry fails the
    // comparison instead of crashing.
    EXPECT_TRUE(book.collects.value(QStringLiteral("trinity-25")).text.startsWith(QLatin1String("Stir up, we beseech thee, O Lord")));
    for (const char *id : {"christmas", "easter", "ascension", "trinity", "circumcision", "advent-1", "epiphany-6"}) {
        EXPECT_TRUE(book.collects.contains(QLatin1String(id))) << id;
    }
    // The wording alone: no rubric, epistle or gospel line.
    EXPECT_FALSE(book.collects.value(QStringLiteral("advent-1")).text.contains(QLatin1String("The Epistle")));
    EXPECT_FALSE(book.collects.value(QStringLiteral("advent-1")).text.contains(QLatin1String("Christmas Eve")));

    QSet<QString> missing;
    // Goes through every day from 1 January 2000 to 31 December 2050, 18,628 in all. Easter moves
    // from year to year, and so does the number of Sundays after Epiphany and after Trinity, so a
    // single year would not reach every id.
    for (QDate day(2000, 1, 1); day.year() <= 2050; day = day.addDays(1)) {
        if (!book.forDay(day)) {
            // The set keeps ids and not dates, so a Sunday without a collect shows up once however
            // many years it falls in.
            missing.insert(collectIdForDay(day));
        }
    }
    // Exact equality: a second gap fails, and so does a source that has gained this collect, which
    // is the sign to update the test.
    EXPECT_EQ(missing, QSet<QString>{QStringLiteral("trinity-12")});
}

TEST(GeneratedCollects, ASecondRunWritesTheSameBytes)
{
    REQUIRE_COLLECTS();
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    QTemporaryDir out;
    QProcess generator;
    // The collects come from the confessions command, with the same shared data the build uses.
    generator.start(TestSupport::assetgenBinary(),
        {QStringLiteral("confessions"), QStringLiteral("--out"), out.path(), QStringLiteral("--data"), TestSupport::sharedDataDir()});
    // Waits at most two minutes, and is false as well when the program did not start.
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();
    EXPECT_TRUE(readGeneratedCollects(out.path()) == readGeneratedCollects(TestSupport::generatedAssetRoot()));
    // The generator writes the traditional wording only, so the modern asset must not appear
    // beside it.
    EXPECT_FALSE(QFile::exists(out.path() + QLatin1Char('/') + CollectLibrary::kModernAsset));
#endif
}
