// The routes of the grammar screens, their ids encoded.

#include "features/lexicon/application/grammar/grammar_locations.h"

#include <gtest/gtest.h>

TEST(GrammarLocations, EncodeTheirIds)
{
    EXPECT_EQ(grammarRuleLocation("greek.men-de", "bsb"), QStringLiteral("/grammar/rule/greek.men-de?translation=bsb"));
    EXPECT_EQ(grammarRuleLocation("a/b c", "x&y"), QStringLiteral("/grammar/rule/a%2Fb%20c?translation=x%26y"));
    EXPECT_EQ(grammarLibraryLocation(true, "kjv"), QStringLiteral("/grammar?lang=hebrew&translation=kjv"));
    EXPECT_EQ(grammarLibraryLocation(false, "a b"), QStringLiteral("/grammar?lang=greek&translation=a%20b"));
}
