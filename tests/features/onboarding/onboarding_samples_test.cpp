/*
 * Runs the samples install job against an emulated bucket, a real study store and the bulk install
 * controller. The job fetches a pack first and asks for the store afterwards, and the fixture
 * counts those store lookups. One test feeds a generated pack through to stored passages; the
 * other leaves the bucket empty and follows the error, first directly and then as the controller's
 * failed state.
 */
#include "features/onboarding/application/onboarding_samples.h"

#include "data/default_topics.h"
#include "services/library/library_bulk_install_controller.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "services/study_pack/sample_pack_service.h"
#include "utils/errors.h"

#include "backend_test_fixture.h"
#include "fake_kit_services.h"
#include "memory_study_repository.h"
#include "test_support.h"

#include <QFile>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// The first run's samples job through the app-wide controller, over the emulator's
// "samples" bucket and a new user's study library.
class OnboardingSamplesTest : public BackendTest
{
protected:
    OnboardingSamplesTest()
    {
        // The client has to exist before the service, which is given its raw pointer.
        client = makeClient(secrets);
        service = std::make_unique<SamplePackService>(client.get());
        // The migration mark and the default topics are put in place before initialize() runs, so
        // the store starts from them.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        repository.stored.topics = defaultTopics();
        runTask(store.initialize());
    }

    // Builds a fresh callable for each use. It captures this, so the fixture must outlive any job
    // started from it.
    std::function<Task<>()> job()
    {
        return [this] {
            return installOnboardingSamples([this] { return service->fetchOnboardingPack(); },
                [this]() -> BibleStudyStore & {
                    // Counting here shows whether the job got as far as asking for the store.
                    ++storeLookups;
                    return store;
                });
        };
    }

    QStringList passageIds() const
    {
        QStringList ids;
        for (const BiblePassage &passage : store.currentSnapshot().passages) {
            ids.append(passage.id);
        }
        return ids;
    }

    std::unique_ptr<SamplePackService> service;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // Declared after the repository and the preferences whose addresses it takes, so it is
    // destroyed before them.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, &clock, nullptr, &prefs}};
    FakeKitServices fake;
    // The deleter does nothing because the fake is a member of the fixture; a normal shared_ptr
    // would try to delete it.
    LibraryBulkInstallController controller{std::shared_ptr<KitServices>(&fake, [](KitServices *) {})};
    int storeLookups = 0;
};

} // namespace

TEST_F(OnboardingSamplesTest, TheGeneratedSampleSeedsTheStudyLibraryAndEndsTheJobDone)
{
    QFile generated(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/samples/") + SamplePackService::kObject);
    if (!generated.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the sample pack was not generated";
    }
    // The object must be in the bucket before the job starts, since the job fetches it from there.
    emulator.putObject(SamplePackService::kBucket, SamplePackService::kObject, generated.readAll());
    controller.startSamples(job());
    // The job runs asynchronously, so its end is awaited through the controller's state.
    ASSERT_TRUE(waitFor([&] { return controller.samplesState() == BulkInstallState::done; }));
    EXPECT_EQ(passageIds(), (QStringList{"john_3_16", "psalms_23_1-6", "romans_8_28"}));
    EXPECT_EQ(storeLookups, 1);
}

TEST_F(OnboardingSamplesTest, NoPackFailsTheJobWithItsMessageAndLeavesTheLibraryAlone)
{
    // Nothing in the bucket: the fetch gives no pack.
    try {
        // Run without the controller, the job lets its exception through, so the message can be
        // read; the controller turns the same failure into a state.
        runTask(job()());
        FAIL() << "the job ended without a pack";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Sample pack unavailable"));
    }
    // The missing pack stops the job before it asks for the store.
    EXPECT_EQ(storeLookups, 0);
    controller.startSamples(job());
    ASSERT_TRUE(waitFor([&] { return controller.samplesState() == BulkInstallState::failed; }));
    EXPECT_TRUE(passageIds().isEmpty());
    EXPECT_EQ(repository.saves, 0);
}
