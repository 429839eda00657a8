/*
 * Pins how AdminBillingService turns replies of the admin-billing function into results or
 * failures, and what it sends. The emulator is scripted with one reply, the service makes a
 * request, and the outcome is reduced to flags and a description that a table can compare. Other
 * cases stop the emulator, use an unconfigured client, or read the recorded request bodies. A
 * script must be in place before the call it is meant to answer.
 */
#include "features/admin/application/admin_billing_service.h"

#include "backend_test_fixture.h"
#include "services/backend/backend_config.h"
#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

class AdminBillingServiceTest : public BackendTest
{
protected:
    AdminBillingServiceTest()
    {
        client = makeClient(secrets);
        signIn(*client, QStringLiteral("admin@example.com"));
    }

    // Earlier scripts are cleared first, so a case cannot be answered by what the previous one
    // left behind. The new script serves one request, which is what each case makes.
    void scriptReply(const Json &reply)
    {
        emulator.clearFunctionScripts(QStringLiteral("admin-billing"));
        emulator.scriptFunction(QStringLiteral("admin-billing"), Json{{"times", 1}, {"reply", reply}});
    }

    static Json jsonReply(int status, const Json &body) { return Json{{"status", status}, {"body", body}}; }
    // Raw mode sends the text as it stands with its own content type, so a reply can be something
    // other than JSON.
    static Json textReply(int status, const char *text)
    {
        return Json{{"mode", "raw"}, {"status", status}, {"content_type", "text/plain"}, {"body_text", text}};
    }

    // What the snapshot request raised: the failure's kind and its description.
    struct Outcome
    {
        bool succeeded = false;
        bool forbidden = false;
        bool stateError = false;
        QString description;
    };
    // Runs the request and sorts what it throws. A forbidden reply sets only its flag and leaves
    // the description empty, which is why the 403 rows expect an empty text. An exception that
    // fits none of the handlers leaves this method and fails the test.
    Outcome fetchOutcome(const AdminBillingService &service)
    {
        Outcome outcome;
        try {
            TestSupport::runTask(service.fetch(24));
            outcome.succeeded = true;
        } catch (const AdminBillingForbidden &) {
            outcome.forbidden = true;
        } catch (const AdminBillingError &error) {
            outcome.description = error.description();
        } catch (const StateError &error) {
            outcome.stateError = true;
            outcome.description = error.message();
        }
        return outcome;
    }

    // Returns the bodies as raw bytes, in the order the emulator lists the requests, so a
    // comparison also covers key order and spacing.
    QList<QByteArray> functionBodies() const
    {
        QList<QByteArray> bodies;
        const auto calls = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/admin-billing"));
        for (const EmuRequestRecord &call : calls) {
            bodies.append(call.body);
        }
        return bodies;
    }
};

TEST_F(AdminBillingServiceTest, EachReplyOfTheSnapshotRequestBecomesItsSnapshotOrItsFailure)
{
    const AdminBillingService service(client.get());
    // With status 200 an object succeeds unless its error is set; a null error counts as none, and
    // a number is printed as text. A list or text is refused by the name of its type, and an empty
    // body counts as text even when declared as JSON. Status 403 is forbidden whatever the body
    // says. For other failures the error text is used if there is one, else the status number,
    // also when the JSON is broken.
    const struct
    {
        const char *name;
        Json reply;
        bool succeeded;
        bool forbidden;
        const char *description;
    } cases[] = {
        {"object", jsonReply(200, Json{{"hours", 24}}), true, false, ""},
        {"error text", jsonReply(200, Json{{"error", "quota exceeded"}}), false, false, "Exception: quota exceeded"},
        {"error number", jsonReply(200, Json{{"error", 42}}), false, false, "Exception: 42"},
        {"error null", jsonReply(200, Json{{"error", nullptr}, {"hours", 24}}), true, false, ""},
        {"list", jsonReply(200, Json::array({1, 2})), false, false, "Exception: admin-billing returned list"},
        {"empty JSON body", Json{{"mode", "raw"}, {"content_type", "application/json"}, {"body_text", ""}}, false, false,
            "Exception: admin-billing returned text"},
        {"text", textReply(200, "fine"), false, false, "Exception: admin-billing returned text"},
        {"403 with an error", jsonReply(403, Json{{"error", "something else"}}), false, true, ""},
        {"403 text", textReply(403, "nope"), false, true, ""},
        {"502 error", jsonReply(502, Json{{"error", "upstream down"}}), false, false, "Exception: upstream down"},
        {"502 empty object", jsonReply(502, Json::object()), false, false, "Exception: admin-billing failed (502)"},
        {"502 error null", jsonReply(502, Json{{"error", nullptr}}), false, false, "Exception: admin-billing failed (502)"},
        {"500 text", textReply(500, "Internal"), false, false, "Exception: admin-billing failed (500)"},
        {"500 broken JSON",
            Json{{"mode", "raw"}, {"status", 500}, {"content_type", "application/json; charset=utf-8"}, {"body_text", "{\"error\":"}},
            false, false, "Exception: admin-billing failed (500)"},
    };
    for (const auto &c : cases) {
        scriptReply(c.reply);
        const Outcome outcome = fetchOutcome(service);
        EXPECT_EQ(outcome.succeeded, c.succeeded) << c.name;
        EXPECT_EQ(outcome.forbidden, c.forbidden) << c.name;
        EXPECT_EQ(outcome.description, QString::fromUtf8(c.description)) << c.name;
    }
}

