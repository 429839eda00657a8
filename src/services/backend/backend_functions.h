#pragma once

#include "utils/json.h"
#include "utils/task.h"

#include <QString>

#include <functional>

// The process's backend client as the content services reach it: they call functions and
// read tables through whatever client the boot step "supabase" created (tests install
// their own with SupabaseService::setClientForTesting).
namespace BackendFunctions {

// Invokes a backend function with a JSON body and answers its JSON reply; throws on a
// failed call or an error status.
using Call = std::function<Task<Json>(QString functionName, Json body)>;

// The client exists and names a configured backend.
bool isConfigured();

// Calls the function through the process's client. Throws StateError when there is no
// client, and what the client throws otherwise ("Supabase is not configured" included).
Task<Json> invoke(QString functionName, Json body);

} // namespace BackendFunctions
