#pragma once

#include "features/share_card/presentation/styles/share_card_trim.h"

class QPainter;

// The six card styles, each painting the whole 360 × 360 card (after the background
// fill) in logical units.
void paintShareCardStudio(QPainter &painter, const ShareCardContext &card);
void paintShareCardParchment(QPainter &painter, const ShareCardContext &card);
void paintShareCardMargin(QPainter &painter, const ShareCardContext &card);
void paintShareCardStained(QPainter &painter, const ShareCardContext &card);
void paintShareCardIlluminated(QPainter &painter, const ShareCardContext &card);
void paintShareCardMinimal(QPainter &painter, const ShareCardContext &card);

inline constexpr double kShareCardSide = 360.0;

// A column of `pieces` (nulls skipped) centred vertically in `box`, each piece placed
// across the box by `alignment`.
void paintCentredGroup(QPainter &painter, const QRectF &box, const std::vector<CardPiecePtr> &pieces, Qt::Alignment alignment);
// The main text fitted into what the box leaves beside the other pieces of its group.
CardPiecePtr fitBody(CardPiecePtr body, QSizeF space, QPointF anchor);
