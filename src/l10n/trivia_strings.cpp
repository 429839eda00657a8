/*
 * Builds the two constant trivia families on first use; the leading empty braces initialise the
 * StudyStringFamily base, before the two prefixes.
 */
#include "l10n/trivia_strings.h"

const TriviaStrings &TriviaStrings::english()
{
    static const TriviaStrings TriviaStringsEn{{}, QStringLiteral("Chapter "), QStringLiteral("Chapters ")};
    return TriviaStringsEn;
}

const TriviaStrings &TriviaStrings::spanish()
{
    static const TriviaStrings TriviaStringsEs{{}, QStringLiteral("Cap\u00EDtulo "), QStringLiteral("Cap\u00EDtulos ")};
    return TriviaStringsEs;
}
