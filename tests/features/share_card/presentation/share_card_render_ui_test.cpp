/*
 * Renders whole share cards from real verse text and a sample word entry, then judges the
 * resulting images rather than the drawing calls. Small builders supply the content, which goes
 * through the PNG export, the image renderer or the live card widget. A rough count of pixels
 * unlike the background shows that something was drawn, and a pixel comparison ties the preview to
 * the export. Many of the images are also handed to the test support's grab function under a name
 * for each card.
 */
#include "features/share_card/presentation/share_card_fonts_loader.h"
#include "features/share_card/presentation/share_card_preview.h"
#include "services/assets/asset_source.h"
#include "ui_test_support.h"
#include "utils/json.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// John 3:16-18 of the built-in KJV.
QStringList kjvJohn3(int first, int last)
{
    const std::optional<QByteArray> bytes = AssetSource::instance().read(QStringLiteral("assets/bible/translations/kjv/books/john.json"));
    // A missing asset gives an empty list instead of a failure here, so callers have to notice the
    // absent text themselves.
    if (!bytes) {
        return {};
    }
    const Json book = parseJson(*bytes);
    QStringList verses;
    // The chapters are an array counted from 0, so index 2 is chapter 3. The verses are picked by
    // their stored number, not their position, and both ends of the range are included.
    for (const Json &verse : book.at("chapters").at(2).at("verses")) {
        const int number = verse.at("number").get<int>();
        if (number >= first && number <= last) {
            verses << QString::fromStdString(verse.at("text").get<std::string>());
        }
    }
    return verses;
}

ShareCardContent verseCard()
{
    ShareCardContent content;
    // value(0) returns an empty string for an empty list, where indexing would be out of range.
    content.text = kjvJohn3(16, 16).value(0);
    content.reference = QStringLiteral("John 3:16");
    content.translation = QStringLiteral("KJV");
    return content;
}

ShareCardContent wordCard()
{
    ShareCardContent content;
    content.text = QStringLiteral("λόγος");
    content.reference = QStringLiteral("John 1:1");
    // Filling in the lexeme is what sets this content apart from a verse card; the translation
    // stays empty.
    content.lexeme = ShareCardLexeme{QStringLiteral("λόγος"), QStringLiteral("G3056"), QStringLiteral("Strong's"), QStringLiteral("logos"),
        QStringLiteral("something said (including the thought); a word, saying, account or reason"), QStringLiteral("Word")};
    return content;
}

// How many pixels differ from the card's background: the text and decoration drawn.
int inkedPixels(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The reference colour is a single pixel near the top edge in the middle column. The count has
    // a meaning only while no style draws text or ornament there.
    const QRgb background = argb.pixel(argb.width() / 2, 2);
    int count = 0;
    // Stepping by 3 both ways samples one pixel in nine: a 1080 square gives 360 × 360 = 129,600
    // samples, so the tests' limit of 2000 is about 1.5 % of them.
    for (int y = 0; y < argb.height(); y += 3) {
        for (int x = 0; x < argb.width(); x += 3) {
            const QRgb p = argb.pixel(x, y);
            // The three channel differences are added up, so 20 + 20 + 20 = 60 is still background
            // and 61 is ink. This keeps faint texture and soft gradients out of the count.
            if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) + std::abs(qBlue(p) - qBlue(background))
                > 60) {
                ++count;
            }
        }
    }
    return count;
}

TEST(ShareCardRenderTest, AllFourCardFontsLoad)
{
    // The fonts have to be loaded before the lookups. Qt quietly substitutes another font for an
    // unknown family, so a card would still render, in the wrong typeface.
    EXPECT_TRUE(ensureShareCardFonts());
    for (const char *family : {"EB Garamond", "Inter", "Lora", "UnifrakturMaguntia"}) {
        EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromLatin1(family))) << family;
    }
}

