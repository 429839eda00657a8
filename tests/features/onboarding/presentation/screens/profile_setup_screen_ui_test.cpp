/*
 * Runs the profile step over an account store and an emulated backend, checking the prefilled
 * name, the rule on its length, the save and the email box. Steps and routes the screen reports
 * are collected in lists. Sign-in and saving finish later than the call that starts them, so tests
 * wait for a state to appear before they compare it.
 */
#include "features/onboarding/presentation/screens/profile_setup_screen.h"
#include "shared/widgets/auth_text_field.h"
#include "shared/widgets/painted_pressable.h"

#include "features/auth/auth_store_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The profile step over an account store signed in to the test's own backend.
class ProfileSetupScreenTest : public AuthStoreFixture
{
protected:
    std::unique_ptr<ProfileSetupScreen> makeScreen()
    {
        ProfileSetupScreenDeps deps;
        deps.auth = &store();
        deps.stepReached = [this](const QString &step) { steps << step; };
        deps.go = [this](const QString &location) { routes << location; };
        auto screen = std::make_unique<ProfileSetupScreen>(deps);
        screen->resize(900, 700);
        screen->show();
        TestSupport::pumpEvents();
        return screen;
    }

    // Waits until the store has its user, so a screen made afterwards can prefill from it, and
    // returns the account id for looking up rows. EXPECT is used because ASSERT cannot compile in
    // a function that returns a value.
    QString signInWithProviderName(const QString &email, const char *name)
    {
        const QString id = signInAs(email, Json{{"user_metadata", {{"name", name}}}});
        EXPECT_TRUE(TestSupport::waitFor([&] { return store().user().has_value(); }));
        return id;
    }

    QStringList steps;
    QStringList routes;
};

} // namespace

TEST_F(ProfileSetupScreenTest, TheProviderNameIsPrefilledAndSavedToTheAccountBeforeTheWelcome)
{
    const QString id = signInWithProviderName(QStringLiteral("reader@x.test"), "Test Reader");
    auto screen = makeScreen();
    EXPECT_EQ(steps, QStringList{"profile"});
    EXPECT_EQ(screen->nameField()->text(), QStringLiteral("Test Reader"));
    EXPECT_EQ(screen->emailView()->shownText(), QStringLiteral("reader@x.test"));
    EXPECT_FALSE(screen->errorLabel()->isVisible());
    EXPECT_TRUE(screen->canContinue());

    // Return in the field does not submit.
    TestSupport::sendKey(screen->nameField()->edit(), Qt::Key_Return);
    TestSupport::pumpEvents();
    EXPECT_FALSE(screen->saving());

    TestSupport::tapCentre(screen->continueButton());
    EXPECT_TRUE(screen->saving());
    // The name is still valid; it is the running save that turns canContinue() off.
    EXPECT_FALSE(screen->canContinue());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !routes.isEmpty(); }));
    EXPECT_EQ(routes, QStringList{"/welcome"});
    bool saved = false;
    // Rows of other accounts are passed over: one row must match both the id and the name. The
    // save also has to reach the account's metadata, under display_name rather than the name key
    // used at sign-in, and the local store.
    for (const Json &row : emulator.rows(QStringLiteral("user_profiles"))) {
        saved = saved || (row["user_id"] == id.toStdString() && row["display_name"] == "Test Reader");
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(emulator.user(id)["user_metadata"]["display_name"], "Test Reader");
    EXPECT_EQ(store().displayName(), QStringLiteral("Test Reader"));
}

TEST_F(ProfileSetupScreenTest, ANameOfOneCharacterScoldsAndOnlyTwoTrimmedCharactersContinue)
{
    signInWithProviderName(QStringLiteral("ruth@x.test"), "A");
    auto screen = makeScreen();
    EXPECT_EQ(screen->nameField()->text(), QStringLiteral("A"));
    struct Case
    {
        const char *text;
        bool error;
        bool enabled;
    };
    // The trimmed length decides: " A " counts as 1, which gives the error; "   " counts as 0,
    // which blocks continuing without an error; "Al" counts as 2 and passes.
    for (const Case c :
        {Case{"A", true, false}, Case{" A ", true, false}, Case{"", false, false}, Case{"   ", false, false}, Case{"Al", false, true}}) {
        screen->nameField()->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(screen->errorLabel()->isVisible(), c.error) << c.text;
        EXPECT_EQ(screen->canContinue(), c.enabled) << c.text;
        if (c.error) {
            EXPECT_EQ(screen->errorLabel()->text(), QStringLiteral("Please enter at least 2 characters."));
        }
    }
    screen->nameField()->setText(QStringLiteral("A"));
    TestSupport::tapCentre(screen->continueButton());
    EXPECT_FALSE(screen->saving());
    EXPECT_TRUE(routes.isEmpty());
}

TEST_F(ProfileSetupScreenTest, WithoutAnEmailTheLockedBoxShowsADashAndTakesNoFocus)
{
    auto screen = makeScreen();
    EXPECT_EQ(screen->emailView()->email(), QString());
    // The dash is for display; email() stays empty.
    EXPECT_EQ(screen->emailView()->shownText(), QStringLiteral("—"));
    EXPECT_EQ(screen->emailView()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(screen->nameField()->text().isEmpty());
    EXPECT_FALSE(screen->canContinue());

    // The box follows the account: a sign-in shows its address.
    signInWithProviderName(QStringLiteral("naomi@x.test"), "Naomi");
    // The helper waits for the store, not for the box, so the box gets its own wait.
    EXPECT_TRUE(TestSupport::waitFor([&] { return screen->emailView()->shownText() == QStringLiteral("naomi@x.test"); }));
}
