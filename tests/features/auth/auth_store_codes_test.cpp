/*
 * Covers the operations that work with a mailed code: confirming a sign-up, resending the code and
 * resetting a password. The codes are read from the emulator's outbox, and single replies are
 * replaced to reach the cases where the backend accepts a code but returns no session. Besides the
 * answers, the tests count the store's change notices and the requests sent, which shows what an
 * operation must leave alone.
 */
#include "auth_store_fixture.h"

#include "features/auth/application/oauth_signin_resume.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class AuthCodesTest : public AuthStoreFixture
{
protected:
    // With automatic confirmation off, a sign-up ends with a mailed code instead of a session. It
    // is set in the constructor so that it holds before a test body makes its first request.
    AuthCodesTest() { emulator.authConfig().autoconfirm = false; }

    // An account waiting for its confirmation code, and the code the backend mailed.
    QString signUpWaitingForCode(const QString &email)
    {
        const AuthResult result = TestSupport::runTask(store().signUp(email, kPassword));
        // GoogleTest allows the ASSERT macros only in functions that return void, so this helper
        // has to go on after a failure.
        EXPECT_TRUE(result.needsConfirm);
        return emulator.lastCode(email);
    }
};

} // namespace

TEST_F(AuthCodesTest, AVerifiedCodeSignsInThroughTheAuthChangeAlone)
{
    const QString email = QStringLiteral("ruth@x.test");
    const QString code = signUpWaitingForCode(email);
    ASSERT_EQ(code.size(), 6);
    AuthStore &auth = store();
    // A leftover resume record is planted after the sign-up, so its absence later can be credited
    // to the verification.
    prefs.setString(OAuthSignInResume::kRecordKey, QStringLiteral("{}"));
    // The spy is attached after the sign-up, whose own notices would otherwise be counted.
    QSignalSpy changes(&auth, &AuthStore::changed);
    // The code is wrapped in spaces, as pasting may leave them; the store has to trim it before
    // sending.
    EXPECT_EQ(TestSupport::runTask(auth.verifyEmailOtp(email, QStringLiteral(" ") + code + QStringLiteral(" "))), std::nullopt);
    EXPECT_TRUE(auth.isSignedIn());
    EXPECT_EQ(auth.user()->email, email);
    EXPECT_FALSE(prefs.contains(OAuthSignInResume::kRecordKey));
    // The sign-in event is the one notice; the verification adds none, and `busy` stays off.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(auth.busy());
    const auto sent = emulator.requests(QStringLiteral("POST"), QStringLiteral("/auth/v1/verify"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].bodyJson()["type"], "signup");
}

TEST_F(AuthCodesTest, CodeOperationsAnswerTheirMessages)
{
    const QString email = QStringLiteral("ruth@x.test");
    signUpWaitingForCode(email);
    AuthStore &auth = store();
    // One spy watches all the calls below. Its count must still be 0 at the end, so neither a
    // failed verification nor a resend may notify.
    QSignalSpy changes(&auth, &AuthStore::changed);

    // A reply without a session.
    failNext(QStringLiteral("POST"), QStringLiteral("/auth/v1/verify"), 200, Json::object());
    // The replaced reply is a 200 with an empty object, so the request itself succeeds and the
    // store has to notice the missing session. The replacement serves one request; the next one
    // reaches the emulator again.
    EXPECT_EQ(TestSupport::runTask(auth.verifyEmailOtp(email, QStringLiteral("123456"))),
        QStringLiteral("That code didn't complete sign-in. Request a new one."));
    // The backend's own message for a wrong code.
    const std::optional<QString> wrong = TestSupport::runTask(auth.verifyEmailOtp(email, QStringLiteral("000000")));
    ASSERT_TRUE(wrong.has_value());
    // The same wrong code is sent directly through the client, and its failure text must equal the
    // store's answer, which shows that the message is passed on unchanged.
    EXPECT_EQ(*wrong, TestSupport::failureOf(client->verifyOtp(email, QStringLiteral("000000"), OtpType::signup)));
    // Resending mails a new code.
    const int mails = int(emulator.outbox(email).size());
    EXPECT_EQ(TestSupport::runTask(auth.resendEmailOtp(email)), std::nullopt);
    EXPECT_EQ(int(emulator.outbox(email).size()), mails + 1);
    // A failure that is no auth error: its text.
    emulator.stop();
    const std::optional<QString> offline = TestSupport::runTask(auth.resendEmailOtp(email));
    ASSERT_TRUE(offline.has_value());
    EXPECT_FALSE(offline->isEmpty());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(auth.isSignedIn());
}

