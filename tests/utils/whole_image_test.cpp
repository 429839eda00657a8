/*
 * Runs small hand-made files, whole, cut short, padded or of another kind, through
 * isWholeImageFile() and compares each answer with the one in the table.
 */
#include "utils/whole_image.h"

#include <gtest/gtest.h>

TEST(WholeImageTest, OnlyAWholePictureFileCounts)
{
    // The explicit sizes matter: built from the bare literal, a QByteArray would end at the first
    // zero byte.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8)
        + QByteArray("\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde", 25)
        + QByteArray("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);
    const QByteArray jpeg = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(20, 'j') + QByteArray("\xff\xd9", 2);
    // The webp rows differ in the RIFF length, which counts the bytes after the first eight: 16 -
    // 8 = 8 fits, 9 does not.
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"png", png, true},
        {"png cut short", png.left(png.size() - 5), false},
        {"jpeg", jpeg, true},
        {"jpeg padded", jpeg + QByteArray(3, '\0'), true},
        {"jpeg cut short", jpeg.left(jpeg.size() - 1), false},
        {"gif", QByteArray("GIF89a") + QByteArray(10, 'g') + ";", true},
        {"webp", QByteArray("RIFF\x08\x00\x00\x00WEBPVP8 ", 16), true},
        {"webp with the wrong length", QByteArray("RIFF\x09\x00\x00\x00WEBPVP8 ", 16), false},
        {"an error page", "<html>Not found</html>", false},
        {"nothing", QByteArray(), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isWholeImageFile(c.bytes), c.whole) << c.what;
    }
}
