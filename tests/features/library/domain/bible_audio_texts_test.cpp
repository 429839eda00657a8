/*
 * Checks the wording around downloading a whole Bible audio edition: its size, the question before
 * the run and the message after it. A size that is unknown, zero or negative gives no text, and
 * the question then leaves the size out. The functions are called directly with plain values, so
 * the tests share no state and can run in any order.
 */
#include "features/library/domain/bible_audio_texts.h"

#include <gtest/gtest.h>

using namespace BibleAudioTexts;

TEST(BibleAudioTextsTest, EditionSizeInDecimalUnits)
{
    // The unit is chosen before rounding: 999999999 is below one billion, so it stays in MB and
    // rounds to 1000 MB. 500000 is 0.5 MB and rounds up to 1.
    const struct
    {
        std::optional<qint64> bytes;
        std::optional<QString> text;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {0, std::nullopt},
        {-1, std::nullopt},
        {1, QStringLiteral("0 MB")},
        {500000, QStringLiteral("1 MB")},
        {999999999, QStringLiteral("1000 MB")},
        {1000000000, QStringLiteral("1.0 GB")},
        {1240000000, QStringLiteral("1.2 GB")},
        {1250000001, QStringLiteral("1.3 GB")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(editionSizeText(c.bytes), c.text) << (c.bytes ? *c.bytes : -99);
    }
}

TEST(BibleAudioTextsTest, TheWholeEditionQuestion)
{
    EXPECT_EQ(downloadAllTitle(QStringLiteral("KJV")), "Download all of KJV?");
    const QString closing = QStringLiteral(" You can stop at any time, and books already downloaded are skipped.");
    EXPECT_EQ(downloadAllMessage(40, 1200000000), QStringLiteral("This downloads 40 books — about 1.2 GB of audio.") + closing);
    // "books" stays plural for one; without a size the sentence has none.
    EXPECT_EQ(downloadAllMessage(1, std::nullopt), QStringLiteral("This downloads 1 books of audio.") + closing);
    EXPECT_EQ(downloadAllMessage(3, 0), QStringLiteral("This downloads 3 books of audio.") + closing);
}

TEST(BibleAudioTextsTest, HowARunEnded)
{
    const std::optional<QString> none;
    const std::optional<QString> failed = QStringLiteral("HTTP 404");
    EXPECT_EQ(runResultMessage(1, true, none), "Stopped after 1 book.");
    // Stopping takes precedence over an error: the HTTP 404 passed here does not appear in the
    // text.
    EXPECT_EQ(runResultMessage(3, true, failed), "Stopped after 3 books.");
    EXPECT_EQ(runResultMessage(0, true, none), "Stopped after 0 books.");
    EXPECT_EQ(runResultMessage(12, false, none), "Downloaded 12 books.");
    EXPECT_EQ(runResultMessage(12, false, failed), "Downloaded 12 books; some audio was unavailable.");
    // A run that installed nothing never reports a download.
    EXPECT_EQ(runResultMessage(0, false, failed), "Download failed: HTTP 404");
    EXPECT_EQ(runResultMessage(0, false, none), "No audio found for these books yet.");
}
