#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>

// How an analysis sheet shows inline instead of as a modal sheet (the analyze hub's panel
// column on the desktop). The builder makes the analysis view for the host's close action;
// the presenter takes the builder and places its view. Every analysis sheet function takes
// an optional presenter: with one it hands the builder over and completes at once.
using AnalysisPanelBuilder = std::function<QWidget *(std::function<void()> close)>;
using AnalysisPresenter = std::function<void(AnalysisPanelBuilder)>;

// The room an analysis keeps around it in its sheet, and beside the hub alike, so its
// passage boxes and cards stay off the frame's rounded edges.
inline constexpr QMargins kAnalysisPanelMargins{16, 10, 16, 16};

// `view` in a plain frame that keeps kAnalysisPanelMargins around it: what an analysis
// sheet's builder hands an inline presenter.
QWidget *analysisPanelFrame(QWidget *view);
