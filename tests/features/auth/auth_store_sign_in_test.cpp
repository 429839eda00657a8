/*
 * Checks how e-mail sign-up and sign-in turn the backend's replies into an `AuthResult`: success,
 * confirmation needed, or a failure with a message. Tables pair a reply, either the emulator's own
 * or an injected one, with the expected result and the state of the store afterwards. Each row
 * makes its own store over the fixture's single client, so a row has to end by signing that client
 * out. The tests also require that `busy` goes off again and that a leftover provider resume
 * record is removed, whatever the outcome.
 */
#include "auth_store_fixture.h"

#include "features/auth/application/oauth_signin_resume.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Expected from sign-up alone. Sign-in has to leave a similar backend message as it is, which a
// row of its table checks.
const QString kTakenMessage = QStringLiteral("This email already has an account. Sign in instead.");

class AuthSignInTest : public AuthStoreFixture
{
protected:
    // A resume record of an older version, which every e-mail flow removes.
    void leaveResumeRecord()
    {
        prefs.setString(OAuthSignInResume::kRecordKey, QStringLiteral("{}"));
        prefs.setString(OAuthSignInResume::kFlowKey, QStringLiteral("signIn"));
    }

    // Both keys must be gone, since a flow left without its record would still be half a resume
    // state.
    bool resumeRecordGone() const { return !prefs.contains(OAuthSignInResume::kRecordKey) && !prefs.contains(OAuthSignInResume::kFlowKey); }

    // The backend's user record for a sign-up reply, as the emulator would answer it.
    Json userReply(const Json &identities) const
    {
        // A null argument leaves the `identities` key out, while an empty array keeps it as an
        // empty list. The sign-up table needs the two as separate cases.
        Json user = {{"id", "11111111-2222-3333-4444-555555555555"}, {"email", "ruth@x.test"}, {"app_metadata", Json::object()},
            {"user_metadata", Json::object()}, {"created_at", "2026-03-01T10:00:00Z"}};
        if (!identities.is_null()) {
            user["identities"] = identities;
        }
        return user;
    }
};

} // namespace

