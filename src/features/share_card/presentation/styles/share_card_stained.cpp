/*
 * Paints the glass background, the wordmark, and a rounded panel that holds eyebrow, body and
 * reference. The panel has no fixed height: the body is fitted into what the other parts leave,
 * and the panel is then sized to the result and centred below the wordmark.
 */
#include "features/share_card/presentation/share_card_glass.h"
#include "features/share_card/presentation/styles/share_card_lexeme.h"
#include "features/share_card/presentation/styles/share_card_styles.h"

#include <QPainter>
#include <QPainterPath>

void paintShareCardStained(QPainter &painter, const ShareCardContext &card)
{
    ShareCardGlassPainter(card.swatch, card.config.safeVariant()).paint(painter, QRectF(0, 0, kShareCardSide, kShareCardSide));

    constexpr double pad = 22;
    constexpr double width = kShareCardSide - 2 * pad;
    const Qt::Alignment centre = Qt::AlignHCenter;
    const auto wordmark = shareCardWordmark(card, 8, centre, width);
    wordmark->paint(painter, QPointF(pad, pad));
    const QRectF middle(pad, pad + wordmark->size().height(), width, kShareCardSide - 2 * pad - wordmark->size().height() - 12);

    constexpr double innerWidth = width - 40;
    const CardPiecePtr eyebrow = shareCardEyebrow(card, centre, innerWidth);
    const CardPiecePtr reference = shareCardReference(card, 9, centre, innerWidth);
    // Everything in the panel except the body: the 16 gap and the 22 and 18 paddings. An eyebrow
    // of 12 and a reference of 14 make 82, so a body of 100 gives a panel of 182.
    const double fixed = (eyebrow ? eyebrow->size().height() : 0) + 16 + reference->size().height() + 22 + 18;
    const CardPiecePtr body = fitBody(shareCardBody(card, innerWidth, centre, 19, 0, 1.46), QSizeF(innerWidth, middle.height() - fixed),
        shareCardBodyAnchor(card, centre));
    const double panelHeight = fixed + body->size().height();
    const QRectF panel(middle.left(), middle.top() + (middle.height() - panelHeight) / 2, width, panelHeight);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // Insetting by half the pen's width keeps the 1 unit outline inside the panel.
    outline.addRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.fillPath(outline, cardColor(card.swatch.background, 0.93));
    painter.strokePath(outline, QPen(cardColor(card.swatch.accent, 0.55), 1));
    painter.restore();

    // These insets and the gap must match the numbers in fixed and innerWidth; then the group
    // fills the inner box exactly and the centring adds no offset.
    paintCentredGroup(painter, panel.adjusted(20, 22, -20, -18), {eyebrow, body, std::make_shared<CardGap>(16), reference}, centre);
}
