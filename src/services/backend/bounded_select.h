#pragma once

#include "services/backend/postgrest_query.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QList>

#include <chrono>
#include <optional>

class Scheduler;
class SupabaseClient;

// The backend a read-only data service talks to: the client it was given, else the
// process's client once SupabaseService has one; the scheduler it was given, else the
// client's. Copyable; resolved at each use, so a service made before the boot created the
// client still finds it.
struct BackendReader
{
    SupabaseClient *given = nullptr;
    Scheduler *givenScheduler = nullptr;

    SupabaseClient *client() const;
    // A client exists and the build names a backend (no "YOUR_PROJECT" placeholder).
    bool isConfigured() const;
    Scheduler &scheduler() const;

    // The rows of one select, waiting at most `limit`. Past it throws TimeoutError; a reply
    // that is not a list throws FormatError; without a client throws StateError. Callers
    // check isConfigured first.
    Task<QList<Json>> select(PostgrestQuery query, std::chrono::milliseconds limit) const;
    // The same, answering nullopt instead of throwing. Loops that go on after a failed read
    // use this form: a loop that awaits inside a try and goes round again after its catch
    // corrupts the coroutine frame (GCC 12).
    Task<std::optional<QList<Json>>> trySelect(PostgrestQuery query, std::chrono::milliseconds limit) const;
};

// The same for an explicit client and scheduler.
Task<QList<Json>> boundedSelect(SupabaseClient &client, Scheduler &scheduler, std::chrono::milliseconds limit, PostgrestQuery query);
