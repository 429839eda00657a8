#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> greekFormRules()
{
    using namespace GrammarCitations;
    return {
        {grammarRule("greek.genitive", GrammarFamily::nouns, GrammarStrength::debated, "Genitive after a noun", "NOUN + “OF”",
             "A noun in the genitive after another noun tells which or what kind. The form allows several readings, and the context "
             "chooses.",
             cite(blass()),
             {QString::fromUtf8("Describing: what kind of thing it is (“the glorious appearing”)."),
                 QString::fromUtf8("Belonging: whose it is (“the house of God”)."),
                 QString::fromUtf8("Doing or receiving: who acts, or who is acted on (“the love of God”: God’s love, or love for God).")}),
            grammarNoMatches},
        {grammarRule("greek.genitive-absolute", GrammarFamily::nouns, GrammarStrength::firm, "Genitive absolute",
             "NOUN + PARTICIPLE, BOTH GENITIVE",
             "A participle and its noun in the genitive, standing apart from the main clause, set the scene for it: “while…”, "
             "“when…”, “after…”.",
             cite(burton())),
            grammarNoMatches},
        {grammarRule("greek.articular-infinitive", GrammarFamily::nonfinite, GrammarStrength::firm, "Preposition, article, infinitive",
             "PREPOSITION + τό + INFINITIVE",
             "A preposition with an article and an infinitive makes a clause of time, cause or purpose: ἐν τῷ “while”, μετὰ τό "
             "“after”, πρὸ τοῦ “before”, διὰ τό “because”, εἰς τό “so that”.",
             cite(burton())),
            grammarNoMatches},
        {grammarRule("greek.tou-infinitive", GrammarFamily::nonfinite, GrammarStrength::tendency, "τοῦ with an infinitive",
             "τοῦ + INFINITIVE", "The genitive article τοῦ before an infinitive most often gives a purpose: “in order to”.",
             cite(burton())),
            grammarNoMatches},
    };
}
