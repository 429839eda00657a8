#pragma once

#include "utils/color.h"

#include <QImage>
#include <QList>
#include <QWidget>

class QPainter;

// A strip 40 high as wide as its parent: the baseline always, and with two values or
// more and a peak above 0 the area under the line at 14 % and the line itself in `color`.
class AdminBillingSparkline : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 40;

    AdminBillingSparkline(QList<double> values, Color color, QWidget *parent = nullptr);

    // Repaints only for a different colour or list.
    void setValues(QList<double> values);
    void setColor(Color color);
    QSize sizeHint() const override { return QSize(160, kHeight); }

    // The strip's drawing in a box of `size` at the painter's origin.
    static void paint(QPainter &painter, const QSizeF &size, const QList<double> &values, Color color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<double> m_values;
    Color m_color;
    // The last drawing, kept until the values, colour, size or palette change: painting the
    // antialiased area and line again costs milliseconds.
    QImage m_drawn;
    Color m_drawnBorder;
};
