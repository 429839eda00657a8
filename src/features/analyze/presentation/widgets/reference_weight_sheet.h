#pragma once

#include "features/analyze/domain/multi_reference_weight_args.h"
#include "features/study/application/analysis/reference_weight_args.h"

#include <QCoroTask>

class QWidget;

// Stand-in: the reference-weight analysis of two linked passages, as a modal bottom sheet
// on the root navigator at most 88 % of the window high. It names the two references and
// the link's type, and completes when the sheet closes. The analysis result views replace
// it with the weighed pair.
QCoro::Task<> showReferenceWeightSheet(QWidget *context, ReferenceWeightArgs args);

// Stand-in: the multi-reference synthesis over a source passage, as the same modal bottom
// sheet. It names the source, each reference with its type and the mode, and completes
// when the sheet closes. The analysis result views replace it with the synthesis.
QCoro::Task<> showMultiReferenceWeightSheet(QWidget *context, MultiReferenceWeightArgs args);
