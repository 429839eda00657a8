/*
 * Builds the small pieces the card styles have in common: the eyebrow, the reference line with its
 * source, and the wordmark. Colours go through cardColor, and the words become spans in
 * shareCardTrim, which gives them a font sized for the context's device. The spans are then laid
 * out in text blocks, and where a piece has several parts these are stacked in a column.
 */
#include "features/share_card/presentation/styles/share_card_trim.h"

#include "config/build_config.h"
#include "features/share_card/presentation/share_card_fonts_loader.h"
#include "shared/widgets/reading_font.h"

QString shareCardInterfaceFamily()
{
    return QStringLiteral("Inter");
}

QColor cardColor(Color color, double opacity)
{
    QColor out(color.r, color.g, color.b, color.a);
    // Opacity multiplies the alpha the colour already has: an alpha of 0.5 at opacity 0.5 gives
    // 0.25.
    out.setAlphaF(float(out.alphaF() * opacity));
    return out;
}

CardTextSpan shareCardTrim(const QString &text, QColor color, double size, const QPaintDevice *device, double tracking, int weight)
{
    QFont font;
    font.setFamilies({shareCardInterfaceFamily()});
    font.setWeight(readingFontWeight(weight));
    setCardFontPx(font, size, device);
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    // The span carries the size beside the font because a line's height comes from its largest
    // font size, so both must be given the same number.
    return CardTextSpan{text, font, size, color};
}

CardTextSpan shareCardReading(const QString &text, QColor color, double size, const ShareCardContext &card, std::optional<int> weight)
{
    QFont font = applyReadingFont(card.config.fontId, QFont(), weight);
    setCardFontPx(font, size, card.device);
    return CardTextSpan{text, font, size, color};
}

CardPiecePtr shareCardEyebrow(const ShareCardContext &card, Qt::Alignment alignment, double width)
{
    const QString eyebrow = card.content.eyebrow.trimmed();
    // Tested after trimming, so an eyebrow of blanks alone also gives null, and its gap goes with
    // it.
    if (eyebrow.isEmpty()) {
        return nullptr;
    }
    CardTextStyle style{width, alignment, 1.2};
    auto text = std::make_shared<CardTextBlock>(
        QList<CardTextSpan>{shareCardTrim(eyebrow.toUpper(), cardColor(card.swatch.ink, 0.5), 8, card.device)}, style, card.device);
    return std::make_shared<CardColumn>(std::vector<CardPiecePtr>{text, std::make_shared<CardGap>(10)}, width, alignment);
}

CardPiecePtr shareCardReference(const ShareCardContext &card, double size, Qt::Alignment alignment, double width)
{
    CardTextStyle style{width, alignment, 1.2, 2};
    std::vector<CardPiecePtr> pieces;
    pieces.push_back(std::make_shared<CardTextBlock>(
        QList<CardTextSpan>{shareCardTrim(card.content.referenceLine().toUpper(), cardColor(card.swatch.accent), size, card.device, 2.4)},
        style, card.device));
    if (card.content.lexeme && !card.content.lexeme->source.isEmpty()) {
        CardTextStyle sourceStyle{width, alignment, 1.2, 1};
        pieces.push_back(std::make_shared<CardGap>(5));
        // The source is set 1.5 smaller than the reference, 7.5 under a 9, so `size` has to stay
        // above 1.5.
        pieces.push_back(std::make_shared<CardTextBlock>(QList<CardTextSpan>{shareCardTrim(card.content.lexeme->source.toUpper(),
                                                             cardColor(card.swatch.ink, 0.62), size - 1.5, card.device, 1.8, 500)},
            sourceStyle, card.device));
    }
    return std::make_shared<CardColumn>(std::move(pieces), width, alignment);
}

QString shareCardWordmarkText()
{
    return BuildConfig::webDomain();
}

std::shared_ptr<CardTextBlock> shareCardWordmark(const ShareCardContext &card, double size, Qt::Alignment alignment, double width)
{
    // One line only: an address wider than `width` ends in an ellipsis instead of wrapping.
    CardTextStyle style{width, alignment, 1.2, 1};
    return std::make_shared<CardTextBlock>(
        QList<CardTextSpan>{shareCardTrim(shareCardWordmarkText(), cardColor(card.swatch.wordmark()), size, card.device, 2.2, 500)}, style,
        card.device);
}
