// A persisted sign-in that cannot be read: the client starts signed out, drops the copy
// and tells the user once, whatever is wrong with it; one that is readable says nothing.

#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/lifecycle/start_notices.h"

#include "test_support.h"
#include "utils/json.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

std::unique_ptr<SupabaseClient> restoringClient(MemorySecretStore &secrets)
{
    // No backend: restoring reads the secret store only.
    return std::make_unique<SupabaseClient>(SupabaseClient::Deps{
        BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("k")}, nullptr, nullptr, nullptr, &secrets});
}

} // namespace

TEST(SupabaseSessionRestoreTest, AnUnreadableStoredSessionIsDroppedAndSaidOnce)
{
    StartNotices::instance().resetForTesting();
    const QString stored[] = {QStringLiteral("{\"access_token\": \"cut"), QStringLiteral("not json"), QStringLiteral("[1, 2]"),
        QStringLiteral("{\"access_token\": 7}")};
    for (const QString &value : stored) {
        SCOPED_TRACE(value.toStdString());
        MemorySecretStore secrets;
        runTask(secrets.write(SupabaseClient::kSessionSecretKey, value));
        auto client = restoringClient(secrets);
        runTask(client->restoreSession());
        EXPECT_FALSE(client->isSignedIn());
        EXPECT_FALSE(secrets.peek(SupabaseClient::kSessionSecretKey));
    }
    EXPECT_EQ(StartNotices::instance().take(), QStringList{SupabaseClient::kUnreadableSessionNotice}) << "once in the run";

    MemorySecretStore none;
    auto signedOut = restoringClient(none);
    runTask(signedOut->restoreSession());
    EXPECT_TRUE(StartNotices::instance().pending().isEmpty()) << "nothing stored is nothing to tell";
    StartNotices::instance().resetForTesting();
}
