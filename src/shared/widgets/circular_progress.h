#pragma once

#include <QWidget>

#include <memory>

class Ticker;
class TickerProvider;

// An indeterminate circular progress indicator: a primary-coloured arc turning once a
// second while shown (standing still while animations are off), centred in the widget.
class CircularProgress : public QWidget
{
    Q_OBJECT

public:
    explicit CircularProgress(double diameter = 36.0, double stroke = 3.0, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~CircularProgress() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    double m_diameter;
    double m_stroke;
    double m_turn = 0.0;
    std::unique_ptr<Ticker> m_ticker;
};
