#include "services/network/app_network_access.h"

#include "services/backend/backend_config.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/online_bible_chapters.h"
#include "services/bible/remote_bible_service.h"
#include "services/downloads/binary_download_client.h"
#include "test_support.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <cstdio>
#include <cstdlib>
#include <memory>

// What the application object's destructor does first (Qt's own, exported): the routines
// added with qAddPostRoutine.
void qt_call_post_routines();

namespace {

using TestSupport::runTask;

const QString kPlaceholder = QStringLiteral("https://YOUR_PROJECT.supabase.co");

// The one door every request goes through refuses the placeholder host in whatever case
// or place it appears, answering at once without a status; any other address goes out.
TEST(AppNetworkAccessTest, ARequestForThePlaceholderBackendNeverLeaves)
{
    setLogEcho(false);
    AppNetworkAccessManager network;
    const QString refused[] = {
        kPlaceholder + QStringLiteral("/storage/v1/object/public/bibles/translations/sblgnt/index.json"),
        QStringLiteral("https://your_project.supabase.co/rest/v1/user_devices?select=*"),
        QStringLiteral("http://127.0.0.1:9/YOUR_PROJECT/functions/v1/bible-text"),
    };
    for (const QString &address : refused) {
        SCOPED_TRACE(address.toStdString());
        ScopedNetworkRequestLog log;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
        EXPECT_TRUE(reply->isFinished());
        EXPECT_EQ(reply->error(), QNetworkReply::ProtocolInvalidOperationError);
        EXPECT_EQ(reply->errorString(), BackendConfig::kNotConfiguredMessage);
        EXPECT_FALSE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
        EXPECT_TRUE(TestSupport::waitFor([&] { return reply->isFinished(); }));
        EXPECT_TRUE(log.sent().isEmpty());
        EXPECT_EQ(log.refused().size(), 1);
    }
    ScopedNetworkRequestLog log;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:9/rest/v1/x")))));
    EXPECT_EQ(log.sent().size(), 1);
    EXPECT_TRUE(log.refused().isEmpty());
    reply->abort();
    setLogEcho(true);
}

// A build without a backend: every feature that would reach it answers as it does without
// one, and the request log stays empty (not even a refused request).
TEST(AppNetworkAccessTest, FeaturesOfABuildWithoutABackendSendNothing)
{
    TestSupport::ScopedAppPaths paths;
    MemorySecretStore secrets;
    RemoteBibleService packs(RemoteBibleService::Deps{nullptr, nullptr, kPlaceholder});
    BibleJsonService text(BibleJsonService::Deps{nullptr, &packs});
    ApiBibleService online(ApiBibleService::Deps{{}, kPlaceholder});
    SupabaseClient::Deps clientDeps;
    clientDeps.config = BackendConfig{kPlaceholder, QStringLiteral("sb_publishable_placeholder")};
    clientDeps.secrets = &secrets;
    SupabaseClient client(clientDeps);

    const struct
    {
        const char *what;
        std::function<void()> run;
    } cases[] = {
        {"the SBLGNT index", [&] { EXPECT_THROW(runTask(text.loadBibleData(QStringLiteral("sblgnt"))), StateError); }},
        {"an SBLGNT book",
            [&] { EXPECT_THROW(runTask(packs.fetchBookJson(QStringLiteral("sblgnt"), QStringLiteral("john"))), StateError); }},
        {"the SBLGNT download", [&] { EXPECT_THROW(runTask(packs.download(QStringLiteral("sblgnt"))), StateError); }},
        {"an online chapter",
            [&] {
                EXPECT_FALSE(runTask(online.fetchChapter(QStringLiteral("63097d2a0a2f7db3-01"), QStringLiteral("john"), 3)).has_value());
            }},
        {"a backend function", [&] { EXPECT_THROW(runTask(client.invokeFunction(QStringLiteral("bible-text"))), StateError); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedNetworkRequestLog log;
        c.run();
        EXPECT_TRUE(log.sent().isEmpty());
        EXPECT_TRUE(log.refused().isEmpty());
    }
}

// The process-wide managers (the one for requests that are nobody's own, the backend
// functions', the downloads') and the replies still out on them go as the application
// object goes, while its threads are there: not after main returns, nor never. The next
// use, under a later application object, makes them again. In a child process, which can
// end its application's life early.
TEST(AppNetworkAccessTest, TheProcessWideManagersGoWithTheApplicationObject)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        setLogEcho(false);
        const QUrl nowhere(QStringLiteral("http://127.0.0.1:9/"));
        const QPointer<QNetworkAccessManager> shared = &AppNetworkAccessManager::shared();
        const QPointer<QNetworkAccessManager> functions = &SupabaseEdgeHttp::client();
        const struct
        {
            const char *what;
            QPointer<QObject> object;
        } kept[] = {
            {"the shared manager", shared.data()},
            {"the functions' manager", functions.data()},
            {"a picture's reply", shared->get(QNetworkRequest(nowhere))},
            {"a function's reply", functions->get(QNetworkRequest(nowhere))},
            {"a download's reply", BinaryDownloadClient::client().send("GET", nowhere)},
        };
        QByteArray left;
        if (&AppNetworkAccessManager::shared() != shared.data()) {
            left += "a second shared manager; ";
        }
        qt_call_post_routines();
        for (const auto &k : kept) {
            if (k.object) {
                left += QByteArray(k.what) + " outlives the application; ";
            }
        }
        std::fputs(left.constData(), stderr);
        std::_Exit(left.isEmpty() ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

} // namespace
