#pragma once

#include <QPointF>
#include <QSizeF>

// Where a card that follows the pointer stands inside its stage: 14 px below and right
// of the pointer, flipped to its left or above it where it would come closer than 8 px
// to the stage's edge, and kept 8 px inside (at the left or top margin when the card is
// larger than the stage allows).
QPointF besidePointerPosition(QSizeF stage, QSizeF child, QPointF pointer);
