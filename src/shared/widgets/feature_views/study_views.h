#pragma once

#include <QCoroTask>

class QWidget;
struct ReferenceWeightArgs;

// What other features show of the study (features/study), filled by `installFeatureViews`.

// The weight of the link between two passages, as a modal bottom sheet over `context`;
// completes when it closes.
struct ReferenceWeightSheetView
{
    static constexpr const char *name = "reference weight sheet";
    using Signature = QCoro::Task<>(QWidget *context, ReferenceWeightArgs args);
};
