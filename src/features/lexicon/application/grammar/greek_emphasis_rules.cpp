#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> greekEmphasisRules()
{
    using namespace GrammarCitations;
    return {
        {grammarRule("greek.subject-pronoun", GrammarFamily::emphasis, GrammarStrength::tendency, "Subject pronoun spelled out",
             "PRONOUN + VERB",
             "A Greek verb already says who acts. Writing “I” or “you” as well puts weight on the person, often in contrast: “but I "
             "say to you”.",
             cite(blass())),
            grammarNoMatches},
        {grammarRule("greek.men-de", GrammarFamily::emphasis, GrammarStrength::firm, "μέν … δέ", "ON THE ONE HAND … ON THE OTHER",
             "μέν looks ahead to a δέ: the two halves are set side by side, usually in contrast.", cite(blass())),
            grammarNoMatches},
        {grammarRule("greek.double-negative", GrammarFamily::emphasis, GrammarStrength::firm, "Negatives pile up", "NOT … NO ONE",
             "In Greek a second negative strengthens the first, never cancels it: “you can do nothing at all”.", cite(blass())),
            grammarNoMatches},
    };
}
