#include "tools/backend_emu/emu_client_fixture.h"

#include <QCryptographicHash>
#include <QUrl>
#include <QUrlQuery>

namespace {

const EmuHeaders kApiVersion = {{"X-Supabase-Api-Version", "2024-01-01"}};

class EmuAuthTest : public EmuTest
{
protected:
    EmuReply auth(const QString &path, const Json &body, const QString &bearer = {})
    {
        return post(QStringLiteral("/auth/v1/") + path, body, bearer, kApiVersion);
    }
};

TEST_F(EmuAuthTest, SignUpNeedsTheMailedCodeBeforeSignIn)
{
    const Json credentials = {{"email", "new@example.test"}, {"password", "long-password"}};
    EmuReply reply = auth(QStringLiteral("signup"), credentials);
    ASSERT_EQ(reply.status, 200) << reply.body.constData();
    Json user = reply.json();
    EXPECT_FALSE(user.contains("access_token"));
    EXPECT_EQ(user["email"], "new@example.test");
    EXPECT_EQ(user["identities"].size(), 1u);
    EXPECT_FALSE(user.contains("email_confirmed_at"));

    reply = auth(QStringLiteral("token?grant_type=password"), credentials);
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.json(), Json({{"code", "email_not_confirmed"}, {"message", "Email not confirmed"}}));

    const QString code = emu.lastCode(QStringLiteral("new@example.test"));
    ASSERT_EQ(code.size(), 6);
    reply = auth(QStringLiteral("verify"), {{"type", "signup"}, {"email", "new@example.test"}, {"token", "000000x"}});
    EXPECT_EQ(reply.status, 403);
    EXPECT_EQ(reply.json()["code"], "otp_expired");

    reply = auth(QStringLiteral("resend"), {{"type", "signup"}, {"email", "new@example.test"}});
    EXPECT_EQ(reply.status, 200);
    ASSERT_EQ(emu.outbox(QStringLiteral("new@example.test")).size(), 2);
    const QString newest = emu.lastCode(QStringLiteral("new@example.test"));

    reply = auth(QStringLiteral("verify"), {{"type", "signup"}, {"email", "new@example.test"}, {"token", ss(" " + newest + " ")}});
    ASSERT_EQ(reply.status, 200) << reply.body.constData();
    const Json session = reply.json();
    EXPECT_EQ(session["token_type"], "bearer");
    EXPECT_TRUE(session["user"].contains("email_confirmed_at"));
    // Codes are single use.
    reply = auth(QStringLiteral("verify"), {{"type", "signup"}, {"email", "new@example.test"}, {"token", ss(newest)}});
    EXPECT_EQ(reply.status, 403);

    reply = auth(QStringLiteral("token?grant_type=password"), credentials);
    ASSERT_EQ(reply.status, 200);
    const Json signedIn = reply.json();
    EXPECT_EQ(signedIn["user"]["id"], session["user"]["id"]);
    EXPECT_EQ(signedIn["user"]["app_metadata"]["provider"], "email");
    EXPECT_EQ(signedIn["expires_at"].get<qint64>() - emu.nowMs() / 1000, 3600);

    // Signing up again with a confirmed address answers a look-alike without identities.
    reply = auth(QStringLiteral("signup"), credentials);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json()["identities"], Json::array());
    EXPECT_NE(reply.json()["id"], session["user"]["id"]);
}

TEST_F(EmuAuthTest, ErrorShapeFollowsTheApiVersionHeader)
{
    emu.createUser(QStringLiteral("a@example.test"), QStringLiteral("right-password"));
    const Json wrong = {{"email", "a@example.test"}, {"password", "wrong-password"}};
    EmuReply reply = auth(QStringLiteral("token?grant_type=password"), wrong);
    EXPECT_EQ(reply.json(), Json({{"code", "invalid_credentials"}, {"message", "Invalid login credentials"}}));
    reply = post(QStringLiteral("/auth/v1/token?grant_type=password"), wrong);
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.json(), Json({{"code", 400}, {"error_code", "invalid_credentials"}, {"msg", "Invalid login credentials"}}));
}

TEST_F(EmuAuthTest, RefreshTokensRotateAndReuseIsCaught)
{
    const auto account = emu.createUser(QStringLiteral("r@example.test"), QStringLiteral("password1"));
    const Json first = {{"refresh_token", ss(account.refreshToken)}};
    EmuReply reply = auth(QStringLiteral("token?grant_type=refresh_token"), first);
    ASSERT_EQ(reply.status, 200);
    const std::string child = reply.json()["refresh_token"];
    EXPECT_NE(child, ss(account.refreshToken));
    EXPECT_NE(reply.json()["access_token"], ss(account.accessToken));

    // A racing second use within the reuse interval gets the same child.
    reply = auth(QStringLiteral("token?grant_type=refresh_token"), first);
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json()["refresh_token"], child);

    // Later reuse ends the whole session.
    emu.advanceClock(std::chrono::seconds(11));
    reply = auth(QStringLiteral("token?grant_type=refresh_token"), first);
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.json()["code"], "refresh_token_already_used");
    reply = auth(QStringLiteral("token?grant_type=refresh_token"), {{"refresh_token", child}});
    EXPECT_EQ(reply.json()["code"], "refresh_token_not_found");
    reply = auth(QStringLiteral("token?grant_type=refresh_token"), {{"refresh_token", "made-up"}});
    EXPECT_EQ(reply.json()["code"], "refresh_token_not_found");
}

