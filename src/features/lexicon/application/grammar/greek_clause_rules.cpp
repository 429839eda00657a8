#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> greekClauseRules()
{
    using namespace GrammarCitations;
    return {
        {grammarRule("greek.ou-me", GrammarFamily::clauses, GrammarStrength::firm, "οὐ μή", "NOT + NOT",
             "οὐ and μή together, with an aorist subjunctive or a future, make the strongest denial Greek has: “never”, “by no means”.",
             cite(moulton())),
            grammarNoMatches},
        {grammarRule("greek.hina", GrammarFamily::clauses, GrammarStrength::tendency, "ἵνα with the subjunctive", "SO THAT",
             "ἵνα with a subjunctive verb gives the purpose of what comes before: “so that”, “in order that”. Sometimes it gives the "
             "content of a request instead: “that”.",
             cite(burton())),
            grammarNoMatches},
        {grammarRule("greek.condition-granted", GrammarFamily::clauses, GrammarStrength::tendency, "“If”, granted for the argument",
             "IF + INDICATIVE",
             "εἰ with an indicative verb states the condition as a fact for the sake of the argument. Whether it is true, the context "
             "says.",
             cite(burton())),
            grammarNoMatches},
        {grammarRule("greek.condition-contrary", GrammarFamily::clauses, GrammarStrength::firm, "“If”, contrary to fact",
             "IF + PAST TENSE … ἄν",
             "εἰ with a past tense of the indicative, and ἄν in the answering clause, presents the condition as not true: “if you had "
             "been here, my brother would not have died”.",
             cite(burton())),
            grammarNoMatches},
        {grammarRule("greek.condition-open", GrammarFamily::clauses, GrammarStrength::tendency, "“If”, open or general",
             "ἐάν + SUBJUNCTIVE",
             "ἐάν with a subjunctive verb leaves the condition open: it may or may not happen, or it holds whenever it happens.",
             cite(burton())),
            grammarNoMatches},
        {grammarRule("greek.hoste", GrammarFamily::clauses, GrammarStrength::firm, "ὥστε with an infinitive", "SO THAT (RESULT)",
             "ὥστε with an infinitive gives the result of what comes before: “so that”, “with the result that”.", cite(burton())),
            grammarNoMatches},
    };
}
