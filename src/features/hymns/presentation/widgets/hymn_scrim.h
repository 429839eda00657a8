#pragma once

#include <QGradientStops>
#include <QWidget>

// The darkening laid over a hymn card's picture: a top-to-bottom gradient of `stops`
// filling the widget's rounded box; clicks pass through to the card.
class HymnScrim : public QWidget
{
public:
    HymnScrim(double radius, QGradientStops stops, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
    QGradientStops m_stops;
};
