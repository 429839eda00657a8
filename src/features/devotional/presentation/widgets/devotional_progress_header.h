#pragma once

#include "utils/color.h"

#include <QSizeF>
#include <QWidget>

class AnimationController;
class QLabel;
class QPainter;
class TickerProvider;

// The striped fill of the progress bar: the rounded track, the filled part under a
// vertical gradient and the 45° stripes drifting with the phase.
struct ProgressStripePainter
{
    double progress = 0;
    double phase = 0;
    Color fill;
    Color track;

    void paint(QPainter &painter, const QSizeF &size) const;
    // A painter that differs in any input draws something else.
    bool operator==(const ProgressStripePainter &) const = default;
};

// The bar under "Today's Progress": 8 high, rounded, its fill running to the fraction over
// 650 ms (from 0 when first shown, from where it stands on a change) while the stripes
// drift right every 2400 ms for as long as it is shown and the desktop animates.
class AnimatedProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit AnimatedProgressBar(double fraction, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    // What the bar draws now.
    double shownProgress() const;
    double phase() const;
    bool phaseRunning() const;
    ProgressStripePainter painter() const;
    QSize sizeHint() const override { return QSize(120, 8); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void syncPhase();

    double m_fraction;
    bool m_started = false;
    AnimationController *m_shown;
    AnimationController *m_phase;
    ProgressStripePainter m_lastPainted;
};

// "Today's Progress" with its percentage over the striped bar: the share of today's steps
// done. Texts follow the devotional text family in scope at construction.
class DevotionalProgressHeader : public QWidget
{
    Q_OBJECT

public:
    DevotionalProgressHeader(int done, int total, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setProgress(int done, int total);
    QString titleText() const;
    QString percentText() const;
    QLabel *titleLabel() const { return m_title; }
    AnimatedProgressBar *bar() const { return m_bar; }

private:
    QLabel *m_title;
    QLabel *m_percent;
    AnimatedProgressBar *m_bar;
};
