#pragma once

#include "utils/curves.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>

class AnimationController;
class QScrollBar;
class TickerProvider;

// Runs a scroll bar to a value over a duration on a curve (the motion policy's: at once
// while animations are off); a new run replaces the one before. For lists in a
// QScrollArea that bring a row into view.
class ScrollBarRun : public QObject
{
public:
    explicit ScrollBarRun(TickerProvider *ticker = nullptr, QObject *parent = nullptr);
    ~ScrollBarRun() override;

    void run(QScrollBar *bar, int to, std::chrono::milliseconds duration, Curve curve = Curves::easeOutCubic());
    void stop();
    bool isRunning() const;

private:
    TickerProvider &m_ticker;
    std::unique_ptr<AnimationController> m_run;
};
