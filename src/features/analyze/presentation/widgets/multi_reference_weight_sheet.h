#pragma once

#include "features/study/application/analysis/multi_reference_weight_args.h"

#include <QCoroTask>

class QWidget;

// Stand-in: the multi-reference synthesis over a source passage, as a modal bottom
// sheet. It names the source, each reference with its type and the mode, and completes
// when the sheet closes. The analysis result views replace it with the synthesis.
QCoro::Task<> showMultiReferenceWeightSheet(QWidget *context, MultiReferenceWeightArgs args);
