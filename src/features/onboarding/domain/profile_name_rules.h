#pragma once

#include <QString>

#include <optional>

// The greeting name the profile step asks for: at least two characters once trimmed.
inline constexpr int kProfileNameMinLength = 2;
inline constexpr int kProfileNameMaxLength = 50;
inline const QString kProfileNameTooShort = QStringLiteral("Please enter at least 2 characters.");

bool isProfileNameValid(const QString &name);
// The field's error: only for a name of exactly one character once trimmed, so that an
// empty field does not scold.
std::optional<QString> profileNameError(const QString &name);
