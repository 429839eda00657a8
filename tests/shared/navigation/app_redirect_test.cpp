/*
 * Each row gives resolveAppRedirect a location and whether the intro is completed, and compares
 * where the user is sent instead. Before the intro, the account pages, /welcome and pages under
 * /legal/ stay open and the rest lead to /welcome; afterwards the start and set-up pages lead to
 * /bible.
 */
#include "shared/navigation/app_redirect.h"

#include <gtest/gtest.h>

TEST(AppRedirect, RulesInOrder)
{
    struct Case
    {
        const char *location;
        bool introCompleted;
        std::optional<QString> expected;
    };
    // No value means the location is kept as asked.
    const std::optional<QString> none;
    const QString welcome = QStringLiteral("/welcome");
    const QString bible = QStringLiteral("/bible");
    // The legal exception needs something after the slash: before the intro /legal/privacy stays,
    // while /legal itself goes to /welcome.
    const Case cases[] = {
        {"/", false, welcome},
        {"/", true, bible},
        {"/sign-up", false, none},
        {"/verify-email", false, none},
        {"/sign-in", false, none},
        {"/forgot-password", false, none},
        {"/welcome", false, none},
        {"/bible", false, welcome},
        {"/confessions/pinned/bcp-1662", false, welcome},
        {"/legal/privacy", false, none},
        {"/legal/privacy", true, none},
        {"/legal", false, welcome},
        {"/legal", true, none},
        {"/profile-setup", false, welcome},
        {"/profile-setup", true, bible},
        {"/personalize", true, bible},
        {"/welcome", true, bible},
        {"/sign-in", true, none},
        {"/bible", true, none},
        {"/studies/abc", true, none},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(resolveAppRedirect(QString::fromLatin1(c.location), c.introCompleted), c.expected)
            << c.location << (c.introCompleted ? " after the intro" : " before the intro");
    }
}
