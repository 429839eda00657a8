#include "services/sync/library_sync_service.h"

#include "services/backend/paged_select.h"
#include "services/backend/supabase_client.h"
#include "services/sync/sync_client.h"
#include "services/sync/sync_request.h"
#include "utils/iso_time.h"

LibrarySyncService &LibrarySyncService::instance()
{
    static LibrarySyncService service;
    return service;
}

LibrarySyncService::LibrarySyncService(SupabaseClient *client)
    : m_client(client)
{ }

SupabaseClient *LibrarySyncService::readyClient() const
{
    SupabaseClient *client = signedInSyncClient(m_client);
    return client && client->isConfigured() ? client : nullptr;
}

QCoro::Task<> LibrarySyncService::recordInstall(QString contentType, QString itemId)
{
    SupabaseClient *client = readyClient();
    if (!client) {
        co_return;
    }
    try {
        const Json row = {{"user_id", ss(client->currentUserId())}, {"content_type", ss(contentType)}, {"item_id", ss(itemId)},
            {"updated_at", ss(IsoTime::utcMs(client->clock().now()))}};
        auto writing = boundedSyncRequest(
            client->scheduler(), kTable, client->upsert(kTable, Json::array({row}), QStringLiteral("user_id,content_type,item_id")));
        co_await writing;
    } catch (const std::exception &) {
        // The record is a convenience for restoring on another device; the install stands.
    }
}

QCoro::Task<> LibrarySyncService::recordUninstall(QString contentType, QString itemId)
{
    SupabaseClient *client = readyClient();
    if (!client) {
        co_return;
    }
    try {
        PostgrestQuery query(kTable);
        query.eq(QStringLiteral("user_id"), ss(client->currentUserId()))
            .eq(QStringLiteral("content_type"), ss(contentType))
            .eq(QStringLiteral("item_id"), ss(itemId));
        auto deleting = boundedSyncRequest(client->scheduler(), kTable, client->deleteRows(std::move(query)));
        co_await deleting;
    } catch (const std::exception &) { }
}

QCoro::Task<QList<InstalledLibraryItem>> LibrarySyncService::fetchInstalled()
{
    QList<InstalledLibraryItem> items;
    SupabaseClient *client = readyClient();
    if (!client) {
        co_return items;
    }
    try {
        PostgrestQuery query(kTable);
        query.select(QStringLiteral("content_type,item_id"))
            .eq(QStringLiteral("user_id"), ss(client->currentUserId()))
            .order(QStringLiteral("content_type"))
            .order(QStringLiteral("item_id"));
        auto reading = boundedSyncRequest(client->scheduler(), kTable, selectAllPages(*client, std::move(query)));
        const QList<Json> rows = co_await reading;
        for (const Json &row : rows) {
            items.append({JsonRead::requiredString(row, "content_type"), JsonRead::requiredString(row, "item_id")});
        }
    } catch (const std::exception &) {
        items.clear();
    }
    co_return items;
}
