#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> greekVerbRules()
{
    using namespace GrammarCitations;
    return {
        {grammarRule("greek.participle-main-verb", GrammarFamily::nonfinite, GrammarStrength::tendency, "Participle and its main verb",
             "LEANS ON",
             "A participle that is not a noun or an adjective leans on a main verb. Its tense gives the time against that verb: a "
             "present participle runs alongside it, an aorist usually comes first, a perfect is a state that results.",
             cite(burton())),
            grammarNoMatches},
        {grammarRule("greek.participle-command", GrammarFamily::nonfinite, GrammarStrength::tendency, "Participle with a command",
             "PARTICIPLE + COMMAND",
             "An aorist participle leaning on an aorist command usually shares its force: “go and make disciples”, not “while going”.",
             cite(burton())),
            grammarNoMatches},
        {grammarRule("greek.periphrastic", GrammarFamily::verbs, GrammarStrength::firm, "“To be” with a participle", "IS + PARTICIPLE",
             "A form of “to be” with a participle says the same as the plain verb, drawn out as a state: “you are saved”, “he was "
             "teaching”.",
             cite(burton())),
            grammarNoMatches},
        {grammarRule("greek.neuter-plural", GrammarFamily::nouns, GrammarStrength::firm, "Neuter plural subject, singular verb",
             "PLURAL SUBJECT, SINGULAR VERB",
             "A neuter plural subject usually takes a singular verb: Greek treats the things together as one whole.", cite(blass())),
            grammarNoMatches},
    };
}
