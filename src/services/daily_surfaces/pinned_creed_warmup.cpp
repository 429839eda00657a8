/*
 * Starts loading pinned documents ahead of their use. Tab indexes are resolved to document ids at
 * once, and a single delayed callback then starts one independent load per id.
 */
#include "services/daily_surfaces/pinned_creed_warmup.h"

#include "services/confessions/confession_library_service.h"
#include "services/navigation/tab_index.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QStringList>

namespace {

// The id is taken by value because the coroutine may still be running after the caller's list is
// gone. Every exception ends here, so one failed document does not affect the others.
Task<> loadQuietly(ConfessionLibraryService &library, QString documentId)
{
    try {
        auto load = library.loadDocument(documentId);
        co_await load;
    } catch (...) { }
}

} // namespace

PinnedCreedWarmup &PinnedCreedWarmup::instance()
{
    static PinnedCreedWarmup warmup;
    return warmup;
}

PinnedCreedWarmup::PinnedCreedWarmup()
    : PinnedCreedWarmup(PinnedCreedWarmupDeps{})
{ }

PinnedCreedWarmup::PinnedCreedWarmup(PinnedCreedWarmupDeps deps)
    : m_deps(deps)
{ }

void PinnedCreedWarmup::warm(const std::set<int> &tabIndexes)
{
    QStringList documents;
    for (int index : tabIndexes) {
        if (const auto id = pinnedCreedDocumentId(index)) {
            documents.append(*id);
        }
    }
    if (documents.isEmpty()) {
        return;
    }
    Scheduler &scheduler = m_deps.scheduler ? *m_deps.scheduler : Scheduler::system();
    ConfessionLibraryService *library = m_deps.library ? m_deps.library : &ConfessionLibraryService::instance();
    // The callback runs after warm has returned, so it owns a copy of the ids and does not use
    // this object. The library is held by plain pointer and must outlive the delay and the loads.
    scheduler.schedule(std::chrono::milliseconds(kDelayMs), [library, documents] {
        for (const QString &id : documents) {
            fireAndForget(loadQuietly(*library, id));
        }
    });
}

void warmPinnedCreeds(const std::set<int> &tabIndexes)
{
    PinnedCreedWarmup::instance().warm(tabIndexes);
}
