/*
 * Pins down the exact text of file sizes, shortened book names and printed references. Most cases
 * are tables of input and expected output that a loop runs through, with the input added to the
 * failure message. The passage test builds its references through a small helper instead and
 * prints them in the long and the short form.
 */
#include "services/bible/reference_format.h"

#include <gtest/gtest.h>

TEST(ReferenceFormat, ByteSizesStepAtPowersOf1024)
{
    // The unit is chosen from the raw byte count before rounding. One byte below a megabyte is
    // 1048575 / 1024 = 1023.999, which prints as "1024.0 KB" and not as "1.0 MB". Five and a
    // quarter megabytes round up to "5.3 MB".
    const struct
    {
        qint64 bytes;
        const char *expected;
    } cases[] = {
        {0, "0 B"},
        {512, "512 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"},
        {5 * 1048576 + 1048576 / 4, "5.3 MB"},
        {1073741823, "1024.0 MB"},
        {1073741824, "1.0 GB"},
        {5LL * 1073741824, "5.0 GB"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatByteSize(c.bytes), QString::fromUtf8(c.expected)) << c.bytes;
    }
}

TEST(ReferenceFormat, DownloadSizesShowWholeMegabytes)
{
    // Only the megabyte range loses its decimal: 1.5 MB becomes "2 MB", while kilobytes and
    // gigabytes keep one place.
    const struct
    {
        qint64 bytes;
        const char *expected;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1048575, "1024.0 KB"},
        {1048576, "1 MB"},
        {1048576 + 1048576 / 2, "2 MB"},
        {1073741823, "1024 MB"},
        {1073741824, "1.0 GB"},
        {1610612736, "1.5 GB"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatDownloadSize(c.bytes), QString::fromUtf8(c.expected)) << c.bytes;
    }
}

TEST(ReferenceFormat, BookNamesAndLabelsAbbreviate)
{
    // The label is trimmed, then split at its last blank into book and reference, and the book
    // part is looked up. "1 Samuel 17:45" splits into "1 Samuel" and "17:45". A lone "Genesis" has
    // no reference part and stays as it is.
    const struct
    {
        const char *label;
        const char *expected;
    } cases[] = {
        {"1 Samuel 17:45", "1 Sam 17:45"},
        {"Song of Songs 2:1", "Song 2:1"},
        {"Song of Solomon 2:1", "Song of Solomon 2:1"},
        {"  Psalm 23  ", "Ps 23"},
        {"John 3:16", "John 3:16"},
        {"Genesis", "Genesis"},
        {" Genesis ", "Genesis"},
        {"Esther (Greek) 1:1", "Esth (Gr) 1:1"},
        // Only the last blank splits: a label with words after the reference keeps
        // everything before it as the book part, which then has no abbreviation.
        {"Genesis 1:1 KJV", "Genesis 1:1 KJV"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(abbreviateReferenceLabel(QString::fromUtf8(c.label)), QString::fromUtf8(c.expected)) << c.label;
    }
    EXPECT_EQ(abbreviateBookName(QStringLiteral("Revelation")), QStringLiteral("Rev"));
    EXPECT_EQ(abbreviateBookName(QStringLiteral("Jude")), QStringLiteral("Jude"));
    // The lookup is case-sensitive, and a name it does not know comes back unchanged.
    EXPECT_EQ(abbreviateBookName(QStringLiteral("revelation")), QStringLiteral("revelation"));
}

TEST(ReferenceFormat, PassagesPrintInFullAndShort)
{
    // Without a last verse the passage is a single verse, and no dash is printed.
    const auto passage = [](const char *book, int chapter, int first, std::optional<int> last) {
        BiblePassage p;
        p.reference = BibleReference{QString::fromUtf8(book), chapter, first, last};
        return p;
    };
    EXPECT_EQ(formatReference(passage("John", 3, 16, std::nullopt)), QStringLiteral("John 3:16"));
    EXPECT_EQ(formatReference(passage("John", 3, 16, 18)), QStringLiteral("John 3:16-18"));
    EXPECT_EQ(formatReference(passage("Genesis", 1, 1, 3)), QStringLiteral("Genesis 1:1-3"));
    // The short form changes the book name and leaves chapter and range alone.
    EXPECT_EQ(formatReferenceShort(passage("Genesis", 1, 1, 3)), QStringLiteral("Gen 1:1-3"));
    EXPECT_EQ(formatReferenceShort(passage("John", 3, 16, std::nullopt)), QStringLiteral("John 3:16"));
    EXPECT_EQ(formatReferenceShort(passage("Song of Songs", 2, 1, std::nullopt)), QStringLiteral("Song 2:1"));
    EXPECT_EQ(formatReferenceShort(passage("Song of Solomon", 2, 1, std::nullopt)), QStringLiteral("Song of Solomon 2:1"));
}