TEST_F(EmuAuthTest, AccessTokensExpireOnTheEmulatorClock)
{
    emu.authConfig().accessTokenTtlS = 60;
    const auto account = emu.createUser(QStringLiteral("e@example.test"), QStringLiteral("password1"));
    EXPECT_EQ(emuSend(url(QStringLiteral("/auth/v1/user")), "GET", {}, headers(account.accessToken)).status, 200);
    emu.advanceClock(std::chrono::seconds(61));
    EmuReply reply = get(QStringLiteral("/rest/v1/user_synced_rows"), account.accessToken);
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.json()["message"], "JWT expired");
    reply = get(QStringLiteral("/auth/v1/user"), account.accessToken);
    EXPECT_EQ(reply.status, 403);
    reply = post(QStringLiteral("/functions/v1/ai-generate"), {{"kind", "x"}}, account.accessToken);
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.json(), Json({{"code", 401}, {"message", "Invalid JWT"}}));
    // The refresh token still works and yields a token valid on the moved clock.
    reply = auth(QStringLiteral("token?grant_type=refresh_token"), {{"refresh_token", ss(account.refreshToken)}});
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(get(QStringLiteral("/rest/v1/user_synced_rows"), qs(reply.json()["access_token"])).status, 200);
}

TEST_F(EmuAuthTest, ProviderSignInRedirectsToLoopbackAndExchangesThePkceCode)
{
    const QByteArray verifier = "verifier-0123456789-0123456789-0123456789-abc";
    const QByteArray challenge = QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    emu.setNextOAuth({{"email", "g@example.test"}});
    const QString authorize = QStringLiteral("/auth/v1/authorize?provider=google&redirect_to=http%3A%2F%2F127.0.0.1%3A8484"
                                             "&flow_type=pkce&code_challenge=%1&code_challenge_method=s256")
                                  .arg(QString::fromLatin1(challenge));
    // The browser leg carries no key.
    EmuReply reply = emuSend(url(authorize), "GET");
    ASSERT_EQ(reply.status, 302) << reply.body.constData();
    const QUrl location(QString::fromUtf8(reply.header("Location")));
    EXPECT_EQ(location.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(location.port(), 8484);
    const QString code = QUrlQuery(location).queryItemValue(QStringLiteral("code"));
    ASSERT_FALSE(code.isEmpty());

    reply = auth(QStringLiteral("token?grant_type=pkce"), {{"auth_code", ss(code)}, {"code_verifier", "wrong"}});
    EXPECT_EQ(reply.status, 403);
    EXPECT_EQ(reply.json()["code"], "bad_code_verifier");
    reply = auth(QStringLiteral("token?grant_type=pkce"), {{"auth_code", ss(code)}, {"code_verifier", verifier.toStdString()}});
    ASSERT_EQ(reply.status, 200) << reply.body.constData();
    EXPECT_EQ(reply.json()["user"]["email"], "g@example.test");
    EXPECT_EQ(reply.json()["user"]["app_metadata"]["provider"], "google");
    // A code is good once.
    reply = auth(QStringLiteral("token?grant_type=pkce"), {{"auth_code", ss(code)}, {"code_verifier", verifier.toStdString()}});
    EXPECT_EQ(reply.status, 404);

    emu.setNextOAuth({{"error", "access_denied"}});
    reply = emuSend(url(authorize), "GET");
    EXPECT_EQ(QUrlQuery(QUrl(QString::fromUtf8(reply.header("Location")))).queryItemValue(QStringLiteral("error")),
        QStringLiteral("access_denied"));

    reply = emuSend(url(QStringLiteral("/auth/v1/authorize?provider=google&redirect_to=https%3A%2F%2Fevil.example")), "GET");
    EXPECT_EQ(reply.status, 400);
}

TEST_F(EmuAuthTest, RecoveryUserUpdatesAndSignOut)
{
    emu.createUser(QStringLiteral("p@example.test"), QStringLiteral("old-password"));
    EXPECT_EQ(auth(QStringLiteral("recover"), {{"email", "p@example.test"}}).status, 200);
    EXPECT_EQ(auth(QStringLiteral("recover"), {{"email", "nobody@example.test"}}).status, 200);
    ASSERT_EQ(emu.outbox(QStringLiteral("p@example.test")).size(), 1);
    EXPECT_EQ(emu.outbox(QStringLiteral("p@example.test"))[0].type, QStringLiteral("recovery"));

    EmuReply reply = auth(QStringLiteral("verify"),
        {{"type", "recovery"}, {"email", "p@example.test"}, {"token", ss(emu.lastCode(QStringLiteral("p@example.test")))}});
    ASSERT_EQ(reply.status, 200);
    const QString token = qs(reply.json()["access_token"]);
    const std::string refresh = reply.json()["refresh_token"];

    reply = emuSend(url(QStringLiteral("/auth/v1/user")), "PUT",
        R"({"password":"new-password","data":{"display_name":"Pat","full_name":"Pat"}})", headers(token, kApiVersion));
    ASSERT_EQ(reply.status, 200) << reply.body.constData();
    EXPECT_EQ(reply.json()["user_metadata"]["display_name"], "Pat");
    EXPECT_EQ(auth(QStringLiteral("token?grant_type=password"), {{"email", "p@example.test"}, {"password", "old-password"}}).status, 400);
    EXPECT_EQ(auth(QStringLiteral("token?grant_type=password"), {{"email", "p@example.test"}, {"password", "new-password"}}).status, 200);

    reply = post(QStringLiteral("/auth/v1/logout?scope=local"), Json::object(), token, kApiVersion);
    EXPECT_EQ(reply.status, 204);
    EXPECT_EQ(auth(QStringLiteral("token?grant_type=refresh_token"), {{"refresh_token", refresh}}).status, 400);
    EXPECT_EQ(post(QStringLiteral("/auth/v1/logout"), Json::object()).status, 401);
}

TEST_F(EmuAuthTest, EveryServiceCallNeedsThePublishableKey)
{
    EmuReply reply = emuSend(url(QStringLiteral("/rest/v1/cross_references")), "GET");
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.json()["message"], "No API key found in request");
    reply = emuSend(url(QStringLiteral("/auth/v1/token?grant_type=password")), "POST", "{}", {{"apikey", "sb_publishable_wrong"}});
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.json()["message"], "Invalid API key");
}

