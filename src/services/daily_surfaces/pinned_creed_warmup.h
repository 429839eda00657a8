#pragma once

#include <set>

class ConfessionLibraryService;
class Scheduler;

struct PinnedCreedWarmupDeps
{
    Scheduler *scheduler = nullptr; // default: Scheduler::system()
    ConfessionLibraryService *library = nullptr; // default: ConfessionLibraryService::instance()
};

// Loads the documents of pinned creed tabs shortly after the tab layout is known, so the
// library's cache opens those tabs at once.
class PinnedCreedWarmup
{
public:
    static constexpr int kDelayMs = 1500;

    static PinnedCreedWarmup &instance();
    PinnedCreedWarmup();
    explicit PinnedCreedWarmup(PinnedCreedWarmupDeps deps);

    // Tab indexes without a pinned creed are skipped; with none left nothing is scheduled.
    // After 1.5 s each document starts loading, in tab order, unawaited; results and
    // errors are dropped (a tab loads its document again when it opens).
    void warm(const std::set<int> &tabIndexes);

private:
    PinnedCreedWarmupDeps m_deps;
};

void warmPinnedCreeds(const std::set<int> &tabIndexes);
