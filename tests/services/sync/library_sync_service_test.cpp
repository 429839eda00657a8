#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"

using TestSupport::runTask;

namespace {

class LibrarySyncTest : public BackendTest
{ };

TEST_F(LibrarySyncTest, InstallsAreUpsertedAndUninstallsDeleted)
{
    signInAsServiceClient();
    LibrarySyncService library;
    runTask(library.recordInstall(QStringLiteral("hymn"), QStringLiteral("trinity-1868")));
    runTask(library.recordInstall(QStringLiteral("commentary"), QStringLiteral("henry")));
    runTask(library.recordInstall(QStringLiteral("hymn"), QStringLiteral("trinity-1868"))); // again: one row
    EXPECT_EQ(emulator.rows(LibrarySyncService::kTable).size(), 2u);
    EXPECT_EQ(runTask(library.fetchInstalled()), (QList<InstalledLibraryItem>{{"commentary", "henry"}, {"hymn", "trinity-1868"}}));

    runTask(library.recordUninstall(QStringLiteral("hymn"), QStringLiteral("trinity-1868")));
    EXPECT_EQ(emulator.requestCount(QStringLiteral("DELETE"), QStringLiteral("/rest/v1/user_installed_library")), 1);
    EXPECT_EQ(runTask(library.fetchInstalled()), (QList<InstalledLibraryItem>{{"commentary", "henry"}}));

    // Failures stay invisible.
    emulator.injectFault(Json::parse(R"({"action":{"type":"status","status":500}})"));
    EXPECT_TRUE(runTask(library.fetchInstalled()).isEmpty());
    EXPECT_NO_THROW(runTask(library.recordInstall(QStringLiteral("letter"), QStringLiteral("x"))));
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
    for (SupabaseClient *backend : {&unconfigured, signedOut.get()}) {
        LibrarySyncService library(backend);
        EXPECT_TRUE(runTask(library.fetchInstalled()).isEmpty());
        runTask(library.recordInstall(QStringLiteral("hymn"), QStringLiteral("a")));
        runTask(library.recordUninstall(QStringLiteral("hymn"), QStringLiteral("a")));
    }
    EXPECT_TRUE(emulator.requestLog().isEmpty());
}

} // namespace
