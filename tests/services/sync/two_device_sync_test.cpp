// Two devices of one account editing study data through a backend that drops requests
// and expires tokens: once the faults stop and both have synced, both hold exactly the
// data the edits made, and so does the backend.

#include "study_samples.h"
#include "study_store_test_access.h"
#include "sync_device_fixture.h"

#include <algorithm>

using namespace std::chrono_literals;
using namespace StudySamples;
using TestSupport::runTask;
using TestSupport::start;

namespace {

template<typename T>
void sortById(QList<T> &items)
{
    std::sort(items.begin(), items.end(), [](const T &a, const T &b) { return a.id < b.id; });
}

// Order within lists is each device's own (remote newcomers go last); content is not.
BibleStudySnapshot normalized(BibleStudySnapshot snapshot)
{
    sortById(snapshot.passages);
    sortById(snapshot.topics);
    sortById(snapshot.references);
    sortById(snapshot.notes);
    sortById(snapshot.markups);
    sortById(snapshot.verseNotes);
    sortById(snapshot.verseNoteAppearances);
    QStringList ids = snapshot.passageTopics.passageIds();
    std::sort(ids.begin(), ids.end());
    PassageTopicMap pairs;
    for (const QString &id : ids) {
        QStringList topics = snapshot.passageTopics.value(id);
        std::sort(topics.begin(), topics.end());
        pairs.insert(id, topics);
    }
    snapshot.passageTopics = pairs;
    snapshot.deletedTopicIds.clear();
    return snapshot;
}

template<typename T>
void removeId(QList<T> &items, const QString &id)
{
    items.removeIf([&](const T &item) { return item.id == id; });
}

class TwoDeviceSyncTest : public BackendTest
{
protected:
    void SetUp() override
    {
        emulator.authConfig().accessTokenTtlS = 150;
        for (auto *device : {&a, &b}) {
            *device = std::make_unique<SyncDevice>([this](SecretStore &store) { return makeClient(store); }, scheduler, clock);
            userId = signIn(*(*device)->client);
        }
        UserSession::setFromSupabaseUserId(userId);
        runTask(a->store.initialize());
        runTask(b->store.initialize());
    }

    int pullsOk() const { return log.linesStartingWith(QStringLiteral("[SyncService] pull OK")).size(); }

    // Runs fake time in short steps until `done`; a push waiting for its retry gets the
    // whole 20 s at once, since nothing else is in flight then.
    void drive(SyncDevice &device, const std::function<bool()> &done)
    {
        for (int step = 0; step < 3000 && !done(); ++step) {
            TestSupport::pumpEventsFor(3ms);
            if (done()) {
                break;
            }
            if (device.sync.isRetryScheduled() && !device.sync.isPushRunning()) {
                scheduler.advance(SyncService::kPushRetryDelay);
            } else {
                scheduler.advance(100ms);
            }
        }
        ASSERT_TRUE(done()) << log.lines().mid(log.lines().size() - 20).join('\n').toStdString();
    }

    // Pulls until one pull gets through.
    void pullUntilOk(SyncDevice &device)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            const int before = pullsOk();
            auto pulling = start(device.sync.pullAndRefresh(device.store));
            drive(device, [&] { return pulling.isReady(); });
            TestSupport::resultOf(pulling);
            if (pullsOk() > before) {
                return;
            }
        }
        FAIL() << "no pull got through";
    }

    void pushUntilSettled(SyncDevice &device)
    {
        drive(device, [&] { return device.pushSettled(); });
    }

    LogCapture log;
    std::unique_ptr<SyncDevice> a;
    std::unique_ptr<SyncDevice> b;
};