TEST_F(AuthCodesTest, AResetCodeSetsTheNewPasswordAsTyped)
{
    // The second password begins with a space. It must be stored that way, although the code
    // passed in the same call is trimmed.
    for (const QString &newPassword : {QStringLiteral("a new password"), QStringLiteral(" leading space")}) {
        SCOPED_TRACE(newPassword.toStdString());
        // Without the reset the second pass would meet the account of the first, and the count of
        // verify requests would go past 1.
        emulator.reset();
        const QString email = QStringLiteral("ruth@x.test");
        emulator.createUser(email, kPassword);
        AuthStore auth(deps());
        auth.initialize();
        QSignalSpy changes(&auth, &AuthStore::changed);
        EXPECT_EQ(TestSupport::runTask(auth.sendPasswordReset(email)), std::nullopt);
        EXPECT_EQ(changes.count(), 0);
        const QList<EmuMail> mails = emulator.outbox(email);
        ASSERT_FALSE(mails.isEmpty());
        EXPECT_EQ(mails.last().type, QStringLiteral("recovery"));

        EXPECT_EQ(TestSupport::runTask(auth.resetPassword(email, QStringLiteral(" ") + mails.last().code, newPassword)), std::nullopt);
        EXPECT_TRUE(auth.isSignedIn());
        const auto verified = emulator.requests(QStringLiteral("POST"), QStringLiteral("/auth/v1/verify"));
        ASSERT_EQ(verified.size(), 1);
        EXPECT_EQ(verified[0].bodyJson()["type"], "recovery");

        // The session from the reset is ended first, so that the next sign-in depends on the
        // password. Afterwards the old password must fail, which proves that it was replaced and
        // not merely joined by a new one.
        TestSupport::runTask(auth.signOut());
        EXPECT_TRUE(TestSupport::runTask(auth.signIn(email, newPassword)).isSuccess());
        TestSupport::runTask(auth.signOut());
        EXPECT_FALSE(TestSupport::runTask(auth.signIn(email, kPassword)).isSuccess());
    }
}

TEST_F(AuthCodesTest, AResetWithoutASessionChangesNoPassword)
{
    const QString email = QStringLiteral("ruth@x.test");
    emulator.createUser(email, kPassword);
    AuthStore &auth = store();
    failNext(QStringLiteral("POST"), QStringLiteral("/auth/v1/verify"), 200, Json::object());
    EXPECT_EQ(TestSupport::runTask(auth.resetPassword(email, QStringLiteral("123456"), QStringLiteral("another one"))),
        QStringLiteral("That code didn't work. Request a new one."));
    // The password is changed by a PUT on the user, which needs the session that the code should
    // have given. Without one the request must not be sent at all.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("PUT"), QStringLiteral("/auth/v1/user")), 0);
    // A wrong code: the backend's message.
    const std::optional<QString> wrong = TestSupport::runTask(auth.resetPassword(email, QStringLiteral("000000"), QStringLiteral("x")));
    ASSERT_TRUE(wrong.has_value());
    EXPECT_FALSE(wrong->isEmpty());
    EXPECT_EQ(emulator.requestCount(QStringLiteral("PUT"), QStringLiteral("/auth/v1/user")), 0);
}
