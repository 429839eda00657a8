/*
 * Checks the flash value that makes a verse location new each time, and the opacity of the flash
 * over time. verseLandingFlashQuery() and withVerseLandingFlash() draw from one running count, so
 * the tests compare neighbouring values and expect no fixed number.
 */
#include "shared/verse_text/verse_landing_flash.h"

#include "utils/curves.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

int flashValue(const QString &piece)
{
    // Takes what follows the last '=', so flash has to be the last parameter.
    return piece.section(QLatin1Char('='), -1).toInt();
}

} // namespace

TEST(VerseLandingFlashTest, EveryPieceCarriesANewValue)
{
    const QString first = verseLandingFlashQuery();
    const QString second = verseLandingFlashQuery();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^&flash=\\d+$")).match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(flashValue(second), flashValue(first) + 1);
}

TEST(VerseLandingFlashTest, ReaderLocationsWithAVerseGetAFreshFlash)
{
    const struct
    {
        QString location;
        QString prefix;
    } rewritten[] = {
        {"/bible?book=john&chapter=3&verse=16", "/bible?book=john&chapter=3&verse=16&flash="},
        {"/bible?book=john&chapter=3&verse=16&flash=4", "/bible?book=john&chapter=3&verse=16&flash="},
        {"/bible?book=john&flash=2&chapter=3&verse=16&translation=kjv", "/bible?book=john&chapter=3&verse=16&translation=kjv&flash="},
        {"/bible?verse=1&verse=4&book=a%20b", "/bible?verse=1&book=a%20b&flash="},
    };
    for (const auto &c : rewritten) {
        // Asking for a value uses it up, so the location rewritten next gets exactly one more.
        const int expected = flashValue(verseLandingFlashQuery()) + 1;
        EXPECT_EQ(withVerseLandingFlash(c.location), c.prefix + QString::number(expected)) << c.location.toStdString();
    }
    // These have no verse, have a path other than /bible, do not parse or are empty.
    for (const QString unchanged :
        {"/bible?book=john&chapter=3", "/search?q=x", "/bible/notes?verse=3", "/topics?verse=2", "http://[bad", ""}) {
        EXPECT_EQ(withVerseLandingFlash(unchanged), unchanged) << unchanged.toStdString();
    }
}

TEST(VerseLandingFlashTest, OpacityRisesHoldsAndFades)
{
    EXPECT_DOUBLE_EQ(verseLandingFlashOpacity(0), 0);
    EXPECT_DOUBLE_EQ(verseLandingFlashOpacity(100), Curves::easeOut().transform(0.5));
    // Rules out a linear rise, which would give 0.5 here.
    EXPECT_GT(verseLandingFlashOpacity(100), 0.5);
    EXPECT_DOUBLE_EQ(verseLandingFlashOpacity(200), 1);
    EXPECT_DOUBLE_EQ(verseLandingFlashOpacity(1000), 1);
    EXPECT_DOUBLE_EQ(verseLandingFlashOpacity(1300), 1);
    // The fade is linear from 1300 to 2200: (2200 - 1750) / 900 = 0.5.
    EXPECT_DOUBLE_EQ(verseLandingFlashOpacity(1750), 0.5);
    EXPECT_DOUBLE_EQ(verseLandingFlashOpacity(2200), 0);
    EXPECT_DOUBLE_EQ(verseLandingFlashOpacity(5000), 0);
}