TEST_F(TwoDeviceSyncTest, EditsThroughAnUnreliableBackendEndEqualEverywhere)
{
    // Every tenth table request is dropped. Qt sends a request dropped on a reused
    // connection once more by itself, which heals most drops, so some requests also fail
    // outright: every 37th of the rest with a server error, every 41st of what is left
    // with an expired token. Access tokens live 150 s of the fake time the retries move
    // on, so sessions are renewed along the way.
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"^/rest/v1/"},"every":10,"action":{"type":"drop_before_head"}})"));
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"^/rest/v1/"},"every":37,"action":{"type":"status","status":503}})"));
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"^/rest/v1/"},"every":41,"action":{"type":"expired_jwt"}})"));

    const auto editNote = [this](const QString &content) {
        return [this, content](BibleStudySnapshot &s) {
            for (StudyNote &n : s.notes) {
                if (n.id == QStringLiteral("n1")) {
                    n.content = content;
                    n.updatedAt = clock.nowMs();
                }
            }
        };
    };
    struct Edit
    {
        const char *what;
        bool onA;
        std::function<void(BibleStudySnapshot &)> apply;
    };
    const Edit edits[] = {
        {"A studies John 3:16 with a note and a highlight", true,
            [this](BibleStudySnapshot &s) {
                s.passages.append(passage("john_3_16"));
                s.notes.append(note("n1", "first", clock.nowMs()));
                s.markups.append(highlight("h1"));
            }},
        {"B edits the note", false, editNote("second")},
        {"A deletes the highlight and makes another", true,
            [](BibleStudySnapshot &s) {
                removeId(s.markups, "h1");
                s.markups.append(highlight("h2", "#81D4FA"));
            }},
        {"B deletes the passage", false, [](BibleStudySnapshot &s) { removeId(s.passages, "john_3_16"); }},
        {"A makes the passage again", true, [](BibleStudySnapshot &s) { s.passages.append(passage("john_3_16", "re-created")); }},
        {"B makes the first highlight again", false, [](BibleStudySnapshot &s) { s.markups.append(highlight("h1", "#A5D6A7")); }},
        {"A edits the note", true, editNote("third")},
        {"B studies Romans 8:28 under a new topic", false,
            [this](BibleStudySnapshot &s) {
                s.passages.append(passage("romans_8_28"));
                s.topics.append(topic("topic-hope", clock.nowMs(), "Hope"));
                s.passageTopics.insert("romans_8_28", {"topic-hope"});
            }},
        {"A deletes Romans 8:28 and its topic link", true,
            [](BibleStudySnapshot &s) {
                removeId(s.passages, "romans_8_28");
                s.passageTopics.remove("romans_8_28");
            }},
        {"B makes Romans 8:28 and the link again", false,
            [](BibleStudySnapshot &s) {
                s.passages.append(passage("romans_8_28"));
                s.passageTopics.insert("romans_8_28", {"topic-hope"});
            }},
        {"A deletes the second highlight and edits the note", true,
            [&](BibleStudySnapshot &s) {
                removeId(s.markups, "h2");
                editNote("fourth")(s);
            }},
        {"B deletes the note", false, [](BibleStudySnapshot &s) { removeId(s.notes, "n1"); }},
        {"A writes the note again", true, [this](BibleStudySnapshot &s) { s.notes.append(note("n1", "fifth", clock.nowMs())); }},
    };

    // Both devices start from the built-in topics.
    BibleStudySnapshot expected = a->data();
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.what);
        SyncDevice &device = edit.onA ? *a : *b;
        scheduler.advance(1s);
        pullUntilOk(device);
        // The device has every earlier edit before it makes its own.
        ASSERT_EQ(normalized(device.data()), normalized(expected));
        edit.apply(expected);
        BibleStudySnapshot changed = device.data();
        edit.apply(changed);
        runTask(BibleStudyStoreTestAccess::replaceData(device.store, changed));
        pushUntilSettled(device);
    }
    // The faults did bite, and sessions were renewed.
    EXPECT_GT(log.linesStartingWith(QStringLiteral("[SyncService] transient pull error")).size(), 0);
    EXPECT_GT(log.linesStartingWith(QStringLiteral("[SyncService] push failed")).size(), 0);
    EXPECT_GT(emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/auth/v1/token")), 2);

    emulator.clearFaults();
    for (int round = 0; round < 2; ++round) {
        pullUntilOk(*a);
        pullUntilOk(*b);
    }
    EXPECT_EQ(normalized(a->data()), normalized(expected));
    EXPECT_EQ(normalized(b->data()), normalized(expected));
    EXPECT_EQ(normalized(runTask(a->sync.repository().load())), normalized(expected));
}

} // namespace
