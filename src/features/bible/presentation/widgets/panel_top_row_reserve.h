#pragma once

#include <QWidget>

// Width the panel bodies below it keep free at the end of their top row, so that their
// buttons stay clear of the shell's floating menu. A body asks `of` for the nearest
// enclosing reserve and follows `reservedWidthChanged`, which is sent only when the width
// changes.
class PanelTopRowReserve : public QWidget
{
    Q_OBJECT

public:
    // Takes `child` over and lays it out to fill the reserve.
    explicit PanelTopRowReserve(double reservedWidth, QWidget *child, QWidget *parent = nullptr);

    double reservedWidth() const { return m_reservedWidth; }
    void setReservedWidth(double width);

    // The nearest reserve around `widget` (itself excluded), or null.
    static PanelTopRowReserve *enclosing(const QWidget *widget);
    // Its width, 0 outside any reserve.
    static double of(const QWidget *widget);

Q_SIGNALS:
    void reservedWidthChanged(double width);

private:
    double m_reservedWidth;
};
