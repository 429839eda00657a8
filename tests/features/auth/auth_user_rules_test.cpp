/*
 * Checks the rules that read facts out of a session, a user and the provider's metadata, mostly as
 * tables whose rows pair an input with the expected answer. The rules are plain functions called
 * without a store, a backend or an event loop, so a failing row points at the rule itself.
 */
#include "features/auth/domain/auth_user_rules.h"
#include "features/auth/domain/oauth_flow.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Only the two times matter to the rule under test; either can be left out to stand for a user
// record that lacks it. The creation time comes first and the last sign-in second, and as both
// have the same type a swap would compile.
AuthUser userCreatedAt(std::optional<QString> created, std::optional<QString> lastSignIn)
{
    AuthUser user;
    user.id = QStringLiteral("u-1");
    user.createdAt = std::move(created);
    user.lastSignInAt = std::move(lastSignIn);
    return user;
}

} // namespace

TEST(AuthUserRulesTest, NewlyCreatedCountsWholeSecondsCut)
{
    struct Row
    {
        const char *name;
        std::optional<QString> created;
        std::optional<QString> lastSignIn;
        bool expected;
    };
    const QString created = QStringLiteral("2026-03-01T10:00:00.000Z");
    // The gap is cut to whole seconds and must stay below five: 4.999999 s is cut to 4 and counts
    // as new, while 5.000 s does not. In the mixed row 12:00:05+02:00 is 10:00:05Z, again exactly
    // five seconds. A time that is absent or can't be parsed, such as hour 25, gives false.
    const Row rows[] = {
        {"4.9 s counts as 4", created, QStringLiteral("2026-03-01T10:00:04.900Z"), true},
        {"exactly 5 s", created, QStringLiteral("2026-03-01T10:00:05.000Z"), false},
        {"offset form parses as Z", QStringLiteral("2026-03-01T10:00:00.000+00:00"), QStringLiteral("2026-03-01T10:00:04.999+00:00"), true},
        {"forms mixed", QStringLiteral("2026-03-01T10:00:00Z"), QStringLiteral("2026-03-01T12:00:05+02:00"), false},
        {"microseconds kept", created, QStringLiteral("2026-03-01T10:00:04.999999Z"), true},
        {"no last sign-in", created, std::nullopt, false},
        {"no creation", std::nullopt, created, false},
        {"unreadable creation", QStringLiteral("yesterday"), created, false},
        {"unreadable sign-in", created, QStringLiteral("2026-03-01T25:00:00Z"), false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(AuthUserRules::isNewlyCreated(userCreatedAt(row.created, row.lastSignIn)), row.expected) << row.name;
    }
    EXPECT_FALSE(AuthUserRules::isNewlyCreated(std::nullopt));
}

TEST(AuthUserRulesTest, SignedInAndNeedsAccountFollowTheSessionAndTheAnonymousFlag)
{
    AuthSession session;
    session.accessToken = QStringLiteral("t");
    AuthUser normal;
    normal.id = QStringLiteral("u-1");
    // Copied before the flag is set, so the two users differ in nothing but that flag.
    AuthUser anonymous = normal;
    anonymous.isAnonymous = true;
    struct Row
    {
        const char *name;
        std::optional<AuthSession> session;
        std::optional<AuthUser> user;
        bool signedIn;
        bool needsAccount;
    };
    // The two answers are opposites in every row. Without a session a leftover user does not help;
    // with one, only a user known to be anonymous takes the signed-in state away, so a missing
    // user still counts as signed in.
    const Row rows[] = {
        {"no session", std::nullopt, std::nullopt, false, true},
        {"no session, a user left", std::nullopt, normal, false, true},
        {"anonymous user", session, anonymous, false, true},
        {"missing user", session, std::nullopt, true, false},
        {"normal user", session, normal, true, false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(AuthUserRules::isSignedIn(row.session, row.user), row.signedIn) << row.name;
        EXPECT_EQ(AuthUserRules::needsAccount(row.session, row.user), row.needsAccount) << row.name;
    }
}

TEST(AuthUserRulesTest, ProviderDisplayNameTakesTheFirstPresentKey)
{
    struct Row
    {
        const char *metadata;
        std::optional<QString> expected;
    };
    // A null counts as absent and lets the next key answer. A key that is present with an empty
    // text or a number ends the search with no name, even though "Ruth" stands behind it. The text
    // found is trimmed, and blanks alone give none.
    const Row rows[] = {
        {R"({"display_name": "", "full_name": "Ruth"})", std::nullopt},
        {R"({"display_name": null, "full_name": "Ruth"})", QStringLiteral("Ruth")},
        {R"({"display_name": null, "name": "Naomi"})", QStringLiteral("Naomi")},
        {R"({"full_name": null, "name": "Naomi"})", QStringLiteral("Naomi")},
        {R"({"display_name": 7, "full_name": "Ruth"})", std::nullopt},
        {R"({"display_name": "  Test Reader  "})", QStringLiteral("Test Reader")},
        {R"({"name": "   "})", std::nullopt},
        {R"({})", std::nullopt},
        {R"([])", std::nullopt},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(AuthUserRules::providerDisplayName(TestSupport::json(row.metadata)), row.expected) << row.metadata;
    }
}

TEST(AuthUserRulesTest, ProviderIsTheAppMetadataText)
{
    EXPECT_EQ(AuthUserRules::provider(TestSupport::json(R"({"provider": "google", "providers": ["google"]})")), QStringLiteral("google"));
    // Null, a number and a missing key all give no provider; 3 is not turned into the text "3".
    EXPECT_EQ(AuthUserRules::provider(TestSupport::json(R"({"provider": null})")), std::nullopt);
    EXPECT_EQ(AuthUserRules::provider(TestSupport::json(R"({"provider": 3})")), std::nullopt);
    EXPECT_EQ(AuthUserRules::provider(Json::object()), std::nullopt);
}

TEST(AuthUserRulesTest, RejectionNamesAreTheSignInNotices)
{
    // The names are compared letter by letter, so renaming an enum value must not change the text
    // that goes with it.
    EXPECT_EQ(oauthAccountRejectionName(OAuthAccountRejection::removed), QStringLiteral("removed"));
    EXPECT_EQ(oauthAccountRejectionName(OAuthAccountRejection::cleanupFailed), QStringLiteral("cleanupFailed"));
}
