#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> hebrewStructureRules()
{
    using namespace GrammarCitations;
    return {
        {grammarRule("hebrew.verbless", GrammarFamily::clauses, GrammarStrength::firm, "Clause with no verb", "NO VERB",
             "Hebrew can set a subject and what is said of it side by side, with no verb between them. English has to supply “is”, "
             "“was” or “will be”, and takes the time from the context; the KJV prints the word it supplies in italics.",
             geseniusAt(QString::fromUtf8("§141f"))),
            grammarNoMatches},
        {grammarRule("hebrew.fronted", GrammarFamily::emphasis, GrammarStrength::debated, "A word set first", "BEFORE THE VERB",
             "A Hebrew clause usually opens with its verb. When the subject, the object or a phrase stands before the verb instead, "
             "the order is marked. Why it stands first, the context decides.",
             geseniusAt(QString::fromUtf8("§142f")),
             {QString::fromUtf8("Stress or contrast: this, and not another"),
                 QString::fromUtf8("A new subject, or background beside the main line of the story"),
                 QString::fromUtf8("The time or place of what follows, set first as its frame"),
                 QString::fromUtf8("In poetry, a line turned about against the line beside it")}),
            grammarNoMatches},
        {grammarRule("hebrew.cognate-object", GrammarFamily::nouns, GrammarStrength::firm, "Object from the verb’s own root",
             "VERB + ITS OWN NOUN",
             "A verb can take as its object a noun of its own root: “dreamed a dream”, “sacrificed the sacrifice”. The noun names the "
             "act again, to stress it or to say what kind of act it was.",
             geseniusAt(QString::fromUtf8("§117p–q"))),
            grammarNoMatches},
    };
}
