/*
 * Checks how installed library items are mirrored to a backend table, using an emulator that
 * counts requests and can inject faults. Writes for one item, identified by its kind and id, go
 * out one after another, while writes for other items proceed independently. Backend failures are
 * swallowed: a failed fetch gives an empty list and a failed write does not throw. Without a
 * configured and signed-in client, no request is made.
 */
#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"

using TestSupport::runTask;

namespace {

class LibrarySyncTest : public BackendTest
{ };

TEST_F(LibrarySyncTest, InstallsAreUpsertedAndUninstallsDeleted)
{
    signInAsServiceClient();
    // No client is passed, so the service depends on the sign-in on the line above having set one
    // up.
    LibrarySyncService library;
    runTask(library.recordInstall(QStringLiteral("hymn"), QStringLiteral("trinity-1868")));
    runTask(library.recordInstall(QStringLiteral("commentary"), QStringLiteral("henry")));
    runTask(library.recordInstall(QStringLiteral("hymn"), QStringLiteral("trinity-1868"))); // again: one row
    EXPECT_EQ(emulator.rows(LibrarySyncService::kTable).size(), 2u);
    // The hymn was recorded first, yet the commentary is listed first, so the result does not
    // follow the order of installation.
    EXPECT_EQ(runTask(library.fetchInstalled()), (QList<InstalledLibraryItem>{{"commentary", "henry"}, {"hymn", "trinity-1868"}}));

    runTask(library.recordUninstall(QStringLiteral("hymn"), QStringLiteral("trinity-1868")));
    EXPECT_EQ(emulator.requestCount(QStringLiteral("DELETE"), QStringLiteral("/rest/v1/user_installed_library")), 1);
    EXPECT_EQ(runTask(library.fetchInstalled()), (QList<InstalledLibraryItem>{{"commentary", "henry"}}));

    // Failures stay invisible.
    emulator.injectFault(Json::parse(R"({"action":{"type":"status","status":500}})"));
    // The 500 turns into an empty list, so a caller cannot tell a failed fetch from an empty
    // library by the result.
    EXPECT_TRUE(runTask(library.fetchInstalled()).isEmpty());
    EXPECT_NO_THROW(runTask(library.recordInstall(QStringLiteral("letter"), QStringLiteral("x"))));
}

// Asked for back to back, an item's writes reach the backend in the order asked, so the
// row ends as the last one left it; other items' writes do not wait.
TEST_F(LibrarySyncTest, AnItemsWritesGoOutInTheOrderAskedFor)
{
    signInAsServiceClient();
    LibrarySyncService library;
    const QString table = QStringLiteral("/rest/v1/") + LibrarySyncService::kTable;
    // Long enough that the other item's removal answers first on a busy machine.
    emulator.injectFault(Json::parse(R"({"match":{"method":"POST"},"times":1,"action":{"type":"delay_head_ms","ms":1500}})"));
    // All three writes are asked for before any is awaited. The delay holds only the first POST,
    // so the removal of kjv:john has to queue behind it while the hymn removal can go straight
    // out.
    const auto install = share(library.recordInstall(QStringLiteral("bible_audio"), QStringLiteral("kjv:john")));
    const auto removal = share(library.recordUninstall(QStringLiteral("bible_audio"), QStringLiteral("kjv:john")));
    const auto other = share(library.recordUninstall(QStringLiteral("hymn"), QStringLiteral("a")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return other.isReady(); }));
    EXPECT_EQ(emulator.requestCount(QStringLiteral("DELETE"), table), 1) << "only the other item's removal while the install is out";
    // The install is held for 1.5 s of real time, so the wait allows 5 s. Once the removal has
    // answered, the install ahead of it must have finished too.
    ASSERT_TRUE(TestSupport::waitUntilReady(removal, std::chrono::seconds(5)));
    EXPECT_TRUE(install.isReady());
    EXPECT_EQ(emulator.requestCount(QStringLiteral("DELETE"), table), 2);
    // The removal was asked for last, so no row is left. Had it overtaken the install, the row
    // would still be there.
    EXPECT_TRUE(emulator.rows(LibrarySyncService::kTable).empty());

    // A removal that fails does not hold up the install after it.
    emulator.injectFault(Json::parse(R"({"match":{"method":"DELETE"},"times":1,"action":{"type":"status","status":500}})"));
    const auto failing = share(library.recordUninstall(QStringLiteral("bible_audio"), QStringLiteral("kjv:john")));
    // This install queues behind the failing removal of the same item. Its row appearing below
    // proves that the queue moves on after an error.
    runTask(library.recordInstall(QStringLiteral("bible_audio"), QStringLiteral("kjv:john")));
    EXPECT_TRUE(failing.isReady());
    EXPECT_EQ(runTask(library.fetchInstalled()), (QList<InstalledLibraryItem>{{"bible_audio", "kjv:john"}}));
}

TEST_F(LibrarySyncTest, NotReadyMeansNoRequestAtAll)
{
    MemorySecretStore unconfiguredSecrets;
    SupabaseClient::Deps deps;
    deps.config = BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")};
    deps.scheduler = &scheduler;
    deps.secrets = &unconfiguredSecrets;
    SupabaseClient unconfigured(deps);
    auto signedOut = makeClient(secrets);
    // Runs the same three calls against a client with a config of its own and against one with no
    // user signed in. The calls must finish quietly in both cases.
    for (SupabaseClient *backend : {&unconfigured, signedOut.get()}) {
        LibrarySyncService library(backend);
        EXPECT_TRUE(runTask(library.fetchInstalled()).isEmpty());
        runTask(library.recordInstall(QStringLiteral("hymn"), QStringLiteral("a")));
        runTask(library.recordUninstall(QStringLiteral("hymn"), QStringLiteral("a")));
    }
    EXPECT_TRUE(emulator.requestLog().isEmpty());
}

} // namespace
