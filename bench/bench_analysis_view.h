#pragma once

// The two measures of a view that weighs an analysis as soon as it is made and shows it as
// it streams (its `load()` has `isDone()` and `result()`, the view counts its `rebuilds()`):
// a stream into a shown view, each event-loop turn that rebuilt it timed; and the first
// frame of a new view over a result an earlier run kept on the device. The rig holds what
// the views run on: the signed-in emulator, the generated text, preferences and activity.

#include "bench_ai_backend.h"
#include "bench_support.h"

#include "services/analysis/analysis_activity_store.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

struct BenchAnalysisRig
{
    BenchAiBackend backend;
    BibleJsonTextSource text{BenchSupport::generatedBibles()};
    MemoryPreferenceStore prefs;
    AnalysisActivityStore activity{&prefs};
    ManualTickerProvider frames;
};

// `make()` answers a new view (std::unique_ptr) over `rig`; each pass starts from no kept
// result, so every pass streams the whole reply.
template<typename MakeView>
void benchAnalysisStream(benchmark::State &state, BenchAnalysisRig &rig, int deltas, MakeView make)
{
    ScopedMotionPolicy still(false);
    BenchSupport::TurnTimes turns;
    int rebuilds = 0;
    for (auto _ : state) {
        rig.prefs.clear();
        auto view = make();
        view->resize(460, 900);
        view->show();
        QCoreApplication::processEvents();
        turns.run([&view] { return view->load()->isDone(); }, [&view] { return view->rebuilds(); });
        rebuilds += view->rebuilds();
        if (!view->load()->result()) {
            state.SkipWithError("the analysis did not finish");
            return;
        }
    }
    state.counters["deltas"] = deltas;
    state.counters["rebuilds_per_stream"] = double(rebuilds) / double(state.iterations());
    turns.report(state);
}

// One stream is run and kept first, so each pass opens on the kept result: the view made,
// its texts read, the result shown and rendered at 460 × 900.
template<typename MakeView>
void benchAnalysisKeptFirstFrame(benchmark::State &state, MakeView make)
{
    ScopedMotionPolicy still(false);
    {
        auto first = make();
        BenchSupport::TurnTimes().run([&first] { return first->load()->isDone(); }, [] { return 0; });
    }
    QImage image(460, 900, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes frame;
    for (auto _ : state) {
        frame.start();
        auto view = make();
        view->resize(460, 900);
        BenchSupport::TurnTimes().run([&view] { return view->load()->isDone(); }, [] { return 0; });
        QCoreApplication::processEvents();
        image.fill(Qt::transparent);
        view->render(&image);
        frame.stop();
        if (!view->load()->result()) {
            state.SkipWithError("the kept result was not found");
            return;
        }
    }
    frame.report(state, "first_frame");
}
