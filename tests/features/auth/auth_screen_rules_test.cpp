#include "features/auth/application/auth_screen_rules.h"

#include "shared/navigation/route_match.h"

#include <gtest/gtest.h>

using namespace AuthScreenRules;

namespace {

const QString kRemovedNotice = QStringLiteral("No account found for that login. Tap Sign Up to create one.");

} // namespace

TEST(AuthScreenRules, OnlyTheTwoRejectionsHaveANoticeMessage)
{
    EXPECT_EQ(noticeMessage(QStringLiteral("removed")), kRemovedNotice);
    EXPECT_EQ(noticeMessage(QStringLiteral("cleanupFailed")),
        kRemovedNotice
            + QStringLiteral(" (We could not finish cleaning up the empty account — if the next attempt signs you in, use Delete "
                             "account in Settings.)"));
    for (const std::optional<QString> &other : {std::optional<QString>(QStringLiteral("other")), std::optional<QString>(QString()),
             std::optional<QString>(QStringLiteral("Removed")), std::optional<QString>()}) {
        EXPECT_EQ(noticeMessage(other), std::nullopt) << other.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(AuthScreenRules, TheCancelMarkerAndNoneClearTheMessageLine)
{
    EXPECT_EQ(shownMessage(QStringLiteral("__sign_in_canceled__")), std::nullopt);
    EXPECT_EQ(shownMessage(std::nullopt), std::nullopt);
    EXPECT_EQ(shownMessage(QStringLiteral("Invalid login credentials")), QStringLiteral("Invalid login credentials"));
}

TEST(AuthScreenRules, TheVerifyLocationCarriesTheTrimmedAddressEncoded)
{
    const QString location = verifyEmailLocation(QStringLiteral(" a+b@x.test "), QStringLiteral("signin"));
    EXPECT_EQ(location, QStringLiteral("/verify-email?flow=signin&email=a%2Bb%40x.test"));
    // Read back as the route table reads it, the "+" stays a plus.
    const auto query = routeQueryOf(location);
    ASSERT_EQ(query.size(), 2);
    EXPECT_EQ(query[1], qMakePair(QStringLiteral("email"), QStringLiteral("a+b@x.test")));

    EXPECT_EQ(verifyEmailLocation(QStringLiteral("o'neil & co@x.test"), QStringLiteral("signup")),
        QStringLiteral("/verify-email?flow=signup&email=o'neil%20%26%20co%40x.test"));
    EXPECT_EQ(verifyEmailLocation(QString(), QStringLiteral("signin")), QStringLiteral("/verify-email?flow=signin&email="));
}

TEST(AuthScreenRules, CodeFieldsKeepAtMostTenDigits)
{
    EXPECT_EQ(filterCodeDigits(QStringLiteral("12a34 56")), QStringLiteral("123456"));
    EXPECT_EQ(filterCodeDigits(QStringLiteral("12345678901")), QStringLiteral("1234567890"));
    EXPECT_EQ(filterCodeDigits(QStringLiteral("abc")), QString());
    // Other scripts' digits are not the backend's.
    EXPECT_EQ(filterCodeDigits(QStringLiteral("١٢٣4")), QStringLiteral("4"));
}

TEST(AuthScreenRules, TheResendLabelCountsDownToItsPlainForm)
{
    const QList<std::pair<int, QString>> cases = {{60, QStringLiteral("Resend code in 60s")}, {42, QStringLiteral("Resend code in 42s")},
        {1, QStringLiteral("Resend code in 1s")}, {0, QStringLiteral("Resend code")}, {-3, QStringLiteral("Resend code")}};
    for (const auto &[seconds, label] : cases) {
        EXPECT_EQ(resendLabel(seconds), label) << seconds;
    }
}

TEST(AuthScreenRules, ResetChecksRunInOrderAndReportTheFirstFailure)
{
    const QString password = QStringLiteral("long enough");
    EXPECT_EQ(resetEmailError(QStringLiteral("   ")), QStringLiteral("Enter your account email."));
    EXPECT_EQ(resetEmailError(QStringLiteral(" reader@x.test ")), std::nullopt);

    EXPECT_EQ(resetCodeAndPasswordError(QStringLiteral("12345"), password), QStringLiteral("Enter the full code from your email."));
    // The code is checked trimmed: spaces round five digits do not make six.
    EXPECT_EQ(resetCodeAndPasswordError(QStringLiteral(" 12345 "), password), QStringLiteral("Enter the full code from your email."));
    // Both wrong: the code's message comes first.
    EXPECT_EQ(
        resetCodeAndPasswordError(QStringLiteral("123"), QStringLiteral("short")), QStringLiteral("Enter the full code from your email."));
    EXPECT_EQ(resetCodeAndPasswordError(QStringLiteral("123456"), QStringLiteral("seven77")),
        QStringLiteral("New password must be at least 8 characters."));
    // The password counts as typed: a leading space is one of its eight.
    EXPECT_EQ(resetCodeAndPasswordError(QStringLiteral("123456"), QStringLiteral(" 2345678")), std::nullopt);
    EXPECT_EQ(resetCodeAndPasswordError(QStringLiteral("1234567890"), password), std::nullopt);

    EXPECT_EQ(codeLengthError(QStringLiteral("12345")), QStringLiteral("Enter the full code from your email."));
    EXPECT_EQ(codeLengthError(QStringLiteral("123456")), std::nullopt);
}

TEST(AuthScreenRules, ABuildRoutesOnlyOnceAndOnlyAfterASignInStartedHere)
{
    struct Case
    {
        bool routed, onEntry, attempted, signedIn;
        SignInRouting expected;
    };
    const QList<Case> cases = {
        {false, true, false, true, SignInRouting::redirectAlreadySignedIn},
        // Signed in on entry wins over a sign-in started since.
        {false, true, true, true, SignInRouting::redirectAlreadySignedIn},
        {false, false, true, true, SignInRouting::handleSignInSuccess},
        {false, false, false, true, SignInRouting::none},
        {false, false, true, false, SignInRouting::none},
        {true, true, true, true, SignInRouting::none},
        {true, false, true, true, SignInRouting::none},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(signInRoutingAfterBuild(c.routed, c.onEntry, c.attempted, c.signedIn), c.expected)
            << c.routed << c.onEntry << c.attempted << c.signedIn;
    }
}

TEST(AuthScreenRules, AGuestGoesToTheReaderOnlyAfterTheIntro)
{
    EXPECT_EQ(guestExit(true, true), GuestExit::openReader);
    EXPECT_EQ(guestExit(true, false), GuestExit::openReader);
    EXPECT_EQ(guestExit(false, true), GuestExit::pop);
    EXPECT_EQ(guestExit(false, false), GuestExit::openWelcome);
}
