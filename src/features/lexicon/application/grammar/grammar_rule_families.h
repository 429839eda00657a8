#pragma once

#include "features/lexicon/application/grammar/grammar_rules.h"

#include <QString>

#include <vector>

// The family lists the two rule tables are made of, in table order. Each list is built
// anew when called; the tables call each once.

// Greek.
std::vector<GrammarRuleDef> sharpRules();
std::vector<GrammarRuleDef> greekArticleRules();
std::vector<GrammarRuleDef> greekCopulaRules();
std::vector<GrammarRuleDef> greekFormRules();
std::vector<GrammarRuleDef> greekVerbRules();
std::vector<GrammarRuleDef> greekClauseRules();
std::vector<GrammarRuleDef> greekCommandRules();
std::vector<GrammarRuleDef> greekEmphasisRules();

// Hebrew.
std::vector<GrammarRuleDef> hebrewNounRules();
std::vector<GrammarRuleDef> hebrewVerbRules();
std::vector<GrammarRuleDef> hebrewClauseRules();
std::vector<GrammarRuleDef> hebrewNonfiniteRules();
std::vector<GrammarRuleDef> hebrewEmphasisRules();
std::vector<GrammarRuleDef> hebrewStructureRules();

// The citation lines: one bibliographic line per work, the same for every rule that cites
// it, with the place in the work after it.
namespace GrammarCitations {
// The works.
QString sharp();
QString robertson();
QString colwell();
QString burton();
QString blass();
QString moulton();
QString gesenius();

// "<work>." or "<work>, <place>.".
QString cite(const QString &work, const QString &place = QString());
// Robertson's chapter on the article.
QString robertsonOnTheArticle();
// Gesenius at a section ("§133"); the work alone for none.
QString geseniusAt(const QString &section);
} // namespace GrammarCitations

// A rule as its family's table gives it.
GrammarRule grammarRule(const char *id, GrammarFamily family, GrammarStrength strength, const char *name, const char *pattern,
    const char *explanation, QString citation, QStringList readings = {});
