#include "features/ai_chat/data/ai_chat_conversations_remote.h"

#include "services/backend/paged_select.h"
#include "services/backend/supabase_client.h"
#include "services/sync/sync_client.h"
#include "services/sync/sync_request.h"
#include "utils/iso_time.h"

#include <QHash>

namespace {

std::optional<qint64> parseTs(const Json &value)
{
    return value.is_string() ? IsoTime::parseMicros(qs(value.get<std::string>())) : std::nullopt;
}

} // namespace

AiChatConversationsRemote::AiChatConversationsRemote(SupabaseClient *client)
    : m_client(client)
{ }

SupabaseClient *AiChatConversationsRemote::signedInClient() const
{
    return signedInSyncClient(m_client);
}

AiChatConversation AiChatConversationsRemote::fromRow(const Json &row, qint64 nowUs)
{
    AiChatConversation conversation;
    conversation.id = JsonRead::stringOr(row, "id", QString());
    conversation.title = JsonRead::stringOr(row, "title", AiChatConversation::kNewChatTitle);
    conversation.createdAtUs = JsonRead::truncatedIntOr(row, "created_at", 0) * 1000;
    conversation.updatedAtUs = parseTs(row.value("updated_at", Json())).value_or(nowUs);
    conversation.deletedAtUs = parseTs(row.value("deleted_at", Json()));
    conversation.messages = AiChatConversation::storedMessages(JsonRead::memberOrNull(row, "messages"), nowUs);
    return conversation;
}

Json AiChatConversationsRemote::toRow(const AiChatConversation &conversation, const QString &userId, const QString &deviceId)
{
    return Json{
        {"id", ss(conversation.id)},
        {"user_id", ss(userId)},
        {"title", ss(conversation.title)},
        {"messages", AiChatConversation::storedMessagesJson(conversation.messages)},
        {"created_at", conversation.createdAtUs / 1000},
        {"updated_at", ss(IsoTime::utcFromMicros(conversation.updatedAtUs))},
        {"deleted_at", conversation.deletedAtUs ? Json(ss(IsoTime::utcFromMicros(*conversation.deletedAtUs))) : Json(nullptr)},
        {"device_id", ss(deviceId)},
    };
}

Task<QList<AiChatConversation>> AiChatConversationsRemote::pull()
{
    SupabaseClient *client = signedInClient();
    if (!client) {
        co_return QList<AiChatConversation>();
    }
    PostgrestQuery query(kTable);
    query.select(QStringLiteral("*")).eq(QStringLiteral("user_id"), ss(client->currentUserId())).order(QStringLiteral("id"));
    auto reading = boundedSyncRequest(client->scheduler(), kTable, selectAllPages(*client, std::move(query)));
    const QList<Json> rows = co_await reading;
    QList<AiChatConversation> conversations;
    const qint64 now = client->clock().nowUs();
    for (const Json &row : rows) {
        if (row.is_object()) {
            conversations.append(fromRow(row, now));
        }
    }
    co_return conversations;
}

Task<> AiChatConversationsRemote::push(QList<AiChatConversation> conversations, QString deviceId)
{
    SupabaseClient *client = signedInClient();
    if (!client || conversations.isEmpty()) {
        co_return;
    }
    Json rows = Json::array();
    for (const AiChatConversation &conversation : conversations) {
        rows.push_back(toRow(conversation, client->currentUserId(), deviceId));
    }
    auto writing = boundedSyncRequest(client->scheduler(), kTable, client->upsert(kTable, std::move(rows), kConflict));
    co_await writing;
}

QList<AiChatConversation> mergeConversations(const QList<AiChatConversation> &local, const QList<AiChatConversation> &remote)
{
    QList<AiChatConversation> merged;
    QHash<QString, qsizetype> place;
    for (const AiChatConversation &conversation : local) {
        const auto found = place.constFind(conversation.id);
        if (found != place.constEnd()) {
            merged[*found] = conversation;
        } else {
            place.insert(conversation.id, merged.size());
            merged.append(conversation);
        }
    }
    for (const AiChatConversation &conversation : remote) {
        const auto found = place.constFind(conversation.id);
        if (found == place.constEnd()) {
            place.insert(conversation.id, merged.size());
            merged.append(conversation);
        } else if (merged[*found].updatedAtUs < conversation.updatedAtUs) {
            merged[*found] = conversation;
        }
    }
    return merged;
}
