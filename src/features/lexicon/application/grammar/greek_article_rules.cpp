#include "features/lexicon/application/grammar/grammar_rule_families.h"

std::vector<GrammarRuleDef> greekArticleRules()
{
    using namespace GrammarCitations;
    const QString participleCitation = robertson() + QString::fromUtf8(", 754–796; ") + burton() + QString::fromUtf8(", §§ 118–156.");
    return {
        {grammarRule("greek.article-repeated", GrammarFamily::article, GrammarStrength::tendency, "The article repeated", "TWO ARTICLES",
             "When each of two nouns joined by “and” has its own article, they are named one by one, as distinct.",
             robertsonOnTheArticle()),
            grammarNoMatches},
        {grammarRule("greek.article-participle", GrammarFamily::article, GrammarStrength::firm, "“The one who…”", "ARTICLE + PARTICIPLE",
             "An article with a participle makes the participle a noun: “the one who believes”, “those who hear”. What goes with the "
             "participle may stand between the two. Its tense still tells, though the context has the last word: a present for what is "
             "going on or habitual, an aorist for an act seen whole, a perfect for a result that stands.",
             participleCitation),
            grammarNoMatches},
        {grammarRule("greek.article-second", GrammarFamily::article, GrammarStrength::firm, "Adjective after a second article",
             "A SECOND ARTICLE",
             "A second article before the adjective sets the description apart and stresses it: “the shepherd, the good one”.",
             robertsonOnTheArticle()),
            grammarNoMatches},
        {grammarRule("greek.article-pronoun", GrammarFamily::article, GrammarStrength::firm, "The article as “he”", "ARTICLE + δέ",
             "The article with δέ or μέν and no noun stands for a person already in view: “but he said”, “and they”.",
             robertsonOnTheArticle()),
            grammarNoMatches},
    };
}
