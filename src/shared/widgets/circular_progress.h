#pragma once

#include "utils/color.h"

#include <QWidget>

#include <memory>
#include <optional>

class Ticker;
class TickerProvider;

// A circular progress indicator centred in the widget: indeterminate, a primary-coloured
// arc turning once a second while shown (standing still while animations are off); or,
// given a fraction, that share of the circle from the top over a faint track.
class CircularProgress : public QWidget
{
    Q_OBJECT

public:
    explicit CircularProgress(double diameter = 36.0, double stroke = 3.0, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~CircularProgress() override;

    QSize sizeHint() const override;

    // 0..1 for a determinate ring; none turns it again.
    void setFraction(std::optional<double> fraction);
    std::optional<double> fraction() const { return m_fraction; }
    // The ring's colour; none: the primary colour of the palette at paint time.
    void setColor(std::optional<Color> color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    double m_diameter;
    double m_stroke;
    double m_turn = 0.0;
    std::optional<double> m_fraction;
    std::optional<Color> m_color;
    std::unique_ptr<Ticker> m_ticker;
};
