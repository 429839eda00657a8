#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> hebrewVerbRules()
{
    using namespace GrammarCitations;
    return {
        {grammarRule("hebrew.story-sequence", GrammarFamily::verbs, GrammarStrength::firm, "Story sequence", "ONE AFTER ANOTHER",
             "Hebrew tells a story with a chain of verbs, each with “and” fused to its front (wayyiqtol). Every link steps the action "
             "forward: this happened, and then this.",
             geseniusAt(QString::fromUtf8("§111"))),
            grammarNoMatches},
        {grammarRule("hebrew.future-sequence", GrammarFamily::verbs, GrammarStrength::tendency, "“And” with the perfect", "AND + PERFECT",
             "A perfect with “and” (weqatal) carries on what comes before in the same mood: after a command or a future, “and you "
             "shall love”; in a story, what was done again and again, “and he would go”.",
             geseniusAt(QString::fromUtf8("§112"))),
            grammarNoMatches},
        {grammarRule("hebrew.wayehi", GrammarFamily::verbs, GrammarStrength::firm, "וַיְהִי with a time clause", "AND IT CAME TO PASS, WHEN",
             "וַיְהִי, “and it came to pass”, followed by a clause of time sets the moment for what happens next.",
             geseniusAt(QString::fromUtf8("§111"))),
            grammarNoMatches},
        {grammarRule("hebrew.infinitive-absolute", GrammarFamily::emphasis, GrammarStrength::firm, "Infinitive absolute with its verb",
             "SAME ROOT, TWICE",
             "The same verb twice: its infinitive absolute set before the finite form. The pair makes the statement certain or "
             "emphatic: “you shall surely die”.",
             geseniusAt(QString::fromUtf8("§113"))),
            grammarNoMatches},
        {grammarRule("hebrew.infinitive-absolute-after", GrammarFamily::emphasis, GrammarStrength::tendency,
             "Infinitive absolute after its verb", "VERB, THEN SAME ROOT",
             "An infinitive absolute after its own verb usually says the action went on: “keep on hearing”, “it went to and fro”.",
             geseniusAt(QString::fromUtf8("§113"))),
            grammarNoMatches},
        {grammarRule("hebrew.infinitive-absolute-alone", GrammarFamily::nonfinite, GrammarStrength::tendency,
             "Infinitive absolute standing alone", "INFINITIVE ABSOLUTE",
             "An infinitive absolute with no verb of its own root beside it can stand for a command (“Remember the sabbath day”) or "
             "carry on the verb before it.",
             geseniusAt(QString::fromUtf8("§113"))),
            grammarNoMatches},
    };
}
