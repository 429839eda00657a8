#pragma once

// A word selection's host for benchmarks without a reader screen: changes apply at once and
// nothing else follows them.

#include "features/bible/application/word_study/word_selection_model.h"

#include <functional>

namespace BenchSupport {

class NullSelectionHost : public WordSelectionHost
{
public:
    void updateState(const std::function<void()> &change) override { change(); }
    void syncDrawerSelectionHoldWithWordSelection() override { }
    void syncWordStudySheetForSelection() override { }
    void scrollSelectedWordIntoView(const QString &) override { }
    void kickSelectionHandlesResolve() override { }
};

} // namespace BenchSupport
