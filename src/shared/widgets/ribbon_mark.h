#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QWidget>

class QPainter;

// A bookmark ribbon's swallow tail in one colour, painted into any size: rounded top
// corners of `radius`, the two points reaching `tail` below the size and a notch between
// them (at the size's foot with a tail, else `notch` of the length deep).
struct SwallowTailPainter
{
    QColor color;
    double notch = 0.25;
    double tail = 0.0;
    double radius = 0.0;

    QPainterPath path(const QSizeF &size) const;
    // Fills the shape with its top-left corner at `area`'s and `area`'s size.
    void paint(QPainter &painter, const QRectF &area) const;
    bool shouldRepaint(const SwallowTailPainter &old) const { return old.color != color || old.tail != tail || old.radius != radius; }
};

// The same as one call: `overhang` is the tail.
void paintSwallowTail(
    QPainter &painter, const QRectF &area, const QColor &colour, double notchDepth = 0.25, double overhang = 0.0, double radius = 0.0);

// The small ribbon hung on a bookmarked chapter's drop cap: 7 × 13 by default, no tail,
// square corners.
class RibbonMark : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kWidth = 7.0;
    static constexpr double kHeight = 13.0;

    explicit RibbonMark(const QColor &colour, double width = kWidth, double height = kHeight, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    QSizeF m_size;
};
