#pragma once

// The chronology the build generated from the shared event table (484 passages over 35
// books, six eras, 103 harmony entries), loaded once per program: the data the reader's
// rail, headings, era cards and pages and the Meanwhile sheet draw from in the app.

#include "features/chronology/application/chronology_index.h"
#include "features/chronology/application/harmony_index.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace BenchShippedChronology {

inline ChronologyIndex &chronology()
{
    static ChronologyIndex *index = [] {
        auto *loaded = new ChronologyIndex(&BenchSupport::generatedAssets());
        BenchSupport::runToEnd(loaded->ensureLoaded());
        return loaded;
    }();
    return *index;
}

inline HarmonyIndex &harmony()
{
    static HarmonyIndex *index = [] {
        auto *loaded = new HarmonyIndex(&BenchSupport::generatedAssets());
        BenchSupport::runToEnd(loaded->ensureLoaded());
        return loaded;
    }();
    return *index;
}

// Marks the benchmark skipped when the build generated no chronology; the caller then returns.
inline bool skipWithout(benchmark::State &state)
{
    if (chronology().isLoaded()) {
        return false;
    }
    state.SkipWithError("no chronology was generated (the shared event table is absent)");
    return true;
}

// "Healing the Leper", Matthew 8:1–4, with its parallels in Mark and Luke.
inline Pericope matthewEight()
{
    return chronology().forVerse(QStringLiteral("matthew"), 8, 3).value_or(Pericope{});
}

} // namespace BenchShippedChronology
