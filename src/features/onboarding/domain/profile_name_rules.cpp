/*
 * Validates a trimmed profile name and chooses its message; an empty name is invalid yet gets no
 * error.
 */
#include "features/onboarding/domain/profile_name_rules.h"

bool isProfileNameValid(const QString &name)
{
    return name.trimmed().size() >= kProfileNameMinLength;
}

std::optional<QString> profileNameError(const QString &name)
{
    if (name.trimmed().size() == 1) {
        return kProfileNameTooShort;
    }
    return std::nullopt;
}
