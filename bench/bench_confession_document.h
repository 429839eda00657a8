#pragma once

// One generated confession document, loaded through a library of its own with no
// catalogue and no installs.

#include "bench_support.h"

#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"

#include <exception>

namespace BenchSupport {

// The document, or an empty one when the build did not generate it.
inline ConfessionDocument generatedConfessionDocument(const QString &id)
{
    MemoryPreferenceStore prefs;
    ConfessionCatalogService catalog{ConfessionCatalogDeps{}};
    ConfessionStorageService storage{ConfessionStorageDeps{&prefs}};
    ConfessionLibraryService library{ConfessionLibraryDeps{&catalog, &storage, &generatedAssets(), &prefs}};
    try {
        return runToEnd(library.loadDocument(id));
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace BenchSupport
