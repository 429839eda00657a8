#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> hebrewClauseRules()
{
    using namespace GrammarCitations;
    const auto clause = [](const char *id, GrammarStrength strength, const char *name, const char *pattern, const char *explanation,
                            const char *section) {
        return GrammarRuleDef{
            grammarRule(id, GrammarFamily::clauses, strength, name, pattern, explanation, geseniusAt(QString::fromUtf8(section))),
            grammarNoMatches};
    };
    return {
        clause("hebrew.lo-imperfect", GrammarStrength::tendency, "לֹא with the imperfect", "NOT + IMPERFECT",
            "לֹא with a second-person imperfect is the lasting “you shall not” of the commandments. The same words can also simply say "
            "what will not happen.",
            "§152"),
        clause("hebrew.al-jussive", GrammarStrength::firm, "אַל with the jussive", "DO NOT, NOW",
            "אַל with a jussive forbids something here and now, or pleads: “do not fear”, “do not lay your hand on the boy”.", "§152"),
        clause("hebrew.terem", GrammarStrength::firm, "טֶרֶם with the imperfect", "BEFORE",
            "After טֶרֶם, “before” or “not yet”, Hebrew uses the imperfect even of the past: “before they crossed over”.", "§107"),
        clause("hebrew.az", GrammarStrength::tendency, "אָז with the imperfect", "THEN",
            "After אָז, “then”, the imperfect can tell of the past: “then Moses sang”.", "§107"),
        clause("hebrew.pen", GrammarStrength::firm, "פֶּן with the imperfect", "LEST",
            "פֶּן, “lest”, with the imperfect names what must not happen.", "§107"),
        clause("hebrew.command-and-command", GrammarStrength::tendency, "Command, “and”, command", "DO THIS, AND …",
            "Two commands joined by “and”: the second often says what follows from the first: “do this, and live”.", "§110"),
        clause("hebrew.halo", GrammarStrength::firm, "הֲלֹא", "IS IT NOT …?",
            "A question opened with הֲלֹא, “is it not?”, expects the answer “yes”: it states a thing as plain.", "§150"),
        clause("hebrew.oath-im", GrammarStrength::firm, "An oath with אִם", "SURELY (NOT)",
            "In an oath, אִם alone means “surely not” and אִם לֹא means “surely”: the words of a curse left unsaid.", ""),
    };
}
