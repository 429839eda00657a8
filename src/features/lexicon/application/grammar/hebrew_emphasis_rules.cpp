#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> hebrewEmphasisRules()
{
    using namespace GrammarCitations;
    return {
        {grammarRule("hebrew.pronoun", GrammarFamily::emphasis, GrammarStrength::tendency, "Pronoun spelled out", "PRONOUN + VERB",
             "A Hebrew verb already says who acts. A separate pronoun beside it puts weight on the person, or sets one against "
             "another: “I have set my king”.",
             geseniusAt(QString::fromUtf8("§135"))),
            grammarNoMatches},
        {grammarRule("hebrew.repetition", GrammarFamily::emphasis, GrammarStrength::firm, "A word said again", "SAID AGAIN",
             "A word said twice puts weight on it, or spreads it over each one; said three times it reaches the highest degree: "
             "“holy, holy, holy”.",
             geseniusAt(QString::fromUtf8("§133"))),
            grammarNoMatches},
    };
}
