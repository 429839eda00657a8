/*
 * Checks the size arithmetic and the wording of a download-all button, from summing item sizes to
 * the question asked before a large download. An unknown total stays distinct from zero
 * throughout, because it changes both the label and the decision to ask.
 */
#include "features/library/domain/library_download_all_texts.h"

#include <gtest/gtest.h>

using namespace LibraryDownloadAllTexts;

TEST(LibraryDownloadAllTextsTest, SumsTheKnownSizes)
{
    EXPECT_EQ(sumBytes({}), std::nullopt);
    EXPECT_EQ(sumBytes({std::nullopt, std::nullopt}), std::nullopt);
    // Unknown sizes are skipped, so the sum is a lower bound. Null comes back only when no size is
    // known; a known 0 still gives 0.
    EXPECT_EQ(sumBytes({3, std::nullopt}), 3);
    EXPECT_EQ(sumBytes({0}), 0);
}

TEST(LibraryDownloadAllTextsTest, WritesSizesIn1024Units)
{
    // The unit is picked before rounding: 1048575 is one byte short of 1 MB, so it reads 1024 KB.
    const struct
    {
        std::optional<qint64> bytes;
        std::optional<QString> text;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {0, std::nullopt},
        {-5, std::nullopt},
        {1, QStringLiteral("0 KB")},
        {1536, QStringLiteral("2 KB")},
        {1048575, QStringLiteral("1024 KB")},
        {1048576, QStringLiteral("1 MB")},
        {12582912, QStringLiteral("12 MB")},
        {1073741823, QStringLiteral("1024 MB")},
        {1073741824, QStringLiteral("1.0 GB")},
        {1610612736, QStringLiteral("1.5 GB")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatBytes(c.bytes), c.text) << (c.bytes ? *c.bytes : -1);
    }
}

TEST(LibraryDownloadAllTextsTest, LabelsAndQuestion)
{
    EXPECT_EQ(idleLabel(3, std::nullopt), QStringLiteral("Download all (3)"));
    EXPECT_EQ(idleLabel(3, 12582912), QStringLiteral("Download all (3 \u00B7 12 MB)"));
    EXPECT_EQ(downloadingLabel(0, 0), QStringLiteral("Downloading\u2026"));
    EXPECT_EQ(downloadingLabel(1, 4), QStringLiteral("Downloading 1 of 4\u2026"));
    // The limit is 25 * 1048576 = 26214400 bytes and is still allowed without asking; one byte
    // more asks, and so does an unknown size.
    EXPECT_FALSE(asksFirst(26214400));
    EXPECT_TRUE(asksFirst(26214401));
    EXPECT_TRUE(asksFirst(std::nullopt));
    EXPECT_EQ(confirmTitle(QStringLiteral("hymnals")), QStringLiteral("Download all hymnals?"));
    EXPECT_EQ(confirmMessage(3, QStringLiteral("hymnals"), std::nullopt),
        QStringLiteral("This downloads 3 hymnals for offline use. It may take a while on a slow connection."));
    EXPECT_EQ(confirmMessage(3, QStringLiteral("hymnals"), QStringLiteral("40 MB")),
        QStringLiteral("This downloads 3 hymnals \u2014 about 40 MB. Best done on Wi-Fi."));
}
