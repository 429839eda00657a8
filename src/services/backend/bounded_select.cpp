/*
 * Runs read-only selects with a time limit and turns each reply into a list of rows. BackendReader
 * picks the client and scheduler, then hands over to boundedSelect, which races the request
 * against the limit and checks the reply's shape; trySelect wraps the same path and folds failures
 * into nullopt.
 */
#include "services/backend/bounded_select.h"

#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/network/network_errors.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/scheduler.h"

namespace {

// The query is a by-value parameter, so this coroutine's frame owns it until it is handed to the
// client.
Task<Json> selectReply(SupabaseClient *client, PostgrestQuery query)
{
    co_return co_await client->select(std::move(query));
}

} // namespace

SupabaseClient *BackendReader::client() const
{
    if (given) {
        return given;
    }
    SupabaseService &backend = SupabaseService::instance();
    return backend.isInitialized() ? &backend.client() : nullptr;
}

bool BackendReader::isConfigured() const
{
    SupabaseClient *backend = client();
    return backend && backend->isConfigured();
}

Scheduler &BackendReader::scheduler() const
{
    if (givenScheduler) {
        return *givenScheduler;
    }
    // Without a client the system scheduler stands in, so a reference can still be returned.
    SupabaseClient *backend = client();
    return backend ? backend->scheduler() : Scheduler::system();
}

Task<QList<Json>> BackendReader::select(PostgrestQuery query, std::chrono::milliseconds limit) const
{
    SupabaseClient *backend = client();
    if (!backend) {
        throw StateError(QStringLiteral("No backend client for ") + query.table());
    }
    auto reading = boundedSelect(*backend, scheduler(), limit, std::move(query));
    co_return co_await reading;
}

Task<std::optional<QList<Json>>> BackendReader::trySelect(PostgrestQuery query, std::chrono::milliseconds limit) const
{
    try {
        auto reading = select(std::move(query), limit);
        co_return co_await reading;
    } catch (const std::exception &) {
        // Nullopt means the read failed; a table without matching rows answers an empty list
        // instead.
        co_return std::nullopt;
    }
}

Task<QList<Json>> boundedSelect(SupabaseClient &client, Scheduler &scheduler, std::chrono::milliseconds limit, PostgrestQuery query)
{
    // Copied before the query is moved away, because both error messages below still need the
    // name.
    const QString table = query.table();
    auto request = selectReply(&client, std::move(query));
    auto bounded = withTimeout(scheduler, limit, std::move(request));
    const std::optional<Json> reply = co_await bounded;
    // An empty optional is the time-out, not an empty reply.
    if (!reply) {
        throw TimeoutError(table + QStringLiteral(" did not answer within ")
                + QString::number(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) + QStringLiteral(" s"),
            limit);
    }
    if (!reply->is_array()) {
        throw FormatError(QStringLiteral("Expected a list of rows from ") + table);
    }
    QList<Json> rows;
    rows.reserve(qsizetype(reply->size()));
    for (const Json &row : *reply) {
        rows.append(row);
    }
    co_return rows;
}
