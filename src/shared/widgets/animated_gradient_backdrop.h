#pragma once

#include <QWidget>

// Stand-in for the shared UI kit's animated backdrop: the palette's gradient stops
// painted across the whole area, top left to bottom right. The kit's own view (with its
// slow movement) replaces it.
class AnimatedGradientBackdrop : public QWidget
{
    Q_OBJECT

public:
    explicit AnimatedGradientBackdrop(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
