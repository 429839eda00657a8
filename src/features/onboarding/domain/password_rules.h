#pragma once

#include "utils/color.h"

#include <QList>
#include <QString>

#include <array>

// What the sign-up form checks of a new account's e-mail and password, apart from its
// views. Every rule reads the password exactly as typed: spaces count.

// One rule of the password: its checklist label and its test.
struct _Rule
{
    QString label;
    bool (*test)(const QString &password);
};

bool _hasMinLength(const QString &password);
bool _hasUpper(const QString &password);
bool _hasLower(const QString &password);
bool _hasDigit(const QString &password);
// Anything but A–Z, a–z and 0–9: a space or an accented letter counts.
bool _hasSpecial(const QString &password);

// The five rules in the order the checklist shows them.
const std::array<_Rule, 5> &passwordRules();

// One checklist item: its label and whether it is met.
struct PasswordRequirement
{
    QString label;
    bool met = false;

    bool operator==(const PasswordRequirement &) const = default;
};

inline const QString kPasswordsMatchLabel = QStringLiteral("Passwords match");

// How many of the rules `password` meets.
int passwordRulesMet(const QString &password);

// The meter's label and colour; an empty password has no label and the muted colour.
struct _Strength
{
    QString label;
    Color color;
    bool muted = false;

    bool operator==(const _Strength &) const = default;
};
// `mutedColor` is what an empty password shows (the palette's muted text colour).
_Strength _strength(const QString &password, Color mutedColor);

// The trimmed text has exactly one "@", no white space, something before it and, after it,
// something, a dot and something more.
bool _isEmailValid(const QString &text);

// The whole form's state for one set of field values.
struct SignUpFormState
{
    int rulesMet = 0;
    bool passwordOk = false;
    bool confirmOk = false;
    bool emailOk = false;
    // The five rules, then "Passwords match".
    QList<PasswordRequirement> requirements;

    bool formValid() const { return emailOk && passwordOk && confirmOk; }
};
SignUpFormState signUpFormState(const QString &email, const QString &password, const QString &confirmation);
