#pragma once

#include "utils/curves.h"

#include <QPointer>
#include <QWidget>

#include <chrono>

class AnimationController;
class TickerProvider;

// Holds one child at the top and is as tall as the child for its width; when that height
// changes (the child's content changed, it was shown or hidden, another child was set) the
// box moves to the new height over `duration` on `curve`, anchored at the top: the child
// is laid out at its full height at once and clipped by the box meanwhile. A new width
// takes the new height at once, so a window resize never animates. No child, or a hidden
// one, is no height. The first height, before the box has a width, is taken at once.
class AnimatedHeightBox : public QWidget
{
    Q_OBJECT

public:
    explicit AnimatedHeightBox(QWidget *child = nullptr, std::chrono::milliseconds duration = std::chrono::milliseconds(250),
        Curve curve = Curves::easeOutCubic(), QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AnimatedHeightBox() override;

    QWidget *child() const { return m_child; }
    // Takes `child` over; the previous child is deleted.
    void setChild(QWidget *child);
    // The height shown now and the one it is moving to.
    double heightNow() const;
    int targetHeight() const { return m_to; }
    bool isAnimating() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int childHeight(int width) const;
    void remeasure(bool animate);
    void placeChild();

    QPointer<QWidget> m_child;
    std::chrono::milliseconds m_duration;
    Curve m_curve;
    AnimationController *m_run;
    int m_from = 0;
    int m_to = 0;
    int m_measuredWidth = -1;
};
