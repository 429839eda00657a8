#pragma once

#include "utils/color.h"

#include <QMarginsF>
#include <QWidget>

#include <functional>

class QBrush;
class QPainter;
class QRectF;

// The boxes the app's painted views are drawn on.

// The outlined box: a 1 px line in the palette's border colour round `fill`, its
// corners rounded by `radius`, antialiased. The painter keeps that pen and brush for what
// is drawn over the box.
void paintOutlinedBox(QPainter &painter, const QRectF &box, const QBrush &fill, double radius);

// `fill` in a box with corners rounded by `radius`, or in the ellipse inside `box`, with no
// line round it, antialiased. The painter keeps no pen and that brush.
void paintFilledBox(QPainter &painter, const QRectF &box, const QBrush &fill, double radius);
void paintFilledEllipse(QPainter &painter, const QRectF &box, const QBrush &fill);

// A solid button's box: the primary colour, 12 % darker while `pressed`, drawn as
// paintFilledBox draws.
void paintPrimaryButtonBox(QPainter &painter, const QRectF &box, bool pressed, double radius);

// A plain widget that paints only an outlined box behind its children: its rect inset by
// `inset` (half a pixel, so that the line falls on whole pixels), filled with what `fill`
// answers at each paint, so that a change of palette shows at once. A negative radius
// rounds the ends fully.
class OutlinedPanel : public QWidget
{
public:
    OutlinedPanel(std::function<Color()> fill, double radius, QWidget *parent = nullptr);

    void setInset(const QMarginsF &inset);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<Color()> m_fill;
    double m_radius;
    QMarginsF m_inset{0.5, 0.5, 0.5, 0.5};
};

// A dot of one colour filling its `size` × `size` square.
class ColorDot : public QWidget
{
public:
    ColorDot(Color color, int size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
};

// A bar of one colour filling its `width` × `height` box, its ends rounded by half its
// width: an accent mark at the start of a heading.
class ColorBar : public QWidget
{
public:
    ColorBar(Color color, int width, int height, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
};
