#pragma once

// The first frame of a view, measured the same way by every widget benchmark that asks
// for one: built into a window of its own, shown, its posted events sent and the window
// painted into an image, with motion off; tearing the window down is not timed. The
// resident memory the first shown view added is reported as added_MB.

#include "bench_figures.h"
#include "shared/platform/motion_policy.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace BenchSupport {

// `make(parent)` answers the view to measure.
template<typename Make>
void benchViewFirstFrame(benchmark::State &state, Make make, QSize size = QSize(420, 800))
{
    const ScopedMotionPolicy still(false);
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    AddedMemory memory;
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(make(window.get()));
        window->resize(size);
        window->show();
        QCoreApplication::sendPostedEvents();
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        window->render(&painter);
        painter.end();
        memory.shown(state);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    memory.report(state);
}

} // namespace BenchSupport
