// The sizes and counts the letters' downloads list shows.

#include "features/letters/domain/letter_download_texts.h"

#include <gtest/gtest.h>

TEST(LetterDownloadTexts, SizesReadInKilobytesBelowATenthOfAMegabyteThenInMegabytes)
{
    // A tenth of a megabyte is 104857.6 bytes, so 104857 still reads in kilobytes and 104858 is
    // the first in megabytes. From 10485760 bytes, exactly 10 MB, the decimal is dropped; one byte
    // less still shows "10.0 MB". Negative sizes read as zero.
    const QList<std::pair<qint64, const char *>> cases = {
        {-5, "0 KB"},
        {0, "0 KB"},
        {500, "0 KB"},
        {512, "1 KB"}, // a half rounds away from zero
        {100000, "98 KB"},
        {104857, "102 KB"},
        {104858, "0.1 MB"},
        {5000000, "4.8 MB"},
        {10485759, "10.0 MB"},
        {10485760, "10 MB"},
        {157286400, "150 MB"},
    };
    for (const auto &[bytes, text] : cases) {
        EXPECT_EQ(LetterDownloadTexts::_fmtBytes(bytes), QString::fromUtf8(text)) << bytes;
    }
    EXPECT_EQ(LetterDownloadTexts::letterCountText(1), QStringLiteral("1 letter"));
    EXPECT_EQ(LetterDownloadTexts::letterCountText(2), QStringLiteral("2 letters"));
    EXPECT_EQ(LetterDownloadTexts::letterCountText(0), QStringLiteral("0 letters"));
}
