#include "services/network/reply_wait.h"

#include "services/downloads/tiny_http_server_fixture.h"
#include "test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

TEST(ReplyWait, AReplyDeletedWithItsManagerNeverWakesItsWaiter)
{
    // The backend takes every request and never answers.
    TinyHttpServer server;
    server.setHandler([](const TinyHttpServer::Request &, TinyHttpServer::Exchange &) {});
    FakeScheduler scheduler;
    using Started = std::function<bool()>; // is the wait over
    const struct
    {
        const char *what;
        std::function<Started(QNetworkReply *)> start;
    } cases[] = {
        {"finished",
            [&](QNetworkReply *reply) -> Started {
                auto wait = TestSupport::start(ReplyWait::finished(reply, scheduler, 30s));
                return [wait] { return wait.isReady(); };
            }},
        {"head",
            [&](QNetworkReply *reply) -> Started {
                auto wait = TestSupport::start(ReplyWait::head(reply, scheduler, 30s));
                return [wait] { return wait.isReady(); };
            }},
        {"activity",
            [&](QNetworkReply *reply) -> Started {
                auto wait = TestSupport::start(ReplyWait::activity(reply, scheduler, 30s));
                return [wait] { return wait.isReady(); };
            }},
    };
    for (const auto &c : cases) {
        auto manager = std::make_unique<QNetworkAccessManager>();
        const int before = server.requestCount();
        const Started over = c.start(manager->get(QNetworkRequest(server.url("/hang"))));
        ASSERT_TRUE(TestSupport::waitFor([&] { return server.requestCount() == before + 1; })) << c.what;
        EXPECT_FALSE(over()) << c.what;
        // The manager takes its replies with it. The code waiting on one belongs to the
        // manager's owner, gone as well: it must not run, not even when the limit passes.
        manager.reset();
        EXPECT_FALSE(TestSupport::waitFor(over, 200ms)) << c.what;
        scheduler.advance(31s);
        EXPECT_FALSE(TestSupport::waitFor(over, 100ms)) << c.what;
    }
}
