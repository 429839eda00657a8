// The assistant's conversations on the device: ids, titles, the cap with tombstones, the
// selection, identity-based edits, deletion, the namespace of a reload, and a write that
// fails.

#include "features/ai_chat/application/ai_chat_conversations_store.h"

#include "recording_preference_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/clock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Gives each test an initialised store over in-memory preferences and a clock that moves only when
// told to. The store holds pointers to both, so they are declared before it and outlive it.
class AiChatConversationsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { runTask(store.initialize()); }
    // The session's user is static. Clearing it keeps one test's user from choosing the storage
    // key of the next.
    void TearDown() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Reads what was written under the current user's key. A key never written gives JSON null,
    // which differs from an empty list.
    Json stored() const
    {
        return parseJson(prefs.getString(UserSession::key(AiChatConversationsStore::kKey)).value_or(QStringLiteral("null")));
    }

    FakeClock clock;
    MemoryPreferenceStore prefs;
    AiChatConversationsStore store{AiChatConversationsStoreDeps{&prefs, &clock}};
};

TEST_F(AiChatConversationsStoreTest, NewConversationsGoFirstAndTheCapCountsTombstones)
{
    const AiChatConversation first = store.startConversation();
    // The id is the clock's microseconds in base 36, so two conversations started without
    // advancing the clock would share an id. The tests advance it for this reason.
    EXPECT_EQ(first.id, QStringLiteral("chat_") + QString::number(clock.nowUs(), 36));
    EXPECT_EQ(first.title, QStringLiteral("New chat"));
    EXPECT_EQ(store.current()->id, first.id);
    runTask(store.deleteConversation(first.id)); // the oldest is a tombstone
    // Starts at 1 because the tombstone already takes a place: 49 more make 50.
    for (int i = 1; i < AiChatConversationsStore::kCap; ++i) {
        clock.advance(1s);
        store.startConversation();
    }
    ASSERT_EQ(store.allRaw().size(), 50);
    EXPECT_EQ(store.allRaw().last().id, first.id);
    clock.advance(1s);
    // The 51st entry pushes out the last one in the list, which is the tombstone. All 50 that
    // remain are live.
    const AiChatConversation newest = store.startConversation();
    ASSERT_EQ(store.allRaw().size(), 50);
    EXPECT_EQ(store.allRaw().first().id, newest.id);
    for (const AiChatConversation &conversation : store.allRaw()) {
        EXPECT_NE(conversation.id, first.id);
    }
    EXPECT_EQ(store.conversations().size(), 50);
    // startConversation returns before its write is done, so the events are pumped before storage
    // is read.
    TestSupport::pumpEvents();
    EXPECT_EQ(stored().size(), 50u);
}

