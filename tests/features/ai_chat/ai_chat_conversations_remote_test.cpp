/*
 * Checks how conversations are merged, turned into database rows and exchanged with the backend.
 * Timestamps are kept in microseconds, and the cases differ by as little as one, so a conversion
 * that rounds to milliseconds would pick the wrong copy. The merge and row tests are pure; the
 * last one pushes and pulls through the emulator, first signed out and then signed in.
 */
#include "features/ai_chat/data/ai_chat_conversations_remote.h"

#include "backend_test_fixture.h"
#include "utils/iso_time.h"

using TestSupport::runTask;

namespace {

// QDateTime counts milliseconds, so the factor 1000 gives microseconds. Being a whole millisecond,
// it survives the millisecond created_at column unchanged.
const qint64 kNoonUs = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch() * 1000;

AiChatConversation conversation(const QString &id, qint64 updatedAtUs, const QString &title = QStringLiteral("Grace"))
{
    AiChatConversation value;
    value.id = id;
    value.title = title;
    value.createdAtUs = kNoonUs;
    value.updatedAtUs = updatedAtUs;
    return value;
}

// Joins id and title, so one list comparison covers the order, the membership and which copy won.
QStringList titles(const QList<AiChatConversation> &list)
{
    QStringList out;
    for (const auto &c : list) {
        out.append(c.id + QLatin1Char(':') + c.title);
    }
    return out;
}

TEST(MergeConversationsTest, TheStrictlyNewerCopyWinsToTheMicrosecond)
{
    // "a" is a tie and keeps the local copy; "b" is 1 microsecond newer remotely and is replaced;
    // "c" is newer locally, 5 against 4. "d" exists only remotely and comes after the local ones,
    // whatever its place in the remote list.
    const QList<AiChatConversation> local
        = {conversation("a", kNoonUs, "local a"), conversation("b", kNoonUs, "local b"), conversation("c", kNoonUs + 5, "local c")};
    const QList<AiChatConversation> remote = {conversation("d", kNoonUs, "remote d"), conversation("b", kNoonUs + 1, "remote b"),
        conversation("a", kNoonUs, "remote a"), conversation("c", kNoonUs + 4, "remote c")};
    EXPECT_EQ(titles(mergeConversations(local, remote)), (QStringList{"a:local a", "b:remote b", "c:local c", "d:remote d"}));
}

TEST(AiChatConversationsRemoteTest, RowsCarryMicrosecondsAndReadBackLeniently)
{
    AiChatConversation deleted = conversation("chat_1", kNoonUs + 123456);
    // A whole number of milliseconds, so deleted_at is written with three decimals, while
    // updated_at, ending in 456 microseconds, needs six.
    deleted.deletedAtUs = kNoonUs + 123000;
    const Json storedMessages = Json::array({{{"role", "user"}, {"content", "Hi"}, {"createdAt", 1}}});
    deleted.messages = AiChatConversation::storedMessages(storedMessages, kNoonUs);
    const Json row = AiChatConversationsRemote::toRow(deleted, QStringLiteral("u1"), QStringLiteral("dev"));
    EXPECT_EQ(row,
        Json({{"id", "chat_1"}, {"user_id", "u1"}, {"title", "Grace"}, {"messages", storedMessages}, {"created_at", kNoonUs / 1000},
            {"updated_at", "2026-01-01T12:00:00.123456Z"}, {"deleted_at", "2026-01-01T12:00:00.123Z"}, {"device_id", "dev"}}));
    const AiChatConversation readBack = AiChatConversationsRemote::fromRow(row, 0);
    EXPECT_EQ(readBack.toJson(), deleted.toJson());
    EXPECT_EQ(readBack.updatedAtUs, deleted.updatedAtUs);
    EXPECT_EQ(readBack.deletedAtUs, deleted.deletedAtUs);

    const qint64 now = kNoonUs + 999;
    // Unreadable dates and a messages value that is not a list fall back: the update time becomes
    // the passed now, and the deletion is dropped.
    const AiChatConversation sparse = AiChatConversationsRemote::fromRow(
        Json{{"id", "chat_2"}, {"messages", "oops"}, {"updated_at", "soon"}, {"deleted_at", "never"}}, now);
    EXPECT_EQ(sparse.title, QStringLiteral("New chat"));
    EXPECT_EQ(sparse.createdAtUs, 0);
    EXPECT_EQ(sparse.updatedAtUs, now);
    EXPECT_FALSE(sparse.isDeleted());
    EXPECT_TRUE(sparse.messages.isEmpty());
    // A wrong JSON type in the title, created_at or a message's role is an error, not a default.
    EXPECT_THROW(AiChatConversationsRemote::fromRow(Json{{"id", "x"}, {"title", 3}}, now), JsonDecodeError);
    EXPECT_THROW(AiChatConversationsRemote::fromRow(Json{{"id", "x"}, {"created_at", "1"}}, now), JsonDecodeError);
    EXPECT_THROW(AiChatConversationsRemote::fromRow(Json{{"id", "x"}, {"messages", Json::array({{{"role", 1}}})}}, now), JsonDecodeError);
}

class AiChatConversationsRemoteBackendTest : public BackendTest
{ };

TEST_F(AiChatConversationsRemoteBackendTest, PullAndPushAreTheSignedInUsersOnly)
{
    client = makeClient(secrets);
    AiChatConversationsRemote remote(client.get());
    // Signed out, a pull yields an empty list and a push does nothing; neither one reaches the
    // network.
    EXPECT_TRUE(runTask(remote.pull()).isEmpty());
    runTask(remote.push({conversation("chat_1", kNoonUs)}, QStringLiteral("dev")));
    EXPECT_TRUE(emulator.requestLog().isEmpty());

    userId = signIn(*client);
    // An empty push is skipped even with a user signed in.
    runTask(remote.push({}, QStringLiteral("dev")));
    EXPECT_TRUE(emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/")).isEmpty());
    runTask(remote.push({conversation("chat_1", kNoonUs + 7), conversation("chat_2", kNoonUs)}, QStringLiteral("dev")));
    // Pushing an id again updates its row, so two rows remain after three were sent. The time that
    // comes back, 8 microseconds past noon, shows that the server keeps the full precision.
    runTask(remote.push({conversation("chat_1", kNoonUs + 8, "Renamed")}, QStringLiteral("dev")));
    const auto pulled = runTask(remote.pull());
    ASSERT_EQ(pulled.size(), 2);
    EXPECT_EQ(pulled[0].title, QStringLiteral("Renamed"));
    EXPECT_EQ(pulled[0].updatedAtUs, kNoonUs + 8);
}

} // namespace
