#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> hebrewNonfiniteRules()
{
    using namespace GrammarCitations;
    return {
        {grammarRule("hebrew.infinitive-when", GrammarFamily::nonfinite, GrammarStrength::firm, "בְּ or כְּ with an infinitive", "WHEN",
             "בְּ or כְּ with an infinitive construct makes a clause of time: “when”, “as”, “as soon as”.",
             geseniusAt(QString::fromUtf8("§114"))),
            grammarNoMatches},
        {grammarRule("hebrew.infinitive-purpose", GrammarFamily::nonfinite, GrammarStrength::firm, "לְ with an infinitive", "TO",
             "לְ with an infinitive construct gives a purpose, or what is about to be done: “to keep it”, “to tend it”.",
             geseniusAt(QString::fromUtf8("§114"))),
            grammarNoMatches},
        {grammarRule("hebrew.beyom", GrammarFamily::nonfinite, GrammarStrength::tendency, "“In the day” with an infinitive",
             "IN THE DAY OF", "בְּיוֹם followed by an infinitive often means simply “when”. The idiom alone does not fix a single day.",
             geseniusAt(QString::fromUtf8("§114"))),
            grammarNoMatches},
        {grammarRule("hebrew.hinneh-participle", GrammarFamily::nonfinite, GrammarStrength::tendency, "הִנֵּה with a participle",
             "BEHOLD, NOW",
             "הִנֵּה, “behold”, with a participle presents an act as under way or about to happen: “behold, I am bringing the flood”.",
             geseniusAt(QString::fromUtf8("§116"))),
            grammarNoMatches},
    };
}
