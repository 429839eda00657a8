#pragma once

#include <QWidget>

#include <functional>

// How an analysis sheet shows inline instead of as a modal sheet (the analyze hub's panel
// column on the desktop). The builder makes the analysis view for the host's close action;
// the presenter takes the builder and places its view. Every analysis sheet function takes
// an optional presenter: with one it hands the builder over and completes at once.
using AnalysisPanelBuilder = std::function<QWidget *(std::function<void()> close)>;
using AnalysisPresenter = std::function<void(AnalysisPanelBuilder)>;
