/*
 * Each language's family is a function-local constant, built at the first call and shared by every
 * caller.
 */
#include "l10n/devotional_strings.h"

const DevotionalStrings &DevotionalStrings::english()
{
    static const DevotionalStrings DevotionalStringsEn{};
    return DevotionalStringsEn;
}

const DevotionalStrings &DevotionalStrings::spanish()
{
    static const DevotionalStrings DevotionalStringsEs{};
    return DevotionalStringsEs;
}
