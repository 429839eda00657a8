#pragma once

#include "utils/color.h"

#include <QWidget>

#include <optional>

// Laid over a view to round its corners: what lies outside a rounded rectangle of `radius`
// is painted in `outside` (the page's background as it is when painted, when none), with
// the 1-px border along the edge. Inside it paints nothing, and it takes no pointer events.
class RoundedCornersOverlay : public QWidget
{
    Q_OBJECT

public:
    RoundedCornersOverlay(double radius, std::optional<Color> outside, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
    std::optional<Color> m_outside;
};
