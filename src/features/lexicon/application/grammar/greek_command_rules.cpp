#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> greekCommandRules()
{
    using namespace GrammarCitations;
    return {
        {grammarRule("greek.prohibition-present", GrammarFamily::clauses, GrammarStrength::tendency, "“Do not”, a present command",
             "μή + PRESENT IMPERATIVE",
             "μή with a present imperative forbids a way of acting: “do not keep on”, and sometimes “stop doing”.", cite(moulton())),
            grammarNoMatches},
        {grammarRule("greek.prohibition-aorist", GrammarFamily::clauses, GrammarStrength::tendency, "“Do not”, an aorist subjunctive",
             "μή + AORIST SUBJUNCTIVE", "μή with an aorist subjunctive forbids the act as a whole: “do not do this at all”.",
             cite(moulton())),
            grammarNoMatches},
        {grammarRule("greek.me-genoito", GrammarFamily::clauses, GrammarStrength::firm, "μὴ γένοιτο", "MAY IT NOT BE",
             "A wish in the optative, turned to a refusal: “may it never be”, the strongest rejection of a false conclusion.",
             cite(burton())),
            grammarNoMatches},
        {grammarRule("greek.hortatory", GrammarFamily::clauses, GrammarStrength::firm, "“Let us…”", "FIRST PERSON PLURAL SUBJUNCTIVE",
             "A subjunctive in the first person plural, standing on its own, urges the speaker and the hearers together: “let us”.",
             cite(burton())),
            grammarNoMatches},
        {grammarRule("greek.question-no", GrammarFamily::clauses, GrammarStrength::firm, "A question expecting “no”",
             "μή OPENS THE QUESTION",
             "A question that opens with μή or μήτι expects the answer “no”: “you are not greater than our father, are you?”",
             cite(blass())),
            grammarNoMatches},
        {grammarRule("greek.question-yes", GrammarFamily::clauses, GrammarStrength::firm, "A question expecting “yes”",
             "οὐ OPENS THE QUESTION", "A question that opens with οὐ or οὐχί expects the answer “yes”: “am I not an apostle?”",
             cite(blass())),
            grammarNoMatches},
    };
}
