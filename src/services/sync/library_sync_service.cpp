/*
 * Records in a backend table which items an account has installed, and reads that list back. Each
 * public call first asks readyClient and does nothing when it gives null. Installs and removals
 * build their row or query at once, then hand inTurn a function that sends it when the item's
 * earlier write has answered. The chain of last writes is static, shared by all instances of the
 * service.
 */
#include "services/sync/library_sync_service.h"

#include "services/backend/paged_select.h"
#include "services/backend/supabase_client.h"
#include "services/sync/row_writes_in_turn.h"
#include "services/sync/sync_client.h"
#include "services/sync/sync_request.h"
#include "utils/async.h"
#include "utils/iso_time.h"

#include <QHash>
#include <QPointer>
#include <optional>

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

namespace {

// The row is taken by value: the coroutine keeps its own copy across suspension, where a reference
// could dangle.
Task<> upsertLibraryRow(SupabaseClient *client, Json row)
{
    auto upserting = boundedSyncRequest(client->scheduler(), LibrarySyncService::kTable,
        client->upsert(LibrarySyncService::kTable, Json::array({row}), QStringLiteral("user_id,content_type,item_id")));
    co_await upserting;
}

Task<> deleteLibraryRows(SupabaseClient *client, PostgrestQuery query)
{
    auto deleting = boundedSyncRequest(client->scheduler(), LibrarySyncService::kTable, client->deleteRows(std::move(query)));
    co_await deleting;
}

} // namespace

Task<> LibrarySyncService::inTurn(SupabaseClient *client, QString contentType, QString itemId, std::function<Task<>()> write)
{
    // Process-wide: every service may record through an instance of its own. A write
    // through a client since gone cannot answer any more and is not waited for.
    struct Turn
    {
        QPointer<SupabaseClient> client;
        SharedFuture<void> done;
    };
    static QHash<QString, Turn> lastWrites;
    // The separator keeps the two parts apart: "a" with "bc" and "ab" with "c" get different keys.
    const QString key = contentType + QChar(0x1F) + itemId;
    std::optional<SharedFuture<void>> before;
    if (const auto found = lastWrites.constFind(key); found != lastWrites.constEnd() && found->client == client) {
        before = found->done;
    }
    Promise<void> done;
    const SharedFuture<void> mine = done.future();
    // Registered before the first wait, so a write asked for meanwhile queues behind this one.
    // With install, removal, install, the removal waits for the first install and the last install
    // for the removal.
    lastWrites.insert(key, Turn{client, mine});
    // The record is a convenience for restoring on another device: a failed write leaves
    // the install or removal standing.
    auto writing = writeWhenTurnComes(std::move(before), std::move(write));
    co_await writing;
    // Reached after a failed write too, since writeWhenTurnComes swallows what the write throws;
    // otherwise the next write of the item would wait for ever.
    done.setValue();
    // Looked up afresh, because the table may have changed during the wait. The entry goes only if
    // it is still this write's; erasing a newer one would let the following write overtake it.
    if (const auto found = lastWrites.constFind(key); found != lastWrites.constEnd() && found->done.state() == mine.state()) {
        lastWrites.erase(found);
    }
}

Task<> LibrarySyncService::recordInstall(QString contentType, QString itemId)
{
    SupabaseClient *client = readyClient();
    if (!client) {
        co_return;
    }
    // The row as it stands when asked for, whenever its turn comes.
    const Json row = {{"user_id", ss(client->currentUserId())}, {"content_type", ss(contentType)}, {"item_id", ss(itemId)},
        {"updated_at", ss(IsoTime::utcMs(client->clock().now()))}};
    // A function and not a started request, so nothing is sent before the turn comes.
    std::function<Task<>()> write = [client, row] { return upsertLibraryRow(client, row); };
    auto writing = inTurn(client, contentType, itemId, std::move(write));
    co_await writing;
}

Task<> LibrarySyncService::recordUninstall(QString contentType, QString itemId)
{
    SupabaseClient *client = readyClient();
    if (!client) {
        co_return;
    }
    PostgrestQuery query(kTable);
    // All three filters are needed: without the item id, the delete would take every item of that
    // type from the account.
    query.eq(QStringLiteral("user_id"), ss(client->currentUserId()))
        .eq(QStringLiteral("content_type"), ss(contentType))
        .eq(QStringLiteral("item_id"), ss(itemId));
    std::function<Task<>()> write = [client, query] { return deleteLibraryRows(client, query); };
    auto writing = inTurn(client, contentType, itemId, std::move(write));
    co_await writing;
}

Task<QList<InstalledLibraryItem>> LibrarySyncService::fetchInstalled()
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
        // A row with a missing field can throw halfway through the loop; clearing keeps a partial
        // list from passing for the whole one.
        items.clear();
    }
    co_return items;
}
