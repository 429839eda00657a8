#pragma once

#include "shared/state/nav_slot_option.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

// Draws an option's glyph centred in `box`, `size` logical pixels square: the option's
// Material icon in `color`, or its SVG asset drawn at size × glyphScale and tinted with
// `color` (the asset's own colours are replaced).
void paintNavSlotGlyph(QPainter &painter, const QRectF &box, const NavSlotOption &option, const QColor &color, double size);

// The glyph as a view of its own.
class NavSlotGlyph : public QWidget
{
    Q_OBJECT

public:
    NavSlotGlyph(NavSlotOption option, QColor color, double size, QWidget *parent = nullptr);

    void setOption(const NavSlotOption &option);
    void setColor(const QColor &color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NavSlotOption m_option;
    QColor m_color;
    double m_size;
};

QWidget *navSlotGlyph(const NavSlotOption &option, const QColor &color, double size);
