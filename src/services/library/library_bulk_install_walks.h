#pragma once

#include "services/library/bulk_install_state.h"
#include "services/library/library_starter_kit.h"
#include "utils/task.h"

#include <functional>
#include <memory>

// What an install-all walk of one category has to do: how many items, and the install of
// the item at an index (no per-item progress).
struct PendingInstalls
{
    int total = 0;
    std::function<Task<>(int index)> installOne;
};

// The install-all walks of the library hub, one per category: the catalogue's letter
// collections, hymnals and confessions whose installed version (−1 when absent) is below
// the catalogue's, and the commentaries not installed at all (versions are not compared),
// in catalogue order.
class _LibraryBulkInstallWalks
{
public:
    explicit _LibraryBulkInstallWalks(std::shared_ptr<KitServices> services);

    // Throws when the category's installed list or catalogue cannot be read.
    Task<PendingInstalls> pending(LibraryCategory category);

private:
    std::shared_ptr<KitServices> m_services;
};
