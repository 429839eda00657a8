// The onboarding sample from the local backend's "samples" bucket: what fails it, the
// download's time limit on the client's fake scheduler, and the generated sample filling
// an empty study library.

#include "services/study_pack/sample_pack_service.h"

#include "data/default_topics.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"

#include "backend_test_fixture.h"
#include "memory_study_repository.h"
#include "test_support.h"

#include <QFile>

using namespace std::chrono_literals;
using TestSupport::resultOf;
using TestSupport::runTask;
using TestSupport::start;

namespace {

// Puts objects into the emulator's bucket and fetches them through a service on the fixture's
// client. The service gets a raw pointer to that client, which belongs to the base class and is
// therefore destroyed after the service.
class SamplePackServiceTest : public BackendTest
{
protected:
    SamplePackServiceTest()
    {
        client = makeClient(secrets);
        service = std::make_unique<SamplePackService>(client.get());
    }

    void putSample(const QByteArray &bytes) { emulator.putObject(SamplePackService::kBucket, SamplePackService::kObject, bytes); }

    std::unique_ptr<SamplePackService> service;
};

TEST_F(SamplePackServiceTest, AnythingButAReadablePackIsNoPackAndOneLogLine)
{
    struct Case
    {
        std::optional<QByteArray> object; // none: not in the bucket
        QString logged;
    };
    // Each row breaks at a different stage: an object with no format field, a lone \xC3 lead byte
    // followed by a quote instead of a continuation byte, and valid JSON whose top level is an
    // array.
    const QList<Case> cases = {
        {QByteArray(R"({"passages":[]})"), "[SamplePackService] fetch failed: Unsupported study pack format: (missing)"},
        {QByteArray("{\"format\":\"study-pack-v1\",\"notes\":[],\"x\":\"\xC3\"}"),
            "[SamplePackService] fetch failed: sample pack is not UTF-8"},
        {QByteArray("[1]"), "[SamplePackService] fetch failed: expected a JSON object, got array"},
    };
    for (const Case &c : cases) {
        putSample(*c.object);
        // A new capture for each case keeps the previous case's line out of the comparison, which
        // expects exactly one line.
        LogCapture log;
        EXPECT_FALSE(runTask(service->fetchOnboardingPack()).has_value());
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("[SamplePackService]")), QStringList{c.logged});
    }
    // The format field alone is enough for a valid pack. The result then has a value that is
    // empty, which callers can tell apart from the nullopt of a failed fetch.
    putSample(R"({"format":"study-pack-v1"})");
    const std::optional<StudyPack> bare = runTask(service->fetchOnboardingPack());
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->isEmpty());

    // Without a client the fetch ends in the same way as a bad download: no pack, one log line and
    // no exception.
    SamplePackService withoutClient;
    LogCapture log;
    EXPECT_FALSE(runTask(withoutClient.fetchOnboardingPack()).has_value());
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[SamplePackService]")),
        QStringList{"[SamplePackService] fetch failed: the backend client is not initialised"});
}

TEST_F(SamplePackServiceTest, ADownloadPastTenSecondsIsNoPack)
{
    putSample(R"({"format":"study-pack-v1"})");
    // The hanging request gets no answer, so only the time limit on the fake scheduler can end the
    // fetch.
    emulator.injectFault(Json{{"match", {{"path_re", "^/storage/v1/object/samples/"}}}, {"action", {{"type", "hang"}}}});
    auto fetching = start(service->fetchOnboardingPack());
    // The request must have reached the emulator before time is moved, so that the limit runs out
    // on a download already under way.
    ASSERT_TRUE(TestSupport::waitFor([&] { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/")) == 1; }));
    // At 9 s the fetch is still waiting. One more second makes 10 s, and the limit takes effect at
    // that point, not after it.
    scheduler.advance(9s);
    EXPECT_FALSE(fetching.isReady());
    scheduler.advance(1s);
    ASSERT_TRUE(fetching.isReady());
    EXPECT_FALSE(resultOf(fetching).has_value());
}

TEST_F(SamplePackServiceTest, TheGeneratedSampleFillsAnEmptyStudyLibrary)
{
    QFile generated(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/samples/") + SamplePackService::kObject);
    // The pack is a build product, so a tree without it skips this test instead of failing it.
    if (!generated.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the sample pack was not generated";
    }
    putSample(generated.readAll());
    const std::optional<StudyPack> pack = runTask(service->fetchOnboardingPack());
    ASSERT_TRUE(pack.has_value());

    MemoryPreferenceStore prefs;
    // Marks the note migration as done for the current user before the store loads, so that it has
    // no work left and cannot add to the saves counted at the end.
    prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
    MemoryStudyRepository repository;
    // A new user's library: the built-in topics and nothing else.
    repository.stored.topics = defaultTopics();
    // The second dependency is the sync service. It is null here, so seeding is tested on local
    // storage alone.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, &clock, nullptr, &prefs}};
    runTask(store.initialize());
    runTask(store.seedStudyPack(*pack));
    QStringList ids;
    for (const BiblePassage &passage : store.currentSnapshot().passages) {
        ids.append(passage.id);
    }
    EXPECT_EQ(ids, (QStringList{"john_3_16", "psalms_23_1-6", "romans_8_28"}));
    QStringList topics;
    for (const Topic &topic : store.getTopicsForPassage(QStringLiteral("psalms_23_1-6"))) {
        topics.append(topic.id);
    }
    // Topic order within a passage is not part of this check, hence the sort. The passage ids
    // above are compared in the order the store holds them.
    topics.sort();
    EXPECT_EQ(topics, (QStringList{"consolation", "providence"}));
    // Loading the library and seeding all three passages together cost a single save, so the pack
    // is stored as one change and not passage by passage.
    EXPECT_EQ(repository.saves, 1);
}

} // namespace
