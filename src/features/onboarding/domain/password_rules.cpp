/*
 * Checks the sign-up fields as pure functions of their text. One table of rules feeds both the
 * count behind the strength meter and the checklist of the form, so the two agree on what is met.
 * The e-mail check stands apart and looks only at the shape of the address.
 */
#include "features/onboarding/domain/password_rules.h"

#include <algorithm>

namespace {

constexpr int kPasswordMinLength = 8;

// Takes a plain function pointer, so a lambda passed here cannot capture anything. An empty
// password gives false for every test.
bool passwordHasAny(const QString &password, bool (*accept)(QChar))
{
    return std::any_of(password.cbegin(), password.cend(), accept);
}

bool isPasswordUpper(QChar c)
{
    // Only the ASCII range counts, so "É" is no uppercase letter here and meets the special
    // character rule instead.
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isPasswordLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool isPasswordDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool _hasMinLength(const QString &password)
{
    // UTF-16 units, as the backend counts them.
    return password.size() >= kPasswordMinLength;
}

bool _hasUpper(const QString &password)
{
    return passwordHasAny(password, isPasswordUpper);
}

bool _hasLower(const QString &password)
{
    return passwordHasAny(password, isPasswordLower);
}

bool _hasDigit(const QString &password)
{
    return passwordHasAny(password, isPasswordDigit);
}

bool _hasSpecial(const QString &password)
{
    return passwordHasAny(password, [](QChar c) { return !isPasswordUpper(c) && !isPasswordLower(c) && !isPasswordDigit(c); });
}

const std::array<_Rule, 5> &passwordRules()
{
    static const std::array<_Rule, 5> rules = {{
        {QStringLiteral("At least 8 characters"), _hasMinLength},
        {QStringLiteral("One uppercase letter"), _hasUpper},
        {QStringLiteral("One lowercase letter"), _hasLower},
        {QStringLiteral("One number"), _hasDigit},
        {QStringLiteral("One special character"), _hasSpecial},
    }};
    return rules;
}

int passwordRulesMet(const QString &password)
{
    const auto &rules = passwordRules();
    return int(std::count_if(rules.begin(), rules.end(), [&](const _Rule &rule) { return rule.test(password); }));
}

_Strength _strength(const QString &password, Color mutedColor)
{
    // Handled before the count, since an empty password meets no rule and would otherwise be
    // labelled "Weak".
    if (password.isEmpty()) {
        return {QString(), mutedColor, true};
    }
    switch (passwordRulesMet(password)) {
    case 5:
        return {QStringLiteral("Strong"), Color::argb(0xFF2ECC71)};
    case 4:
        return {QStringLiteral("Good"), Color::argb(0xFF8BC34A)};
    case 3:
        return {QStringLiteral("Fair"), Color::argb(0xFFE0892B)};
    // Two rules or fewer: "abcdefgh" meets length and lowercase and lands here, while "Abcdefg1"
    // meets four and is "Good".
    default:
        return {QStringLiteral("Weak"), Color::argb(0xFFE74C3C)};
    }
}

bool _isEmailValid(const QString &text)
{
    const QString email = text.trimmed();
    if (email.count(QLatin1Char('@')) != 1 || std::any_of(email.cbegin(), email.cend(), [](QChar c) { return c.isSpace(); })) {
        return false;
    }
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    if (at < 1) {
        return false;
    }
    // Something, a dot, something more: a dot with a character on each side.
    const QString domain = email.mid(at + 1);
    // The search starts at position 1, so a dot that opens the domain is never tried: "a@.com"
    // fails. In "a@b." nothing follows the dot, the next search returns -1 and the loop ends.
    for (qsizetype dot = domain.indexOf(QLatin1Char('.'), 1); dot > 0; dot = domain.indexOf(QLatin1Char('.'), dot + 1)) {
        if (dot + 1 < domain.size()) {
            return true;
        }
    }
    return false;
}

SignUpFormState signUpFormState(const QString &email, const QString &password, const QString &confirmation)
{
    SignUpFormState state;
    for (const _Rule &rule : passwordRules()) {
        const bool met = rule.test(password);
        state.rulesMet += met ? 1 : 0;
        state.requirements.append({rule.label, met});
    }
    state.passwordOk = state.rulesMet == int(passwordRules().size());
    // Two empty fields are equal, so the confirmation must also hold something before it counts as
    // a match.
    state.confirmOk = !confirmation.isEmpty() && confirmation == password;
    state.emailOk = _isEmailValid(email);
    state.requirements.append({kPasswordsMatchLabel, state.confirmOk});
    return state;
}