TEST_F(AuthSignInTest, SignUpAnswersByWhatTheBackendReplied)
{
    const Json oneIdentity = Json::array({Json{{"provider", "email"}}});
    struct Row
    {
        const char *name;
        bool autoconfirm;
        // Set: the sign-up's reply, else the emulator answers itself.
        std::optional<Json> reply;
        int replyStatus = 200;
        // An account of the address made beforehand.
        bool taken = false;
        AuthResult expected;
        // The last two fields default to false, so a row for a failure can stop after its expected
        // result.
        bool signedIn = false;
        bool userKept = false;
    };
    // The first four rows take the emulator's own answers and the rest replace the reply. A taken
    // address may show as a user without identities, as an error code in either case of letters,
    // or as a phrase in the message. For instance, code "other" with "User Already Registered"
    // still counts as taken, while "weak_password" matches nothing and keeps its own text.
    const Row rows[] = {
        {"confirmation off: a session", true, std::nullopt, 200, false, AuthResult::success(), true, true},
        {"confirmation on: a user with an identity", false, std::nullopt, 200, false, AuthResult::confirmationNeeded(), false, true},
        {"confirmation on, address taken: no identities", false, std::nullopt, 200, true, AuthResult::failure(kTakenMessage)},
        {"confirmation off, address taken: user_already_exists", true, std::nullopt, 200, true, AuthResult::failure(kTakenMessage)},
        {"no session, identities empty", false, Json{{"user", Json::array()}}, 200, false, AuthResult::failure(kTakenMessage)},
        {"no session, identities missing", false, Json{{"user", nullptr}}, 200, false, AuthResult::failure(kTakenMessage)},
        {"no session, an identity", false, Json{{"user", oneIdentity}}, 200, false, AuthResult::confirmationNeeded(), false, true},
        {"neither session nor user", false, Json::object(), 200, false, AuthResult::confirmationNeeded()},
        {"code email_exists", false, Json{{"error_code", "email_exists"}, {"msg", "Something"}}, 422, false,
            AuthResult::failure(kTakenMessage)},
        {"code USER_ALREADY_EXISTS in capitals", false, Json{{"error_code", "USER_ALREADY_EXISTS"}, {"msg", "Something"}}, 422, false,
            AuthResult::failure(kTakenMessage)},
        {"already registered", false, Json{{"error_code", "other"}, {"msg", "User Already Registered"}}, 400, false,
            AuthResult::failure(kTakenMessage)},
        {"already been registered", false, Json{{"msg", "This address has already been registered"}}, 400, false,
            AuthResult::failure(kTakenMessage)},
        {"already exists", false, Json{{"msg", "An account already exists"}}, 400, false, AuthResult::failure(kTakenMessage)},
        {"another auth error", false, Json{{"error_code", "weak_password"}, {"msg", "Password should be at least 6 characters."}}, 422,
            false, AuthResult::failure(QStringLiteral("Password should be at least 6 characters."))},
    };
    int index = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        emulator.reset();
        emulator.authConfig().autoconfirm = row.autoconfirm;
        const QString email = QStringLiteral("reader%1@x.test").arg(index++);
        if (row.taken) {
            emulator.createUser(email, kPassword);
        }
        if (row.reply) {
            Json body = *row.reply;
            // In the table, "user" holds just the identities; here it is widened to a whole user
            // record. A reply without that key, such as the empty object, is sent as it stands.
            if (body.contains("user")) {
                body["user"] = userReply(body["user"]);
            }
            failNext(QStringLiteral("POST"), QStringLiteral("/auth/v1/signup"), row.replyStatus, body);
        }
        AuthStore auth(deps());
        auth.initialize();
        // Left after `initialize()`, so that its removal can be credited to the sign-up and not to
        // the store's start.
        leaveResumeRecord();
        QSignalSpy changes(&auth, &AuthStore::changed);
        const AuthResult result = TestSupport::runTask(auth.signUp(email, kPassword));
        EXPECT_EQ(result.error, row.expected.error);
        EXPECT_EQ(result.needsConfirm, row.expected.needsConfirm);
        EXPECT_FALSE(auth.busy());
        EXPECT_TRUE(resumeRecordGone());
        EXPECT_GE(changes.count(), 2); // busy on, then the outcome
        EXPECT_EQ(auth.isSignedIn(), row.signedIn);
        // A user may be known without being signed in: when confirmation is needed and the reply
        // named a user, the store keeps that user although there is no session.
        EXPECT_EQ(auth.user().has_value(), row.userKept);
        // The first row leaves a session in the shared client, which the next row's store would
        // otherwise take over.
        TestSupport::runTask(client->signOut(SignOutScope::local));
    }
}

TEST_F(AuthSignInTest, SignUpSendsTheAddressAndPasswordAsTyped)
{
    emulator.authConfig().autoconfirm = false;
    AuthStore &auth = store();
    const QString password = QStringLiteral(" spaced pass ");
    EXPECT_EQ(TestSupport::runTask(auth.signUp(QStringLiteral("Ruth@X.test"), password)), AuthResult::confirmationNeeded());
    const auto sent = emulator.requests(QStringLiteral("POST"), QStringLiteral("/auth/v1/signup"));
    ASSERT_EQ(sent.size(), 1);
    // The address goes out with its capitals. The lookups below use the lower-case form, under
    // which the emulator finds the same account.
    EXPECT_EQ(sent[0].bodyJson()["email"], "Ruth@X.test");
    // The password itself is masked in the log; signing in with it as typed proves it.
    emulator.authConfig().autoconfirm = true;
    const QString code = emulator.lastCode(QStringLiteral("ruth@x.test"));
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(TestSupport::runTask(auth.verifyEmailOtp(QStringLiteral("ruth@x.test"), code)), std::nullopt);
    // Ends the session from the verification, so the next two attempts are decided by the
    // password. The trimmed one must fail; otherwise the spaces would have been lost on the way.
    TestSupport::runTask(auth.signOut());
    EXPECT_TRUE(TestSupport::runTask(auth.signIn(QStringLiteral("ruth@x.test"), password)).isSuccess());
    EXPECT_FALSE(TestSupport::runTask(auth.signIn(QStringLiteral("ruth@x.test"), password.trimmed())).isSuccess());
}

