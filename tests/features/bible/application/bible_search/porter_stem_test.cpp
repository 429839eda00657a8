/*
 * Runs the stemmer over a table of words and the stems the Porter algorithm gives. The stems need
 * not be words, as poni and happi show; what counts is that related forms end up alike.
 */
#include "features/bible/application/bible_search/porter_stem.h"

#include <gtest/gtest.h>

TEST(PorterStemTest, StemsEnglishWords)
{
    // Doubled letters show the finer rules: hopping loses ing and then one p, falling keeps its
    // ll, and controll loses an l where the shorter roll does not. In filing, fil gets an e back.
    const struct
    {
        const char *word;
        const char *stem;
    } cases[] = {
        {"caresses", "caress"},
        {"ponies", "poni"},
        {"ties", "ti"},
        {"cats", "cat"},
        {"agreed", "agre"},
        {"feed", "feed"},
        {"hopping", "hop"},
        {"falling", "fall"},
        {"filing", "file"},
        {"sized", "size"},
        {"happy", "happi"},
        {"sky", "sky"},
        {"relational", "relat"},
        {"conditional", "condit"},
        {"conformabli", "conform"},
        {"sensibiliti", "sensibl"},
        {"righteousness", "righteous"},
        {"beginning", "begin"},
        {"blessed", "bless"},
        {"loved", "love"},
        {"love", "love"},
        {"controll", "control"},
        {"roll", "roll"},
        {"be", "be"},
        {"of", "of"},
        // The rest of the algorithm as the reference code runs it.
        {"generalization", "gener"},
        {"adoption", "adopt"},
        {"electricity", "electr"},
        {"hopefulness", "hope"},
        {"archaeology", "archaeolog"},
        {"ies", "i"},
        {"sss", "sss"},
        {"faith", "faith"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(porterStem(QString::fromLatin1(c.word)), QString::fromLatin1(c.stem)) << c.word;
    }
}
