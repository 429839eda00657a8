#include "l10n/trivia_strings.h"

const TriviaStrings &TriviaStrings::english()
{
    static const TriviaStrings TriviaStringsEn{};
    return TriviaStringsEn;
}

const TriviaStrings &TriviaStrings::spanish()
{
    static const TriviaStrings TriviaStringsEs{};
    return TriviaStringsEs;
}
