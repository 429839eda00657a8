/*
 * Stacks and fits the pieces for the card styles.
 */
#include "features/share_card/presentation/styles/share_card_styles.h"

#include <QPainter>

void paintCentredGroup(QPainter &painter, const QRectF &box, const std::vector<CardPiecePtr> &pieces, Qt::Alignment alignment)
{
    double total = 0;
    for (const CardPiecePtr &piece : pieces) {
        if (piece) {
            total += piece->size().height();
        }
    }
    // A box of 200 with 140 of pieces starts 30 down. Pieces taller than the box would spill out
    // equally above and below, so styles fit the body first.
    double y = box.top() + (box.height() - total) / 2;
    for (const CardPiecePtr &piece : pieces) {
        if (!piece) {
            continue;
        }
        const QSizeF size = piece->size();
        double x = box.left();
        if (alignment & Qt::AlignHCenter) {
            x += (box.width() - size.width()) / 2;
        } else if (alignment & Qt::AlignRight) {
            x += box.width() - size.width();
        }
        piece->paint(painter, QPointF(x, y));
        y += size.height();
    }
}

CardPiecePtr fitBody(CardPiecePtr body, QSizeF space, QPointF anchor)
{
    // The scale is fixed here from the body's current size, so body must not be null.
    return std::make_shared<CardFitted>(std::move(body), space, anchor);
}
