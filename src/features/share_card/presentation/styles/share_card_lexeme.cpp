/*
 * Lays out the main piece of a card and picks the point it shrinks about, without painting
 * anything. shareCardBody gives a card with a lexeme the stacked column of shareCardLexemeBlock,
 * and other cards one text block sized by content length. shareCardBodyAnchor tests the same
 * lexeme, so the two must keep agreeing.
 */
#include "features/share_card/presentation/styles/share_card_lexeme.h"

#include "features/share_card/application/share_card_type_scale.h"
#include "features/share_card/presentation/share_card_fonts_loader.h"
#include "shared/widgets/reading_font.h"

std::shared_ptr<CardColumn> shareCardLexemeBlock(
    const ShareCardContext &card, const ShareCardLexeme &lexeme, double width, double lemmaBase)
{
    const Qt::Alignment centre = Qt::AlignHCenter;
    std::vector<CardPiecePtr> pieces;
    const double lemmaSize = shareCardLemmaSize(lexeme.lemma, lemmaBase);

    QFont lemmaFont;
    lemmaFont.setFamilies({shareCardInterfaceFamily()});
    lemmaFont.setWeight(QFont::DemiBold);
    setCardFontPx(lemmaFont, lemmaSize, card.device);
    // The 0 sets no line limit, so a long lemma wraps instead of being cut.
    CardTextStyle lemmaStyle{width, centre, 1.35, 0, lexeme.isHebrew() ? Qt::RightToLeft : Qt::LeftToRight};
    pieces.push_back(std::make_shared<CardTextBlock>(
        QList<CardTextSpan>{CardTextSpan{lexeme.lemma, lemmaFont, lemmaSize, cardColor(card.swatch.ink)}}, lemmaStyle, card.device));

    // The gap is added together with its text, so an empty transliteration leaves no hole. The
    // size follows the lemma: 40 gives 16.8.
    if (!lexeme.transliteration.isEmpty()) {
        CardTextSpan span = shareCardReading(lexeme.transliteration, cardColor(card.swatch.accent), lemmaSize * 0.42, card, std::nullopt);
        span.font.setItalic(true);
        pieces.push_back(std::make_shared<CardGap>(10));
        pieces.push_back(std::make_shared<CardTextBlock>(QList<CardTextSpan>{span}, CardTextStyle{width, centre, 1.25}, card.device));
    }

    const QString gloss = lexeme.gloss();
    if (!gloss.isEmpty()) {
        pieces.push_back(std::make_shared<CardGap>(18));
        pieces.push_back(std::make_shared<CardRule>(QSizeF(34, 1), cardColor(card.swatch.accent, 0.45)));
        pieces.push_back(std::make_shared<CardGap>(18));
        const CardTextSpan span
            = shareCardReading(gloss, cardColor(card.swatch.ink, 0.88), shareCardGlossSize(int(gloss.size())), card, 400);
        // At most four lines: CardTextBlock ends a longer gloss with an ellipsis, which it does
        // only for a single span.
        pieces.push_back(std::make_shared<CardTextBlock>(QList<CardTextSpan>{span}, CardTextStyle{width, centre, 1.42, 4}, card.device));
        // The quoted word hangs on the gloss: without one it is left out, even when lexeme.word
        // has text.
        const QString word = lexeme.word.trimmed();
        if (!word.isEmpty()) {
            pieces.push_back(std::make_shared<CardGap>(14));
            const CardTextSpan quoted
                = shareCardReading(QLatin1Char('"') + word + QLatin1Char('"'), cardColor(card.swatch.ink, 0.55), 13, card, std::nullopt);
            pieces.push_back(std::make_shared<CardTextBlock>(QList<CardTextSpan>{quoted}, CardTextStyle{width, centre, 1.3}, card.device));
        }
    }
    return std::make_shared<CardColumn>(std::move(pieces), width, centre);
}

CardPiecePtr shareCardBody(
    const ShareCardContext &card, double width, Qt::Alignment alignment, double baseSize, double minSize, double lineHeight)
{
    if (card.content.lexeme) {
        // The word block centres itself, so alignment, minSize and lineHeight have no effect here.
        // A baseSize of 20 gives a lemma base of 36.
        return shareCardLexemeBlock(card, *card.content.lexeme, width, baseSize * 1.8);
    }
    const double size = shareCardBodySize(card.content.length(), baseSize, minSize);
    const CardTextSpan span = shareCardReading(card.content.text.trimmed(), cardColor(card.swatch.ink), size, card, 400);
    const CardTextStyle style{width, alignment, shareCardBodyLineHeight(lineHeight, card.config.fontId)};
    return std::make_shared<CardTextBlock>(QList<CardTextSpan>{span}, style, card.device);
}

QPointF shareCardBodyAnchor(const ShareCardContext &card, Qt::Alignment alignment)
{
    // A word block is centred even in a left-aligned style, so it has to shrink about its middle
    // or it would drift left.
    if (card.content.lexeme || (alignment & Qt::AlignHCenter)) {
        return {0.5, 0.5};
    }
    return {0, 0};
}
