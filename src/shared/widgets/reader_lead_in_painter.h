#pragma once

#include <QPointF>
#include <QRectF>

class QPainter;

// A block another feature paints into the reader's running text, above a row of verses,
// with at most one button. The row that carries it paints it at its width, hit-tests the
// button and runs its own action for it.
class ReaderLeadInPainter
{
public:
    virtual ~ReaderLeadInPainter() = default;

    virtual double height(double width) const = 0;
    virtual void paint(QPainter &painter, QPointF topLeft, double width) const = 0;
    // The button's box relative to the block's top left; empty without one.
    virtual QRectF buttonRect(double width) const = 0;
};
