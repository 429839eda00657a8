#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

// Fills `area` with a bookmark ribbon: rounded top corners of `radius`, reaching
// `overhang` below the area, with a V notch `notchDepth` of the ribbon's width deep cut
// into its foot.
void paintSwallowTail(
    QPainter &painter, const QRectF &area, const QColor &colour, double notchDepth = 0.25, double overhang = 0.0, double radius = 0.0);

// A small bookmark ribbon with a swallow-tail foot, as one view.
class RibbonMark : public QWidget
{
    Q_OBJECT

public:
    RibbonMark(const QColor &colour, double width, double height, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    QSizeF m_size;
};
