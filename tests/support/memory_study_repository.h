#pragma once

// A study repository in memory for tests of the study store: what it loads is set by the
// test, what it saves is kept and counted, a save can be made to fail or to wait for the
// test's release.

#include "data/bible_study_repository.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <optional>

class MemoryStudyRepository final : public BibleStudyRepository
{
public:
    BibleStudySnapshot stored;
    // Every snapshot saved, in the order the saves ended.
    QList<BibleStudySnapshot> saved;
    int saves = 0;
    bool failSaves = false;
    // While set, each save waits for it before it stores.
    std::optional<SharedFuture<void>> gate;

    Task<BibleStudySnapshot> load() override { co_return BibleStudySnapshot(stored); }
    Task<> save(BibleStudySnapshot snapshot) override
    {
        if (failSaves) {
            throw StateError(QStringLiteral("disk full"));
        }
        if (gate) {
            const SharedFuture<void> waiting = *gate;
            co_await waiting;
        }
        ++saves;
        saved.append(snapshot);
        stored = std::move(snapshot);
    }
};