TEST_F(AuthSignInTest, SignUpAgainstAStoppedBackendGivesTheFailuresText)
{
    AuthStore &auth = store();
    emulator.stop();
    // Asks the client directly for the failure's text and expects the store to pass on the same
    // one, so no network wording is written into the test.
    const QString expected = TestSupport::failureOf(client->signUp(QStringLiteral("ruth@x.test"), kPassword));
    const AuthResult result = TestSupport::runTask(auth.signUp(QStringLiteral("ruth@x.test"), kPassword));
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(*result.error, expected);
    // A network failure must not be mistaken for a taken address, which would send the user to
    // sign in to an account that may not exist.
    EXPECT_NE(*result.error, kTakenMessage);
    EXPECT_FALSE(auth.busy());
}

TEST_F(AuthSignInTest, SignInAnswersByWhatTheBackendReplied)
{
    // The accounts are made once for the whole table, as signing in does not change them and no
    // row resets the emulator.
    emulator.createUser(QStringLiteral("ruth@x.test"), kPassword);
    emulator.createUser(QStringLiteral("new@x.test"), kPassword, Json{{"confirmed", false}});
    struct Row
    {
        const char *name;
        QString email;
        QString password;
        std::optional<Json> fault;
        AuthResult expected;
        bool signedIn;
    };
    // The last two rows guard against matching too much. "email_not_confirmed_yet" merely begins
    // like the code for an unconfirmed address, so it must give its message "Later" and not ask
    // for confirmation. "User already registered" is reworded for a sign-up but not here.
    const Row rows[] = {
        {"success", QStringLiteral("ruth@x.test"), kPassword, std::nullopt, AuthResult::success(), true},
        {"unconfirmed", QStringLiteral("new@x.test"), kPassword, std::nullopt, AuthResult::confirmationNeeded(), false},
        {"wrong password", QStringLiteral("ruth@x.test"), QStringLiteral("wrong"), std::nullopt,
            AuthResult::failure(QStringLiteral("Invalid login credentials")), false},
        {"a near code is not unconfirmed", QStringLiteral("ruth@x.test"), kPassword,
            Json{{"error_code", "email_not_confirmed_yet"}, {"msg", "Later"}}, AuthResult::failure(QStringLiteral("Later")), false},
        {"a taken-looking message stays as it is", QStringLiteral("ruth@x.test"), kPassword,
            Json{{"error_code", "user_already_exists"}, {"msg", "User already registered"}},
            AuthResult::failure(QStringLiteral("User already registered")), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // An injected fault answers with status 400 before the password is looked at, so these
        // rows fail in spite of the right one.
        if (row.fault) {
            failNext(QStringLiteral("POST"), QStringLiteral("/auth/v1/token"), 400, *row.fault);
        }
        AuthStore auth(deps());
        auth.initialize();
        leaveResumeRecord();
        const AuthResult result = TestSupport::runTask(auth.signIn(row.email, row.password));
        EXPECT_EQ(result, row.expected);
        EXPECT_EQ(auth.isSignedIn(), row.signedIn);
        EXPECT_FALSE(auth.busy());
        EXPECT_TRUE(resumeRecordGone());
        // Needed after the successful row, whose session would make the next store start signed
        // in.
        TestSupport::runTask(client->signOut(SignOutScope::local));
    }
}

TEST_F(AuthSignInTest, BusyIsSetWhileASignInRuns)
{
    emulator.createUser(QStringLiteral("ruth@x.test"), kPassword);
    AuthStore &auth = store();
    QList<bool> seen;
    // Connected before the call, so the notice that turns `busy` on is seen as well. Checking
    // `busy` after the task alone would not show that it had ever been set.
    QObject::connect(&auth, &AuthStore::changed, &auth, [&] { seen.append(auth.busy()); });
    TestSupport::runTask(auth.signIn(QStringLiteral("ruth@x.test"), kPassword));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_TRUE(seen.first());
    EXPECT_FALSE(seen.last());
    EXPECT_FALSE(auth.busy());
}