TEST_F(AdminBillingServiceTest, ABrokenJsonReplyWithASuccessStatusFailsWithItsParseError)
{
    const AdminBillingService service(client.get());
    // The text stops after the key. Under a failing status such a body falls back to the status
    // message, but here the parse error itself reaches the caller.
    scriptReply(Json{{"mode", "raw"}, {"content_type", "application/json"}, {"body_text", "{\"hours\":"}});
    EXPECT_THROW(TestSupport::runTask(service.fetch(24)), FormatError);
}

TEST_F(AdminBillingServiceTest, NoResponseAndNoBackendEachFailTheirOwnWay)
{
    const AdminBillingService service(client.get());
    // From here on requests get no answer at all, which is reported differently from a failing
    // status.
    emulator.stop();
    const Outcome silent = fetchOutcome(service);
    EXPECT_TRUE(silent.description.startsWith(QStringLiteral("Exception: No response from the server. ")))
        << silent.description.toStdString();
    // Some detail must follow the fixed sentence; its wording is left open.
    EXPECT_GT(silent.description.size(), QStringLiteral("Exception: No response from the server. ").size());

    // Declared before the client, so it is destroyed after it; deps carries only a pointer to it.
    // A store of its own also keeps the fixture's session out of this client.
    MemorySecretStore otherSecrets;
    SupabaseClient::Deps deps;
    deps.config = BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")};
    deps.scheduler = &scheduler;
    deps.clock = &clock;
    deps.secrets = &otherSecrets;
    SupabaseClient unconfigured(deps);
    const Outcome none = fetchOutcome(AdminBillingService(&unconfigured));
    // A missing configuration shows up as a StateError and not as a billing error, so callers can
    // tell the two apart.
    EXPECT_TRUE(none.stateError);
    EXPECT_EQ(none.description, BackendConfig::kNotConfiguredMessage);
}

TEST_F(AdminBillingServiceTest, EveryOperationSendsItsBodyWithTheKeysInOrder)
{
    const AdminBillingService service(client.get());
    // One script serves all six calls below. Its body has isAdmin, a devotional object and a
    // number under paths, but no onboarding, so each section call meets a different case.
    emulator.scriptFunction(QStringLiteral("admin-billing"),
        Json{{"times", -1}, {"reply", {{"body", {{"isAdmin", true}, {"devotional", {{"users", 1}}}, {"paths", 3}}}}}});
    EXPECT_EQ(TestSupport::runTask(service.isAdmin()), std::optional<bool>(true));
    TestSupport::runTask(service.fetch(168));
    TestSupport::runTask(service.fetchEvals(24));
    const std::optional<Json> devotional = TestSupport::runTask(service.fetchDevotionalUsage(720));
    const std::optional<Json> onboarding = TestSupport::runTask(service.fetchOnboardingFunnel(1));
    const std::optional<Json> paths = TestSupport::runTask(service.fetchPathsUsage(2160));
    ASSERT_TRUE(devotional);
    EXPECT_EQ(*devotional, (Json{{"users", 1}}));
    EXPECT_FALSE(onboarding); // missing
    EXPECT_FALSE(paths); // not an object

    // The plain snapshot request sends no action, and evals has no includeAdminRuns; the three
    // section requests send all three keys, action first.
    const QList<QByteArray> expected{
        R"({"action":"whoami"})",
        R"({"hours":168})",
        R"({"action":"evals","hours":24})",
        R"({"action":"devotional","hours":720,"includeAdminRuns":false})",
        R"({"action":"onboarding","hours":1,"includeAdminRuns":false})",
        R"({"action":"paths","hours":2160,"includeAdminRuns":false})",
    };
    EXPECT_EQ(functionBodies(), expected);
}

TEST_F(AdminBillingServiceTest, IsAdminIsTrueOnlyForTheJsonTrueAndUnknownWhenTheBackendCouldNotSay)
{
    const AdminBillingService service(client.get());
    // There are three answers. False means the backend replied without a JSON true: text, the
    // number 1 and a missing key all count as false, and so does a 403 whose body says true. Empty
    // means it could not say, as with a 500. An error beside true does not matter here, although
    // the same key fails a snapshot request.
    const struct
    {
        const char *name;
        Json reply;
        std::optional<bool> answer;
    } cases[] = {
        {"true", jsonReply(200, Json{{"isAdmin", true}}), true},
        {"text true", jsonReply(200, Json{{"isAdmin", "true"}}), false},
        {"one", jsonReply(200, Json{{"isAdmin", 1}}), false},
        {"missing", jsonReply(200, Json::object()), false},
        {"error beside true", jsonReply(200, Json{{"error", "x"}, {"isAdmin", true}}), true},
        {"list", jsonReply(200, Json::array({true})), false},
        {"403", jsonReply(403, Json{{"isAdmin", true}}), false},
        {"500", jsonReply(500, Json{{"error", "down"}}), std::nullopt},
    };
    for (const auto &c : cases) {
        scriptReply(c.reply);
        EXPECT_EQ(TestSupport::runTask(service.isAdmin()), c.answer) << c.name;
    }
    emulator.stop();
    EXPECT_EQ(TestSupport::runTask(service.isAdmin()), std::nullopt) << "no response";
}

} // namespace
