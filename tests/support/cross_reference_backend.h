#pragma once

// The public cross-reference table on a test's own emulator, with a client and a
// cross-reference service over it, for tests of the service and of the views that read it.

#include "backend_emulator.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/bible/cross_reference_service.h"
#include "utils/json.h"

#include <memory>

struct CrossReferenceBackend
{
    CrossReferenceBackend()
    {
        emu.start();
        client = std::make_unique<SupabaseClient>(
            SupabaseClient::Deps{BackendConfig{emu.baseUrl(), emu.publishableKey()}, nullptr, nullptr, nullptr, &secrets});
        service = std::make_unique<CrossReferenceService>(CrossReferenceService::Deps{client.get()});
    }

    // One row of "cross_references" with the next id.
    Json row(const char *book, int chapter, int verse, const char *target, int targetChapter, int first, int last, Json votes)
    {
        return Json{{"id", ++nextId}, {"source_book", book}, {"source_chapter", chapter}, {"source_verse", verse}, {"target_book", target},
            {"target_chapter", targetChapter}, {"target_verse_start", first}, {"target_verse_end", last}, {"votes", std::move(votes)}};
    }

    // The reads of the table the emulator has answered so far.
    int selects() const { return emu.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/cross_references")); }

    BackendEmulator emu;
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    std::unique_ptr<CrossReferenceService> service;
    int nextId = 0;
};
