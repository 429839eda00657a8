/*
 * Paints a left-aligned card: an accent square and the translation on the top row, the reference
 * above the wordmark at the bottom, and the text between. The top and bottom rows are measured
 * before the body, which is fitted into the space they leave.
 */
#include "features/share_card/presentation/styles/share_card_lexeme.h"
#include "features/share_card/presentation/styles/share_card_styles.h"

#include <QPainter>

#include <algorithm>

void paintShareCardStudio(QPainter &painter, const ShareCardContext &card)
{
    constexpr double pad = 28;
    constexpr double width = kShareCardSide - 2 * pad;
    const Qt::Alignment left = Qt::AlignLeft;

    painter.fillRect(QRectF(pad, pad + 3, 5, 5), cardColor(card.swatch.accent));
    // The square ends 3 + 5 = 8 below the padding, so this is the row's least height, also without
    // a translation; a taller translation raises it and moves the text down.
    double topRow = 8;
    if (!card.content.translation.isEmpty()) {
        const CardTextBlock translation(
            {shareCardTrim(card.content.translation.toUpper(), cardColor(card.swatch.ink, 0.4), 9, card.device)},
            {width, Qt::AlignRight, 1.2, 1}, card.device);
        translation.paint(painter, QPointF(pad, pad));
        topRow = std::max(topRow, translation.size().height());
    }

    const auto wordmark = shareCardWordmark(card, 8, left, width);
    const CardPiecePtr reference = shareCardReference(card, 10, left, width);
    const double wordmarkTop = kShareCardSide - pad - wordmark->size().height();
    // Stacked from the bottom edge upwards, so a reference that wraps grows into the text's space.
    const double referenceTop = wordmarkTop - 7 - reference->size().height();
    reference->paint(painter, QPointF(pad, referenceTop));
    wordmark->paint(painter, QPointF(pad, wordmarkTop));

    const QRectF middle(pad, pad + topRow, width, referenceTop - 20 - (pad + topRow));
    const CardPiecePtr eyebrow = shareCardEyebrow(card, left, width);
    const double eyebrowHeight = eyebrow ? eyebrow->size().height() : 0;
    const CardPiecePtr body = fitBody(
        shareCardBody(card, width, left, 26, 0, 1.42), QSizeF(width, middle.height() - eyebrowHeight), shareCardBodyAnchor(card, left));
    paintCentredGroup(painter, middle, {eyebrow, body}, left);
}
