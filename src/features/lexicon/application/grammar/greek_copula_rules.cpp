#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> greekCopulaRules()
{
    using namespace GrammarCitations;
    return {
        {grammarRule("greek.article-subject", GrammarFamily::article, GrammarStrength::firm, "The article marks the subject",
             "SUBJECT AND PREDICATE",
             "With “is” between two nouns in the same case, the one with the article is the subject. The other says what the subject is.",
             robertsonOnTheArticle()),
            grammarNoMatches},
        {grammarRule("greek.colwell", GrammarFamily::article, GrammarStrength::tendency, "Predicate noun before the verb",
             "PREDICATE BEFORE “IS”",
             "A noun that says what the subject is, set before “is” without an article, stands first for weight. It is usually "
             "definite, or tells what kind of thing the subject is; which one, the context decides.",
             cite(colwell())),
            grammarNoMatches},
    };
}