TEST(ShareCardRenderTest, EveryStyleExportsA1080SquarePng)
{
    const ShareCardContent verse = verseCard();
    // Stops the test when the verse could not be read; otherwise cards without their text might
    // still pass on decoration alone.
    ASSERT_TRUE(verse.text.startsWith(QStringLiteral("For God so loved the world")));
    const ShareCardStyle styles[] = {ShareCardStyle::studio, ShareCardStyle::parchment, ShareCardStyle::margin, ShareCardStyle::stained,
        ShareCardStyle::illuminated, ShareCardStyle::minimal};
    for (const ShareCardStyle style : styles) {
        for (const char *swatch : {"vellum", "navy"}) {
            // The last field selects the pattern or ornament. The illuminated style gets 4, the
            // chi-rho, and the other styles get 1.
            const ShareCardConfig config{
                style, QString::fromLatin1(swatch), QStringLiteral("EB Garamond"), style == ShareCardStyle::illuminated ? 4 : 1};
            const QByteArray png = renderShareCardPng(verse, config);
            QBuffer buffer;
            // The data must be set while the buffer is closed; the reader then opens it itself.
            buffer.setData(png);
            QImageReader reader(&buffer, "PNG");
            // Decoding the exported bytes checks the encoding too, since an empty or broken PNG
            // gives a null image.
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << shareCardStyleName(style).toStdString();
            EXPECT_EQ(image.size(), QSize(1080, 1080));
            EXPECT_GT(inkedPixels(image), 2000) << shareCardStyleName(style).toStdString() << " " << swatch;
            TestSupport::saveGrab(image, QStringLiteral("share_card_%1_%2").arg(shareCardStyleName(style), QString::fromLatin1(swatch)));
        }
    }
}

TEST(ShareCardRenderTest, WordCardsRangesAndBlackletter)
{
    // Each entry pairs a name, used for failure messages and the saved image, with the content and
    // its configuration. The two ranges join verses 16 to 18 into one text, which tests the layout
    // with much longer text than a single verse.
    const QList<std::pair<QString, std::pair<ShareCardContent, ShareCardConfig>>> cards = {
        {QStringLiteral("word_studio"), {wordCard(), {ShareCardStyle::studio, QStringLiteral("navy"), QStringLiteral("Lora"), 0}}},
        {QStringLiteral("word_margin"), {wordCard(), {ShareCardStyle::margin, QStringLiteral("sage"), QStringLiteral("EB Garamond"), 0}}},
        {QStringLiteral("range_illuminated"),
            {ShareCardContent{
                 kjvJohn3(16, 18).join(QLatin1Char(' ')), QStringLiteral("John 3:16\u201318"), QStringLiteral("KJV"), {}, {}, {}},
                {ShareCardStyle::illuminated, QStringLiteral("oxblood"), QStringLiteral("EB Garamond"), 1}}},
        {QStringLiteral("range_margin_blackletter"),
            {ShareCardContent{
                 kjvJohn3(16, 18).join(QLatin1Char(' ')), QStringLiteral("John 3:16\u201318"), QStringLiteral("KJV"), {}, {}, {}},
                {ShareCardStyle::margin, QStringLiteral("vellum"), QStringLiteral("UnifrakturMaguntia"), 0}}},
    };
    for (const auto &[name, card] : cards) {
        const QImage image = renderShareCardImage(card.first, card.second);
        EXPECT_GT(inkedPixels(image), 2000) << name.toStdString();
        TestSupport::saveGrab(image, QStringLiteral("share_card_") + name);
    }
}

TEST(ShareCardRenderTest, PreviewAndExportAgree)
{
    const ShareCardContent verse = verseCard();
    const ShareCardConfig config{ShareCardStyle::minimal, QStringLiteral("bone"), QStringLiteral("Lora"), 1};
    ShareCard card(verse, config, newShareCardCaptureKey());
    card.resize(360, 360);
    // 360 units at a scale of 3 give 1080 pixels, the size of the export.
    const QImage preview = TestSupport::renderWidget(&card, 3);
    const QImage exported = renderShareCardImage(verse, config);
    // This must stop the test on a mismatch, because the loops below read both images with the
    // first one's coordinates.
    ASSERT_EQ(preview.size(), exported.size());
    const QImage a = preview.convertToFormat(QImage::Format_ARGB32);
    const QImage b = exported.convertToFormat(QImage::Format_ARGB32);
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            total += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
        }
    }
    // The mean grey difference must stay below one level of 255. Small differences at glyph edges
    // are tolerated, but a shifted line or another font size would raise the mean.
    EXPECT_LT(total / (a.width() * a.height()), 1.0);
}

} // namespace
