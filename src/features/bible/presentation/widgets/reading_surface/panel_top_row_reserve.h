#pragma once

#include <QPointer>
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

// The empty gap that ends a panel body's top row: as wide as the nearest reserve around it
// when it is made, given a new parent or shown, following that reserve's changes.
class PanelTopRowGap : public QWidget
{
    Q_OBJECT

public:
    explicit PanelTopRowGap(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void follow();

    QPointer<PanelTopRowReserve> m_reserve;
    QMetaObject::Connection m_changes;
};
