#pragma once

#include "utils/color.h"

#include <QWidget>

// How far the reader has come through a text: a thin bar with rounded ends, its filled part
// the progress in the fill colour, over a track of the border colour at 60 %.
class DevotionalReadingProgressBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 4;

    explicit DevotionalReadingProgressBar(Color fill, QWidget *parent = nullptr);

    // Clamped to 0…1.
    void setProgress(double progress);
    double progress() const { return m_progress; }
    Color fill() const { return m_fill; }

    QSize sizeHint() const override { return QSize(200, kHeight); }
    QSize minimumSizeHint() const override { return QSize(0, kHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_fill;
    double m_progress = 0.0;
};
