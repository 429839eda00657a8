/*
 * Compares the restore offer, byte sizes, progress line and closing result with their exact
 * wording, calling static functions that need no setup or order.
 */
#include "features/library/domain/library_restore_texts.h"

#include <gtest/gtest.h>

using Texts = LibraryRestoreTexts;

TEST(LibraryRestoreTextsTest, TheOffer)
{
    EXPECT_EQ(Texts::offer(1, 1536), QStringLiteral("You previously downloaded 1 item (~2 KB) on another device. Re-download it now?"));
    // Zero bytes drops the size in brackets, and a count other than 1 turns "it" into "them".
    EXPECT_EQ(Texts::offer(3, 0), QStringLiteral("You previously downloaded 3 items on another device. Re-download them now?"));
    EXPECT_EQ(
        Texts::offer(3, 13002342), QStringLiteral("You previously downloaded 3 items (~12 MB) on another device. Re-download them now?"));
}

TEST(LibraryRestoreTextsTest, SizesStopAtMegabytes)
{
    // Halves round up: 2560 / 1024 is 2.5 and reads 3 KB. Megabytes show one decimal at 5.0 but
    // none from 10 on, and 5120 MB shows that no gigabyte step follows.
    const struct
    {
        qint64 bytes;
        const char *text;
    } cases[] = {
        {1023, "1023 B"},
        {1024, "1 KB"},
        {1536, "2 KB"},
        {2560, "3 KB"},
        {5242880, "5.0 MB"},
        {10485760, "10 MB"},
        {15728640, "15 MB"},
        {5368709120, "5120 MB"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Texts::_formatBytes(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
    }
}

TEST(LibraryRestoreTextsTest, ProgressAndOutcome)
{
    EXPECT_EQ(Texts::progress(1, 3, 0.4), QStringLiteral("Restoring 2 of 3\u2026 40%"));
    // One finished item plus 0.4 of the second makes 1.4 of 3, while the text shows the second
    // item's own 40%.
    EXPECT_DOUBLE_EQ(*Texts::progressValue(1, 3, 0.4), 1.4 / 3);
    EXPECT_EQ(Texts::progress(0, 3, 0), QStringLiteral("Restoring 1 of 3\u2026 0%"));
    EXPECT_EQ(Texts::progress(3, 3, 0), QStringLiteral("Finishing up\u2026"));
    EXPECT_DOUBLE_EQ(*Texts::progressValue(3, 3, 0), 1.0);
    // A total of zero gives no fraction at all, which avoids dividing by zero.
    EXPECT_EQ(Texts::progressValue(0, 0, 0), std::nullopt);
    EXPECT_EQ(Texts::done(0, 3), QStringLiteral("Restored 0, 3 couldn't be downloaded. Try those again from the Library."));
    EXPECT_EQ(Texts::done(2, 0), QStringLiteral("Restored 2 items."));
    EXPECT_EQ(Texts::done(1, 0), QStringLiteral("Restored 1 item."));
}
