// The lexicon hero pictures: John 1:1 and Genesis 1:1 read from tagged books (a small
// fixture, and the generated books when present), both pictures decoding at their sizes,
// and a second drawing giving the same bytes.

#include "lexicon_hero_images.h"

#include "test_support.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

// The verse text is built from the first field of each word row, joined with spaces. The row
// "λόγος\," loses its backslash and comma, and "בְּ/רֵאשִׁ֖ית" loses the slash between its parts,
// so neither mark may reach the picture.
TEST(LexiconHeroImages, TheOpeningVersesComeFromTheTaggedBooksAsShown)
{
    const QList<LexemeIndexBuilder::TaggedBook> books{
        {QStringLiteral("TAGNT"), QStringLiteral("john"),
            QByteArray(R"({"1":{"1":[["Ἐν","G1722","PREP","in","en",511],["λόγος\\,","G3056","N-NSM","word","lógos",511]]}})")},
        {QStringLiteral("TAHOT"), QStringLiteral("genesis"),
            QByteArray(R"({"1":{"1":[["בְּ/רֵאשִׁ֖ית","H7225","","in/ beginning","",511],["אֱלֹהִ֑ים","H0430","","God","",511]]}})")},
    };
    const std::optional<LexiconHeroImages::Verses> verses = LexiconHeroImages::openingVerses(books);
    ASSERT_TRUE(verses);
    EXPECT_EQ(verses->greek, "Ἐν λόγος") << "the display forms, punctuation cut";
    EXPECT_EQ(verses->hebrew, QString::fromUtf8("בְּרֵאשִׁ֖ית אֱלֹהִ֑ים"));
    // Cutting the list to John alone must give no value at all, not a pair with an empty Hebrew
    // half.
    EXPECT_FALSE(LexiconHeroImages::openingVerses(books.mid(0, 1))) << "without Genesis";
    // A book without the asked chapter gives an empty string.
    EXPECT_EQ(LexiconHeroImages::verseText("{}", 1, 1), "");
}

TEST(LexiconHeroImages, BothPicturesDecodeAtTheirSizesAndDrawTheSameBytesAgain)
{
    ASSERT_TRUE(LexiconHeroImages::fontsReady()) << "Cardo and Noto Serif Hebrew come with the setup";
    const LexiconHeroImages::Verses verses{QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος"), QString::fromUtf8("בְּרֵאשִׁית בָּרָא אֱלֹהִים")};
    for (const QSize size : {LexiconHeroImages::kDesktop, LexiconHeroImages::kMobile}) {
        const QByteArray first = LexiconHeroImages::render(verses, size);
        const QImage image = QImage::fromData(first, "JPEG");
        EXPECT_EQ(image.size(), size);
        // JPEG bytes are compared, not pixels, so the encoder's output has to repeat as well as
        // the drawing.
        EXPECT_EQ(LexiconHeroImages::render(verses, size), first) << size.width();
    }
    // The generated pictures, when this build made them.
    for (const auto &[path, size] : {std::pair{LexiconHeroImages::kDesktopPath, LexiconHeroImages::kDesktop},
             std::pair{LexiconHeroImages::kMobilePath, LexiconHeroImages::kMobile}}) {
        QFile file(TestSupport::generatedAssetRoot() + QLatin1Char('/') + path);
        // A picture that can't be opened is passed over, so the test also succeeds in a build that
        // made none. One that opens but does not decode has a null image's size, 0 by 0, and
        // fails.
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(QImage::fromData(file.readAll(), "JPEG").size(), size) << path.toStdString();
        }
    }
}
