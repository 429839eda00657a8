#pragma once

#include "services/insights/book_insights_index.h"

// Points every book's insights index at a test's own asset source for as long as it lives,
// with no backend client of its own (the process's, which a test that never installs one
// leaves empty): a test that seeds its topics in the emulator or in its own assets then
// reads those, whether or not the build generated "assets/insights/". The defaults come
// back, and every load is forgotten, when it goes.
class ScopedInsightsIndex
{
public:
    explicit ScopedInsightsIndex(const AssetSource *assets, ConnectivityService *connectivity = nullptr)
    {
        BookInsightsIndex::setDepsForTesting(BookInsightsIndexDeps{assets, BackendReader{}, connectivity});
    }
    ~ScopedInsightsIndex() { BookInsightsIndex::setDepsForTesting(std::nullopt); }

    ScopedInsightsIndex(const ScopedInsightsIndex &) = delete;
    ScopedInsightsIndex &operator=(const ScopedInsightsIndex &) = delete;
};
