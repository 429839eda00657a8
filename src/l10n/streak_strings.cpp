/*
 * Builds the two constant streak families on first use; isSpanish compares against their
 * addresses.
 */
#include "l10n/streak_strings.h"

const StreakStrings &StreakStrings::english()
{
    static const StreakStrings StreakStringsEn{};
    return StreakStringsEn;
}

const StreakStrings &StreakStrings::spanish()
{
    static const StreakStrings StreakStringsEs{};
    return StreakStringsEs;
}
