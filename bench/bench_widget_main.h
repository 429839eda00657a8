#pragma once

// The main function of a benchmark program that measures widgets.

#include "bench_figures.h"
#include "bootstrap/feature_views.h"

#include <QApplication>
#include <QFontDatabase>
#include <QString>

#include <benchmark/benchmark.h>

#include <functional>

namespace BenchSupport {

// The reading font the reader draws in; without it Qt measures a substitute.
inline void loadReadingFont()
{
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/cardo/Cardo104s.ttf"));
}

// Runs the program's benchmarks in an application on the offscreen platform (unless
// QT_QPA_PLATFORM names another), with the views one feature shows of another installed as
// the app installs them; `prepare` runs once the application exists.
inline int runWidgetBenchmarks(int argc, char **argv, const std::function<void()> &prepare = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The app's player backend, as main chooses it (unless QT_MEDIA_BACKEND names another):
    // a view that loads its sound as it is built (the hymn player) otherwise makes Qt's
    // GStreamer player, which crashes without plugins Debian does not pull in.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    }
    QApplication app(argc, argv);
    installFeatureViews();
    if (prepare) {
        prepare();
    }
    benchmark::Initialize(&argc, argv);
    runSpecifiedWithFigures();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