TEST_F(EmuAuthTest, TokensAreReadAsStrictBase64Url)
{
    const BackendEmulator::Account user = emu.createUser(QStringLiteral("strict@example.test"), QStringLiteral("password-s"));
    const QString token = user.accessToken;
    const qsizetype lastDot = token.lastIndexOf(QLatin1Char('.'));
    const qsizetype firstDot = token.indexOf(QLatin1Char('.'));
    const QString signature = token.mid(lastDot + 1);
    ASSERT_EQ(signature.size() % 4, 3); // 32 bytes: the last character has 2 unused bits
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");
    const int last = int(alphabet.indexOf(signature.back()));
    const QString otherUnusedBits = token.left(token.size() - 1) + alphabet.at(last ^ 1);
    const QString middle = token.left(lastDot + 10);
    const struct
    {
        const char *what;
        QString token;
    } cases[] = {
        {"padding after the signature", token + QStringLiteral("==")},
        {"padding inside the header", token.left(firstDot) + QStringLiteral("=") + token.mid(firstDot)},
        {"junk inside the signature", middle + QStringLiteral("!") + token.mid(lastDot + 10)},
        {"standard alphabet inside the signature", middle + QStringLiteral("+/") + token.mid(lastDot + 10)},
        {"percent sign in the payload", token.left(firstDot + 5) + QStringLiteral("%") + token.mid(firstDot + 5)},
        {"unused bits set", otherUnusedBits},
        {"one character too many", token + QStringLiteral("A")},
    };
    EXPECT_EQ(get(QStringLiteral("/rest/v1/user_devices"), token).status, 200);
    EXPECT_EQ(emu.requestLog().last().authKind, QStringLiteral("user"));
    for (const auto &c : cases) {
        const EmuReply reply = get(QStringLiteral("/rest/v1/user_devices"), c.token);
        EXPECT_EQ(reply.status, 401) << c.what;
        EXPECT_EQ(emu.requestLog().last().authKind, QStringLiteral("invalid")) << c.what;
    }
}

} // namespace

namespace {

TEST_F(EmuAuthTest, AnonymousSignUpAndDeletedUsers)
{
    EmuReply reply = auth(QStringLiteral("signup"), Json::object());
    ASSERT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.json()["user"]["is_anonymous"].get<bool>());
    EXPECT_EQ(reply.json()["user"]["identities"], Json::array());

    const auto account = emu.createUser(QStringLiteral("gone@example.test"), QStringLiteral("password1"));
    emu.seed(QStringLiteral("user_devices"), {{"id", "dev"}, {"user_id", ss(account.id)}, {"platform", "linux"}});
    EXPECT_TRUE(emu.deleteUser(account.id));
    EXPECT_EQ(emu.rows(QStringLiteral("user_devices")).size(), 0u);
    EXPECT_TRUE(emu.user(account.id).is_null());
    EXPECT_EQ(auth(QStringLiteral("token?grant_type=refresh_token"), {{"refresh_token", ss(account.refreshToken)}}).status, 400);
    EXPECT_EQ(auth(QStringLiteral("token?grant_type=password"), {{"email", "gone@example.test"}, {"password", "password1"}}).status, 400);
}

} // namespace
