#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> hebrewNounRules()
{
    using namespace GrammarCitations;
    return {
        {grammarRule("hebrew.construct-chain", GrammarFamily::nouns, GrammarStrength::firm, "Construct chain", "OF … OF",
             "Hebrew says “of” by binding nouns in a chain. The first nouns are in the construct state and never take the article; a "
             "definite noun at the end makes the whole chain definite. The rule marks chains of three words or more; a single “X of "
             "Y” is noted on its first word.",
             geseniusAt(QString::fromUtf8("§§127–128"))),
            grammarNoMatches},
        {grammarRule("hebrew.superlative", GrammarFamily::nouns, GrammarStrength::firm, "“X of Xs”", "ONE OF MANY",
             "A noun bound to its own plural names the highest of its kind: “the song of songs”, “the holy of holies”, “vanity of "
             "vanities”.",
             geseniusAt(QString::fromUtf8("§133"))),
            grammarNoMatches},
        {grammarRule("hebrew.plural-form-singular-verb", GrammarFamily::nouns, GrammarStrength::firm, "Plural form, singular verb",
             "אֱלֹהִים + SINGULAR VERB",
             "אֱלֹהִים is plural in form. Used of Israel’s God it takes a singular verb: the plural is one of majesty, not of number.",
             geseniusAt(QString::fromUtf8("§§124, 145"))),
            grammarNoMatches},
    };
}
