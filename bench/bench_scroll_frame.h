#pragma once

// A frame of a wheel's scroll as a shown window goes through it: the scroll bar moves, the
// event loop delivers what the move posted and the window's update, which paints only what
// the move left dirty into the window's own backing store (the offscreen platform gives a
// shown window one). Rendering the whole window into an image after each move measures a
// full repaint instead, which no scroll asks for.

#include "bench_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QScrollBar>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace BenchSupport {

// Counts the paint events of every widget while it lives: how much of a window a frame repaints.
class PaintCount : public QObject
{
public:
    PaintCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCount() override { QCoreApplication::instance()->removeEventFilter(this); }

    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        m_paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    int m_paints = 0;
};

// The benchmark's loop as scroll frames of `step` px back and forth through [top, last] of
// `bar`'s range on the shown `window`, from `top` once the window has painted it. Reports
// `frame` (the move and its paint) and `move` (the scroll bar's move alone: what the views
// do when their position changes) as pass times, `paints_per_frame` and `range_px`.
inline void runScrollFrames(benchmark::State &state, QWidget &window, QScrollBar *bar, int top, int last, int step = 40)
{
    top = std::clamp(top, 0, bar->maximum());
    last = std::clamp(last, top, bar->maximum());
    bar->setValue(top);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    PaintCount paints;
    PassTimes frames;
    PassTimes moves;
    for (auto _ : state) {
        if (bar->value() + step > last || bar->value() + step < top) {
            step = -step;
        }
        frames.start();
        moves.start();
        bar->setValue(bar->value() + step);
        moves.stop();
        // The posted events, the window's update among them, then an update of the window
        // for whatever is still dirty.
        QCoreApplication::sendPostedEvents();
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &update);
        frames.stop();
    }
    frames.report(state, "frame");
    moves.report(state, "move");
    state.counters["paints_per_frame"] = double(paints.paints()) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["range_px"] = last - top;
}

} // namespace BenchSupport
