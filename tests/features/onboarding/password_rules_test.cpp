/*
 * Checks the sign-up rules from single password tests up to the whole form. Five rules are
 * counted, the count picks a strength label and colour, and the form adds the email check and the
 * matching confirmation. The first test compares each rule and the total with a table; the later
 * ones cover colours, email shapes and the combined form state. Each call works on its arguments
 * alone, so order does not matter.
 */
#include "features/onboarding/domain/password_rules.h"

#include <gtest/gtest.h>

namespace {

// The muted colour is passed in by the caller, and it comes back for an empty password.
constexpr Color kRulesMuted = Color::rgb(0x5C7A94);

struct PasswordCase
{
    const char *password;
    // Length, upper, lower, digit, special.
    std::array<bool, 5> rules;
    const char *label;
};

} // namespace

TEST(PasswordRules, EachPasswordMeetsItsRulesAsTypedAndShowsItsStrength)
{
    // The number of rules met decides the label: none gives no label, one or two Weak, three Fair,
    // four Good and five Strong. "Abcdefg" has seven characters and misses the length rule; one
    // more digit meets both length and digit, going from two rules to four.
    const QList<PasswordCase> cases = {
        {"", {false, false, false, false, false}, ""},
        {"abc", {false, false, true, false, false}, "Weak"},
        {"ABCabc", {false, true, true, false, false}, "Weak"},
        {"Abcdefg", {false, true, true, false, false}, "Weak"},
        {"Abcdefg1", {true, true, true, true, false}, "Good"},
        {"Abcdefg1!", {true, true, true, true, true}, "Strong"},
        // An accented letter is neither A–Z nor a–z.
        {"Abcdefgé", {true, true, true, false, true}, "Good"},
        // The leading space counts towards the length and as the special character.
        {" Abcdef1", {true, true, true, true, true}, "Strong"},
        {"abc1", {false, false, true, true, false}, "Weak"},
        {"abc1!", {false, false, true, true, true}, "Fair"},
    };
    for (const PasswordCase &c : cases) {
        // Decoded from UTF-8 so that é is one character, not two bytes.
        const QString password = QString::fromUtf8(c.password);
        const auto &rules = passwordRules();
        int met = 0;
        for (size_t i = 0; i < rules.size(); ++i) {
            EXPECT_EQ(rules[i].test(password), c.rules[i]) << c.password << " rule " << rules[i].label.toStdString();
            // The expected total is counted from the table, so passwordRulesMet() is checked
            // independently of the rule functions.
            met += c.rules[i] ? 1 : 0;
        }
        EXPECT_EQ(passwordRulesMet(password), met) << c.password;
        EXPECT_EQ(_strength(password, kRulesMuted).label, QString::fromUtf8(c.label)) << c.password;
    }
    EXPECT_EQ(QString(" Abcdef1").size(), 8);
}

TEST(PasswordRules, TheStrengthTableGivesEachCountItsColour)
{
    // The third member is set to true for the empty password; the other rows leave it at its
    // default.
    EXPECT_EQ(_strength(QString(), kRulesMuted), (_Strength{QString(), kRulesMuted, true}));
    EXPECT_EQ(_strength(QStringLiteral("!"), kRulesMuted), (_Strength{QStringLiteral("Weak"), Color::argb(0xFFE74C3C)}));
    EXPECT_EQ(_strength(QStringLiteral("ab"), kRulesMuted), (_Strength{QStringLiteral("Weak"), Color::argb(0xFFE74C3C)}));
    EXPECT_EQ(_strength(QStringLiteral("aB1"), kRulesMuted), (_Strength{QStringLiteral("Fair"), Color::argb(0xFFE0892B)}));
    EXPECT_EQ(_strength(QStringLiteral("aB1!"), kRulesMuted), (_Strength{QStringLiteral("Good"), Color::argb(0xFF8BC34A)}));
    // Repeating "aB1!" adds no new kind of character but reaches eight, which meets the fifth
    // rule.
    EXPECT_EQ(_strength(QStringLiteral("aB1!aB1!"), kRulesMuted), (_Strength{QStringLiteral("Strong"), Color::argb(0xFF2ECC71)}));
}

TEST(PasswordRules, AnEmailIsValidOnceTrimmedWithOneAtAndADotAfterIt)
{
    // Spaces are removed at the ends only, so an inner space or tab still fails. The dot needs
    // text on both sides: "a@.co" and "a@b." are refused, while further dots are fine.
    const QList<QPair<const char *, bool>> cases = {
        {" a@b.co ", true},
        {"a@b.c.d", true},
        {"reader+tag@mail.example.org", true},
        {"a@b", false},
        {"a b@c.de", false},
        {"a@@b.co", false},
        {"a@b@c.co", false},
        {"@b.co", false},
        {"a@.co", false},
        {"a@b.", false},
        {"a@b.\tc", false},
        {"", false},
    };
    for (const auto &[email, valid] : cases) {
        EXPECT_EQ(_isEmailValid(QString::fromUtf8(email)), valid) << email;
    }
}

TEST(PasswordRules, TheFormIsValidOnlyWithEveryRuleAndAMatchingConfirmation)
{
    const SignUpFormState empty = signUpFormState(QString(), QString(), QString());
    // The five password rules plus the match entry, which comes last.
    ASSERT_EQ(empty.requirements.size(), 6);
    // Two empty fields are equal, yet the match entry is not met: an empty confirmation does not
    // count.
    for (const PasswordRequirement &item : empty.requirements) {
        EXPECT_FALSE(item.met) << item.label.toStdString();
    }
    EXPECT_EQ(empty.requirements.last().label, QStringLiteral("Passwords match"));
    EXPECT_FALSE(empty.formValid());

    const SignUpFormState good = signUpFormState(QStringLiteral("a@b.co"), QStringLiteral("Abcdefg1"), QStringLiteral("Abcdefg1"));
    EXPECT_EQ(good.rulesMet, 4);
    EXPECT_TRUE(good.confirmOk);
    // Four rules are enough for "Good" but not for the form, which needs all five.
    EXPECT_FALSE(good.formValid());

    const SignUpFormState strong = signUpFormState(QStringLiteral(" a@b.co "), QStringLiteral("Abcdefg1!"), QStringLiteral("Abcdefg1!"));
    EXPECT_TRUE(strong.formValid());
    const SignUpFormState mismatch = signUpFormState(QStringLiteral("a@b.co"), QStringLiteral("Abcdefg1!"), QStringLiteral("Abcdefg1"));
    EXPECT_FALSE(mismatch.confirmOk);
    EXPECT_FALSE(mismatch.formValid());
    const SignUpFormState badEmail = signUpFormState(QStringLiteral("a@b"), QStringLiteral("Abcdefg1!"), QStringLiteral("Abcdefg1!"));
    EXPECT_FALSE(badEmail.formValid());
}
