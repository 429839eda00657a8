/*
 * Forwards function calls to the process's single backend client, checking that SupabaseService
 * has been initialized before asking it for the client.
 */
#include "services/backend/backend_functions.h"

#include "services/backend/supabase_service.h"
#include "utils/errors.h"

namespace BackendFunctions {

bool isConfigured()
{
    return SupabaseService::instance().isInitialized() && SupabaseService::instance().client().isConfigured();
}

// Both arguments are taken by value, so they stay alive while the call is suspended.
Task<Json> invoke(QString functionName, Json body)
{
    if (!SupabaseService::instance().isInitialized()) {
        throw StateError(QStringLiteral("backend client not initialized"));
    }
    auto call = SupabaseService::instance().client().invokeFunction(std::move(functionName), std::move(body));
    co_return co_await call;
}

} // namespace BackendFunctions
