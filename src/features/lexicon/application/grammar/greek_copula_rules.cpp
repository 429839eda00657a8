// A form of “to be” between two nominative nouns: the one with the article is the subject,
// and a predicate noun without one set before the verb stands first for weight (Colwell).
// The words do not show where such a clause lies, so both rules test the copula clauses of
// the verse's sentence-structure data; a verse without them has no match.

#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <algorithm>

namespace {

const GrammarRule &gcopulaSubjectRule()
{
    static const GrammarRule rule = grammarRule("greek.article-subject", GrammarFamily::article, GrammarStrength::firm,
        "The article marks the subject", "SUBJECT AND PREDICATE",
        "With “is” between two nouns in the same case, the one with the article is the subject. The other says what the subject is.",
        GrammarCitations::robertsonOnTheArticle());
    return rule;
}

const GrammarRule &gcopulaColwellRule()
{
    static const GrammarRule rule = grammarRule("greek.colwell", GrammarFamily::article, GrammarStrength::tendency,
        "Predicate noun before the verb", "PREDICATE BEFORE “IS”",
        "A noun that says what the subject is, set before “is” without an article, stands first for weight. It is usually "
        "definite, or tells what kind of thing the subject is; which one, the context decides.",
        GrammarCitations::cite(GrammarCitations::colwell()));
    return rule;
}

// The words at the structure positions, ascending; positions without a word are dropped.
QList<int> gcopulaIndexes(const GrammarVerse &verse, const QList<int> &positions)
{
    QList<int> indexes;
    for (const int position : positions) {
        if (const std::optional<int> k = verse.wordAt(position)) {
            indexes.append(*k);
        }
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

bool gcopulaNominativeNoun(const GreekTag &tag)
{
    return tag.isNoun() && tag.nounCase == QLatin1String("N");
}

std::optional<int> gcopulaFirstNominativeNoun(const GrammarVerse &verse, const QList<int> &words)
{
    for (const int k : words) {
        if (gcopulaNominativeNoun(verse.greekTags.at(k))) {
            return k;
        }
    }
    return std::nullopt;
}

bool gcopulaAnyArticle(const GrammarVerse &verse, const QList<int> &words)
{
    return std::any_of(words.cbegin(), words.cend(), [&](int k) { return verse.greekTags.at(k).isArticle(); });
}

// Every copula clause that passes the common tests, reported by the rule of its order: the
// predicate wholly before the copula for Colwell's rule, any other order for the subject's.
QList<GrammarMatch> gcopulaClauses(const GrammarVerse &verse, bool predicateFirst)
{
    QList<GrammarMatch> matches;
    if (greekMatcherWordCount(verse) == 0 || !verse.structure) {
        return matches;
    }
    for (const CopulaClause &clause : verse.structure->copulaClauses) {
        const std::optional<int> copula = verse.wordAt(clause.copula);
        const QList<int> subject = gcopulaIndexes(verse, clause.subject);
        const QList<int> predicate = gcopulaIndexes(verse, clause.predicate);
        if (!copula || subject.isEmpty() || predicate.isEmpty()) {
            continue;
        }
        const std::optional<int> s = gcopulaFirstNominativeNoun(verse, subject);
        const std::optional<int> p = gcopulaFirstNominativeNoun(verse, predicate);
        if (!s || !p || !gcopulaAnyArticle(verse, subject) || gcopulaAnyArticle(verse, predicate)) {
            continue;
        }
        if ((predicate.constLast() < *copula) != predicateFirst) {
            continue;
        }

        GrammarMatch match;
        match.rule = predicateFirst ? gcopulaColwellRule() : gcopulaSubjectRule();
        const GrammarSlot subjectSlot{QStringLiteral("SUBJECT"), subject, std::nullopt};
        const GrammarSlot isSlot{QStringLiteral("IS"), {*copula}, std::nullopt};
        const GrammarSlot predicateSlot{QStringLiteral("PREDICATE"), predicate, std::nullopt};
        match.grammarSlots = predicateFirst ? QList<GrammarSlot>{predicateSlot, isSlot, subjectSlot}
                                            : QList<GrammarSlot>{subjectSlot, isSlot, predicateSlot};
        match.checks = {GrammarCheck{QString::fromUtf8("A form of “to be”: ") + verse.words.at(*copula).form, true},
            GrammarCheck{QStringLiteral("Both nouns nominative: ") + verse.q(*s) + QStringLiteral(", ") + verse.q(*p), true},
            GrammarCheck{QStringLiteral("The article on the subject: ") + verse.q(*s), true},
            GrammarCheck{QStringLiteral("No article on the predicate"), true}};
        if (predicateFirst) {
            match.checks.append(GrammarCheck{QStringLiteral("The predicate comes first"), true});
            match.note = verse.q(*p) + QStringLiteral(" comes first, without an article: it says what ") + verse.qs(subject)
                + QStringLiteral(" is, and takes the weight.");
        } else {
            match.note = verse.qs(subject) + QStringLiteral(" has the article, so it is the subject; ") + verse.q(*p)
                + QStringLiteral(" says what it is.");
        }
        for (const int k : subject) {
            match.wordNotes.insert(k, QStringLiteral("part of the subject"));
        }
        for (const int k : predicate) {
            match.wordNotes.insert(k, QStringLiteral("part of the predicate"));
        }
        match.wordNotes.insert(*copula, QString::fromUtf8("“is”"));
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> gcopulaSubjectFirst(const GrammarVerse &verse)
{
    return gcopulaClauses(verse, false);
}

QList<GrammarMatch> gcopulaPredicateFirst(const GrammarVerse &verse)
{
    return gcopulaClauses(verse, true);
}

} // namespace

std::vector<GrammarRuleDef> greekCopulaRules()
{
    return {
        {gcopulaSubjectRule(), gcopulaSubjectFirst, true},
        {gcopulaColwellRule(), gcopulaPredicateFirst, true},
    };
}
