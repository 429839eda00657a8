/*
 * Paints a sparse card: a short accent rule on top, the reference and wordmark at the bottom, and
 * the text between them. The variant picks a centred layout with the bottom pieces stacked, or a
 * left-aligned one with them side by side. Both branches must set bottomTop, since the text's
 * space is measured from it.
 */
#include "features/share_card/presentation/styles/share_card_lexeme.h"
#include "features/share_card/presentation/styles/share_card_styles.h"

#include <QPainter>

#include <algorithm>

void paintShareCardMinimal(QPainter &painter, const ShareCardContext &card)
{
    constexpr double pad = 40;
    constexpr double width = kShareCardSide - 2 * pad;
    const bool centred = card.config.safeVariant() == 1;
    const Qt::Alignment alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;

    // The rule is 26 wide, so centring it puts its left edge at (360 - 26) / 2 = 167.
    painter.fillRect(QRectF(centred ? (kShareCardSide - 26) / 2 : pad, pad, 26, 1), cardColor(card.swatch.accent, 0.7));
    const double top = pad + 1;

    double bottomTop = 0;
    if (centred) {
        const auto wordmark = shareCardWordmark(card, 7.5, alignment, width);
        const CardPiecePtr reference = shareCardReference(card, 8.5, alignment, width);
        const double wordmarkTop = kShareCardSide - pad - wordmark->size().height();
        // Worked out from the bottom edge upwards, so a taller reference takes room from the text
        // and leaves the wordmark in place.
        bottomTop = wordmarkTop - 8 - reference->size().height();
        reference->paint(painter, QPointF(pad, bottomTop));
        wordmark->paint(painter, QPointF(pad, wordmarkTop));
    } else {
        const auto measure = shareCardWordmark(card, 7.5, Qt::AlignLeft, width);
        // The wordmark is measured first and then laid out again at its own width, at most half
        // the row. With a width of 80 the reference gets 280 - 80 - 12 = 188, so the two can't
        // overlap.
        const double wordmarkWidth = std::min(width / 2, measure->naturalWidth());
        const auto wordmark = shareCardWordmark(card, 7.5, Qt::AlignRight, wordmarkWidth);
        const CardPiecePtr reference = shareCardReference(card, 8.5, Qt::AlignLeft, width - wordmarkWidth - 12);
        const double rowHeight = std::max(wordmark->size().height(), reference->size().height());
        bottomTop = kShareCardSide - pad - rowHeight;
        reference->paint(painter, QPointF(pad, bottomTop + (rowHeight - reference->size().height()) / 2));
        wordmark->paint(painter, QPointF(pad + width - wordmarkWidth, bottomTop + (rowHeight - wordmark->size().height()) / 2));
    }

    const QRectF middle(pad, top, width, bottomTop - 20 - top);
    const CardPiecePtr eyebrow = shareCardEyebrow(card, alignment, width);
    const double eyebrowHeight = eyebrow ? eyebrow->size().height() : 0;
    // The eyebrow's height is taken off first, so that eyebrow and shrunk body together still fit
    // in middle.
    const CardPiecePtr body = fitBody(shareCardBody(card, width, alignment, 18, 10, 1.62), QSizeF(width, middle.height() - eyebrowHeight),
        shareCardBodyAnchor(card, alignment));
    paintCentredGroup(painter, middle, {eyebrow, body}, alignment);
}