TEST_F(AiChatConversationsStoreTest, TheFirstUserMessageNamesAnEmptyConversation)
{
    struct Case
    {
        const char *name;
        QStringList roles; // the messages in order
        const char *content;
        const char *title;
    };
    // 41 characters, one more than a title keeps, so the "y" must give way to the ellipsis.
    const QString fortyOne = QString(40, QLatin1Char('x')) + QLatin1Char('y');
    // Runs of blanks collapse to one space and the ends are trimmed; if nothing is left, the
    // default title stays. A conversation the assistant opened is no longer empty when the user
    // writes, so it keeps the default too. The cut falls after 40 characters: 39 letters and the
    // blank, which is not trimmed.
    const Case cases[] = {
        {"a short question", {"user"}, "  What   does\nJohn 3:16 mean? ", "What does John 3:16 mean?"},
        {"blanks only", {"user"}, " \n\t ", "New chat"},
        {"the assistant speaks first", {"assistant", "user"}, "Later question", "New chat"},
        {"a cut keeps a blank before the ellipsis", {"user"}, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bcd",
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa …"},
    };
    for (const Case &c : cases) {
        store.startConversation();
        for (const QString &role : c.roles) {
            const QString content = QString::fromUtf8(c.content);
            runTask(store.appendMessage(
                role == QLatin1String("user") ? AiChatMessage::user(content, clock) : AiChatMessage::assistant(content, {}, clock)));
        }
        EXPECT_EQ(store.current()->title, QString::fromUtf8(c.title)) << c.name;
    }
    store.startConversation();
    runTask(store.appendMessage(AiChatMessage::user(fortyOne, clock)));
    EXPECT_EQ(store.current()->title, QString(40, QLatin1Char('x')) + QStringLiteral("…"));
    // Only the first message names the conversation; a later one leaves the title as it is.
    runTask(store.appendMessage(AiChatMessage::user(QStringLiteral("Second"), clock)));
    EXPECT_EQ(store.current()->title, QString(40, QLatin1Char('x')) + QStringLiteral("…"));
}

TEST_F(AiChatConversationsStoreTest, SelectionAndDeletion)
{
    QSignalSpy changes(&store, &AiChatConversationsStore::changed);
    const AiChatConversation a = store.startConversation();
    clock.advance(1s);
    const AiChatConversation b = store.startConversation();
    // Drops the signals from starting the two conversations, so the count below covers the
    // selections alone. Selecting the current one again emits nothing, which leaves 1.
    changes.clear();
    store.selectConversation(a.id);
    EXPECT_EQ(store.current()->id, a.id);
    store.selectConversation(a.id);
    EXPECT_EQ(changes.size(), 1);

    clock.advance(1s);
    runTask(store.deleteConversation(a.id));
    EXPECT_FALSE(store.current());
    EXPECT_FALSE(store.currentId());
    // "b" was started later and stands first, so "a" is at index 1. Deleting keeps the entry in
    // place and stamps both times, so that the deletion counts as the newest change.
    const AiChatConversation tombstone = store.allRaw()[1];
    EXPECT_EQ(tombstone.deletedAtUs, clock.nowUs());
    EXPECT_EQ(tombstone.updatedAtUs, clock.nowUs());
    EXPECT_EQ(store.conversations().size(), 1);

    const Json before = stored();
    changes.clear();
    // Deleting a tombstone or an unknown id is a no-op: no signal, and storage stays the same. A
    // second deletion must not move the time of the first.
    runTask(store.deleteConversation(a.id));
    runTask(store.deleteConversation(QStringLiteral("chat_unknown")));
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(stored(), before);

    store.selectConversation(a.id);
    EXPECT_FALSE(store.current()); // a tombstone is never current
    // With nothing selected, a new conversation is started although "b" is still live; the next
    // call returns that same one.
    const AiChatConversation fresh = store.ensureCurrent();
    EXPECT_NE(fresh.id, a.id);
    EXPECT_NE(fresh.id, b.id);
    EXPECT_EQ(store.ensureCurrent().id, fresh.id);
}

TEST_F(AiChatConversationsStoreTest, EditsFindTheMessageByIdentity)
{
    store.startConversation();
    // Both messages have the same text and the same time, so only the pointer tells them apart. A
    // search by content would hit the first one.
    const AiChatMessagePtr first = AiChatMessage::assistant(QStringLiteral("Same"), {}, clock);
    const AiChatMessagePtr twin = AiChatMessage::assistant(QStringLiteral("Same"), {}, clock);
    runTask(store.appendMessage(first));
    runTask(store.appendMessage(twin));

    // Resolving gives a new message object, and the update swaps it in at the twin's position.
    const AiChatMessagePtr resolved = twin->resolveProposal();
    runTask(store.updateMessage(twin, resolved));
    ASSERT_EQ(store.current()->messages.size(), 2);
    EXPECT_EQ(store.current()->messages[0], first);
    EXPECT_EQ(store.current()->messages[1], resolved);

    clock.advance(5s);
    const qint64 before = store.current()->updatedAtUs;
    // The old pointer is no longer in the list, so nothing is removed. The clock was moved
    // beforehand so that a wrongly refreshed update time would show.
    runTask(store.removeMessage(twin)); // already replaced
    EXPECT_EQ(store.current()->updatedAtUs, before);
    runTask(store.removeMessage(first));
    EXPECT_EQ(store.current()->messages, QList<AiChatMessagePtr>{resolved});
    EXPECT_EQ(store.current()->updatedAtUs, clock.nowUs());

    // An append to a conversation by id, whichever is current; none to a tombstone.
    const QString earlier = store.current()->id;
    const AiChatConversation other = store.startConversation();
    // A reply can arrive after the user has moved on. It goes to the conversation it belongs to
    // without changing the selection.
    runTask(store.appendMessageTo(earlier, AiChatMessage::assistant(QStringLiteral("Late reply"), {}, clock)));
    EXPECT_EQ(store.current()->id, other.id);
    EXPECT_TRUE(store.current()->messages.isEmpty());
    runTask(store.deleteConversation(earlier));
    runTask(store.appendMessageTo(earlier, AiChatMessage::assistant(QStringLiteral("Lost"), {}, clock)));
    for (const AiChatConversation &conversation : store.allRaw()) {
        if (conversation.id == earlier) {
            // The two are the resolved message and the late reply; the append made after the
            // deletion left no trace.
            EXPECT_EQ(conversation.messages.size(), 2);
            EXPECT_EQ(conversation.messages.last()->content, QStringLiteral("Late reply"));
        }
    }
}

TEST_F(AiChatConversationsStoreTest, NothingIsCurrentAfterARestartAndAReloadReadsTheNewUser)
{
    store.startConversation();
    runTask(store.appendMessage(AiChatMessage::user(QStringLiteral("Mine"), clock)));
    TestSupport::pumpEvents();

    // Gives the early conversation an id of its own, different from the stored one.
    clock.advance(1s);
    AiChatConversationsStore restarted(AiChatConversationsStoreDeps{&prefs, &clock});
    const AiChatConversation early = restarted.startConversation(); // made while the load is on its way
    runTask(restarted.initialize());
    // Loading adds the stored conversations behind the early one and does not overwrite it.
    EXPECT_EQ(restarted.allRaw().size(), 2);
    EXPECT_EQ(restarted.allRaw()[0].id, early.id);
    EXPECT_EQ(restarted.allRaw()[1].title, QStringLiteral("Mine"));

    AiChatConversationsStore later(AiChatConversationsStoreDeps{&prefs, &clock});
    runTask(later.initialize());
    EXPECT_FALSE(later.current());

    // The user has to be set before the key is built, since the key depends on who is signed in.
    UserSession::setFromSupabaseUserId(QStringLiteral("other-user"));
    prefs.setString(UserSession::key(AiChatConversationsStore::kKey),
        QStringLiteral("[{\"id\":\"chat_theirs\",\"title\":\"Theirs\",\"createdAt\":1,\"updatedAt\":2,\"messages\":[]}]"));
    runTask(later.reload());
    // The reload replaces the list instead of merging, so the previous user's conversations are
    // gone from memory.
    ASSERT_EQ(later.allRaw().size(), 1);
    EXPECT_EQ(later.allRaw()[0].id, QStringLiteral("chat_theirs"));
}

TEST(AiChatConversationsStoreWriteTest, AFailingWriteReachesTheCallerAndNotifiesNobody)
{
    FakeClock clock;
    RecordingPreferenceStore prefs;
    AiChatConversationsStore store(AiChatConversationsStoreDeps{&prefs, &clock});
    runTask(store.initialize());
    int hooked = 0;
    store.setChangeHook([&](QList<AiChatConversation>) { ++hooked; });
    store.startConversation();
    // The hook runs only after the write, so events are pumped to let the first one finish and
    // count as 1.
    TestSupport::pumpEvents();
    EXPECT_EQ(hooked, 1);
    QSignalSpy changes(&store, &AiChatConversationsStore::changed);
    // Makes each later write fail, whatever its key. The store was loaded and written to normally
    // before this.
    prefs.failWrite = [](const QString &) { return true; };
    // The error passes through the returned task to the caller, and neither the signal nor the
    // hook reports a change that was not saved.
    EXPECT_THROW(runTask(store.appendMessage(AiChatMessage::user(QStringLiteral("Lost?"), clock))), std::runtime_error);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(store.current()->messages.size(), 1); // memory changed first
}

} // namespace
