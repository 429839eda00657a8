/*
 * Joins the family lists into one Greek and one Hebrew table, finds rules in them by id, and
 * supplies the helpers that family lists use to write rules and their citations. Each table is
 * built on its first use and then kept for the process, so pointers to its rules stay valid.
 */
#include "features/lexicon/application/grammar/grammar_rules.h"

#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <initializer_list>

namespace {

// Takes functions rather than finished lists, so a family is built only when its table is. Order
// matters: among matches with the same first word and size, the rule that stands earlier here
// comes first in a reading.
std::vector<GrammarRuleDef> grammarTableOf(std::initializer_list<std::vector<GrammarRuleDef> (*)()> families)
{
    std::vector<GrammarRuleDef> table;
    for (const auto family : families) {
        std::vector<GrammarRuleDef> rules = family();
        for (GrammarRuleDef &def : rules) {
            table.push_back(std::move(def));
        }
    }
    return table;
}

// A linear search that gives null for an unknown id; the pointer leads into the table passed in,
// which has to outlive it.
const GrammarRuleDef *grammarDefIn(const std::vector<GrammarRuleDef> &table, const QString &ruleId)
{
    for (const GrammarRuleDef &def : table) {
        if (def.rule.id == ruleId) {
            return &def;
        }
    }
    return nullptr;
}

} // namespace

const std::vector<GrammarRuleDef> &kGreekGrammarRules()
{
    // A function-local static: the first call builds it, and calls from several threads at that
    // moment wait for the one build.
    static const std::vector<GrammarRuleDef> table = grammarTableOf({&sharpRules, &greekArticleRules, &greekCopulaRules, &greekFormRules,
        &greekVerbRules, &greekClauseRules, &greekCommandRules, &greekEmphasisRules});
    return table;
}

const std::vector<GrammarRuleDef> &kHebrewGrammarRules()
{
    static const std::vector<GrammarRuleDef> table = grammarTableOf(
        {&hebrewNounRules, &hebrewVerbRules, &hebrewClauseRules, &hebrewNonfiniteRules, &hebrewEmphasisRules, &hebrewStructureRules});
    return table;
}

const GrammarRuleDef *grammarRuleDefOf(const QString &ruleId)
{
    // The Hebrew table is searched, and if need be built, only when the Greek one lacks the id.
    if (const GrammarRuleDef *greek = grammarDefIn(kGreekGrammarRules(), ruleId)) {
        return greek;
    }
    return grammarDefIn(kHebrewGrammarRules(), ruleId);
}

bool grammarRuleIsHebrew(const QString &ruleId)
{
    // An unknown id gives false as well, so false alone does not prove that a rule is Greek.
    return grammarDefIn(kHebrewGrammarRules(), ruleId) != nullptr;
}

QList<GrammarMatch> grammarNoMatches(const GrammarVerse &)
{
    return {};
}

int greekMatcherWordCount(const GrammarVerse &verse)
{
    // With 12 words but 11 tags this gives 0, so a loop bounded by it does nothing instead of
    // reading past the tags.
    return verse.greekTags.size() == verse.words.size() ? int(verse.words.size()) : 0;
}

GrammarRule grammarRule(const char *id, GrammarFamily family, GrammarStrength strength, const char *name, const char *pattern,
    const char *explanation, QString citation, QStringList readings)
{
    // Filled by position: the name comes second in the struct but fourth among the parameters, so
    // a change to either order has to be matched here.
    return GrammarRule{QString::fromUtf8(id), QString::fromUtf8(name), family, strength, QString::fromUtf8(pattern),
        QString::fromUtf8(explanation), std::move(citation), std::move(readings)};
}

namespace GrammarCitations {

// The work lines carry no closing full stop, because cite() adds it after the place.
QString sharp()
{
    return QStringLiteral("Granville Sharp, Remarks on the Uses of the Definitive Article in the Greek Text of the New Testament (1798)");
}

QString robertson()
{
    return QStringLiteral("A. T. Robertson, A Grammar of the Greek New Testament in the Light of Historical Research (1914)");
}

QString colwell()
{
    return QString::fromUtf8(
        "E. C. Colwell, “A Definite Rule for the Use of the Article in the Greek New Testament”, Journal of Biblical Literature 52 "
        "(1933), 12–21");
}

QString burton()
{
    return QStringLiteral("Ernest De Witt Burton, Syntax of the Moods and Tenses in New Testament Greek (1898)");
}

QString blass()
{
    return QStringLiteral("Friedrich Blass, Grammar of New Testament Greek, translated by Henry St. John Thackeray (1898)");
}

QString moulton()
{
    return QStringLiteral("James Hope Moulton, A Grammar of New Testament Greek, vol. 1, Prolegomena (1906)");
}

QString gesenius()
{
    return QString::fromUtf8("Gesenius’ Hebrew Grammar, edited by E. Kautzsch, translated by A. E. Cowley (1910)");
}

QString cite(const QString &work, const QString &place)
{
    // "Work" with "§133" gives "Work, §133."; with an empty place it gives "Work.", without a
    // stray comma.
    return place.isEmpty() ? work + QLatin1Char('.') : work + QStringLiteral(", ") + place + QLatin1Char('.');
}

QString robertsonOnTheArticle()
{
    return cite(robertson(), QString::fromUtf8("754–796"));
}

QString geseniusAt(const QString &section)
{
    return cite(gesenius(), section);
}

} // namespace GrammarCitations
