#pragma once

#include "features/study/application/analysis/reference_weight_args.h"
#include "shared/widgets/analysis_presenter.h"
#include "utils/task.h"

class QWidget;

// Opens the weighing of a linked pair. With a presenter it hands over a builder of the
// view whose back control is the host's close action, and completes at once; else a modal
// bottom sheet on the root navigator, at most 88 % of the window high, on the app's
// background with top corners of 20, completing when it closes.
Task<> showReferenceWeightSheet(QWidget *context, ReferenceWeightArgs args, AnalysisPresenter presenter = {});
