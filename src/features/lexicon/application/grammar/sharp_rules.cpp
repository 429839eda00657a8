// One article over two nouns joined by καί: one person (Granville Sharp's rule), two
// things held together, or two groups. One matcher finds the construction and names the
// rule of each find; the other two definitions find nothing of their own.

#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <QSet>

#include <optional>

namespace {

// Strong's ids are compared as plain text, so the constants here need the same spelling as the
// words' ids, zero-padded to four digits. This one drives the search for the joining word; the
// three below it serve only the test in sharpClassify for a title that can work as a name.
const QString kSharpKai = QStringLiteral("G2532");
const QString kSharpGod = QStringLiteral("G2316");
const QString kSharpLord = QStringLiteral("G2962");
const QString kSharpChrist = QStringLiteral("G5547");

// Nouns that describe a person.
const QSet<QString> &sharpPersonNouns()
{
    // Built on the first call and then shared. God, Lord and Christ are in the set, so a singular
    // pair such as G2316 with G2962 counts as two persons and reaches the one-person rule before
    // sharpClassify marks it as debated. Leaving a noun out moves its singular pairs to the weaker
    // pair rule.
    static const QSet<QString> nouns{QStringLiteral("G0032"), QStringLiteral("G0079"), QStringLiteral("G0080"), QStringLiteral("G0435"),
        QStringLiteral("G0444"), QStringLiteral("G0652"), QStringLiteral("G0747"), QStringLiteral("G0749"), QStringLiteral("G0758"),
        QStringLiteral("G0935"), QStringLiteral("G1122"), QStringLiteral("G1135"), QStringLiteral("G1203"), QStringLiteral("G1249"),
        QStringLiteral("G1320"), QStringLiteral("G1401"), QStringLiteral("G1496"), QStringLiteral("G1543"), QStringLiteral("G1946"),
        QStringLiteral("G1985"), QStringLiteral("G2232"), QStringLiteral("G2316"), QStringLiteral("G2409"), QStringLiteral("G2844"),
        QStringLiteral("G2923"), QStringLiteral("G2942"), QStringLiteral("G2962"), QStringLiteral("G3101"), QStringLiteral("G3144"),
        QStringLiteral("G3316"), QStringLiteral("G3384"), QStringLiteral("G3411"), QStringLiteral("G3492"), QStringLiteral("G3550"),
        QStringLiteral("G3566"), QStringLiteral("G3617"), QStringLiteral("G3875"), QStringLiteral("G3962"), QStringLiteral("G4166"),
        QStringLiteral("G4245"), QStringLiteral("G4396"), QStringLiteral("G4489"), QStringLiteral("G4523"), QStringLiteral("G4755"),
        QStringLiteral("G4791"), QStringLiteral("G4850"), QStringLiteral("G4904"), QStringLiteral("G4961"), QStringLiteral("G4990"),
        QStringLiteral("G5051"), QStringLiteral("G5207"), QStringLiteral("G5330"), QStringLiteral("G5384"), QStringLiteral("G5386"),
        QStringLiteral("G5506"), QStringLiteral("G5547")};
    return nouns;
}

const GrammarRule &sharpRule()
{
    // The catalogue in sharpRules and the finds of sharpClassify both take the rule from this one
    // object, so its id and texts cannot drift apart between the two.
    static const GrammarRule rule
        = grammarRule("greek.sharp", GrammarFamily::article, GrammarStrength::firm, "Granville Sharp’s rule", "ONE ARTICLE",
            "One article, then two nouns joined by “and”. When both nouns are singular, describe a person and are not proper names, they "
            "refer to one person.",
            GrammarCitations::cite(GrammarCitations::sharp(), QStringLiteral("Rule I")));
    return rule;
}

const GrammarRule &sharpPairRule()
{
    static const GrammarRule rule
        = grammarRule("greek.article-pair", GrammarFamily::article, GrammarStrength::tendency, "One article, two nouns", "ONE ARTICLE",
            "One article over two nouns joined by “and” binds them together. Sharp’s rule makes them one person only when both name a "
            "person; otherwise they stay two, held together as one idea or one group.",
            GrammarCitations::robertsonOnTheArticle());
    return rule;
}

const GrammarRule &sharpPluralRule()
{
    static const GrammarRule rule = grammarRule("greek.article-plural", GrammarFamily::article, GrammarStrength::tendency,
        "One article, two plural groups", "ONE ARTICLE",
        "One article over two plural nouns joined by “and” presents them together. Unlike Sharp’s rule, the groups often stay "
        "distinct: “the Pharisees and Sadducees”.",
        GrammarCitations::robertsonOnTheArticle());
    return rule;
}

QString sharpCaseName(const QString &caseLetter)
{
    if (caseLetter == QLatin1String("N")) {
        return QStringLiteral("nominative");
    }
    if (caseLetter == QLatin1String("G")) {
        return QStringLiteral("genitive");
    }
    if (caseLetter == QLatin1String("D")) {
        return QStringLiteral("dative");
    }
    if (caseLetter == QLatin1String("A")) {
        return QStringLiteral("accusative");
    }
    if (caseLetter == QLatin1String("V")) {
        return QStringLiteral("vocative");
    }
    // Any other letter gives an empty name, and the case check in sharpClassify would then end
    // after "both".
    return QString();
}

bool sharpIsAdjective(const GreekTag &tag)
{
    return tag.partOfSpeech == QLatin1String("A");
}

bool sharpIsPronoun(const GreekTag &tag)
{
    return tag.partOfSpeech == QLatin1String("P");
}

bool sharpIsPreposition(const GreekTag &tag)
{
    return tag.partOfSpeech == QLatin1String("PREP");
}

bool sharpIsConjunction(const GreekTag &tag)
{
    return tag.partOfSpeech == QLatin1String("CONJ");
}

// Among the words in the case: the last noun; failing one, the last adjective or
// participle.
std::optional<int> sharpHead(const GrammarVerse &verse, const QList<int> &words, const QString &caseLetter)
{
    // Each hit overwrites the one before, which is how the last one wins. Nouns and other words
    // are kept apart because a noun is preferred wherever it stands: with an adjective at 3, a
    // noun at 4 and an adjective at 5, all in the case, the head is 4.
    std::optional<int> noun;
    std::optional<int> other;
    for (const int k : words) {
        const GreekTag &tag = verse.greekTags.at(k);
        // A dependent word in another case must not become the head: for "N", a nominative noun at
        // 3 followed by a genitive noun at 4 gives 3.
        if (tag.nounCase != caseLetter) {
            continue;
        }
        if (tag.isNoun()) {
            noun = k;
        } else if (sharpIsAdjective(tag) || tag.isParticiple()) {
            other = k;
        }
    }
    return noun ? noun : other;
}

bool sharpPerson(const GrammarVerse &verse, int k)
{
    const GreekTag &tag = verse.greekTags.at(k);
    // The list holds nouns only, so an adjective or participle used as a noun is judged by gender
    // instead: masculine or feminine counts as a person, anything else does not.
    if (tag.isNoun()) {
        return sharpPersonNouns().contains(verse.words.at(k).strong);
    }
    return tag.gender == QLatin1String("M") || tag.gender == QLatin1String("F");
}

// Names and titles that follow the second noun in its case ("our Saviour Jesus Christ"),
// as a sentence that says so; empty unless a name is among them.
QString sharpNamedNext(const GrammarVerse &verse, int h)
{
    // The bound comes from the words while the loop reads the tags by the same index, so the two
    // lists must run parallel.
    const int n = int(verse.words.size());
    const QString &caseLetter = verse.greekTags.at(h).nounCase;
    QList<int> collected;
    bool named = false;
    // Looks at no more than four words after the second noun and stops at the verse's end: for h =
    // 6 in a long verse, words 7 to 10.
    for (int k = h + 1; k <= h + 4 && k < n; ++k) {
        const GreekTag &tag = verse.greekTags.at(k);
        // Lets a pronoun such as "our" stand between the noun and the name. It still uses up one
        // of the four places, and once a name or title has been collected a pronoun ends the run
        // like any other word.
        if (collected.isEmpty() && sharpIsPronoun(tag)) {
            continue;
        }
        if (!tag.isNoun() || tag.nounCase != caseLetter || !(tag.isProperName() || tag.suffix == QLatin1String("T"))) {
            break;
        }
        // A title is collected but does not set the flag, so a run of titles without a proper name
        // yields no sentence.
        named = named || tag.isProperName();
        collected.append(k);
    }
    if (!named) {
        return QString();
    }
    QStringList glosses;
    for (const int k : collected) {
        glosses.append(verse.gloss(k));
    }
    return QStringLiteral(" Named next, in the same case: ") + glosses.join(QLatin1Char(' ')) + QLatin1Char('.');
}

std::optional<GrammarMatch> sharpClassify(const GrammarVerse &verse, int article, const QList<int> &firstNoun, int firstHead, int kai,
    const QList<int> &secondNoun, int secondHead)
{
    const GreekTag &head1 = verse.greekTags.at(firstHead);
    const GreekTag &head2 = verse.greekTags.at(secondHead);
    // A singular joined to a plural fits none of the three rules, so the article gives no find at
    // all.
    if (head1.number != head2.number) {
        return std::nullopt;
    }
    const bool plural = head1.number == QLatin1String("P");
    const bool persons = sharpPerson(verse, firstHead) && sharpPerson(verse, secondHead);
    const bool onePerson = !plural && persons;
    // Number is decided first, so two plural nouns take the plural rule even when both describe
    // persons. Two singular persons, such as G2316 and G3962, take Sharp's rule; a singular pair
    // with one noun outside the person list takes the pair rule.
    const GrammarRule &rule = plural ? sharpPluralRule() : onePerson ? sharpRule() : sharpPairRule();
    const QString &strong1 = verse.words.at(firstHead).strong;
    const QString &strong2 = verse.words.at(secondHead).strong;
    const auto isNameLike = [](const QString &strong) { return strong == kSharpLord || strong == kSharpChrist; };
    // As God is not itself name-like here, this holds only when one head is God and the other is
    // Lord or Christ. G2316 with G5547 qualifies in either order; G2316 with G4990 does not and
    // stays a firm find.
    const bool nameLike = onePerson && (strong1 == kSharpGod || strong2 == kSharpGod) && (isNameLike(strong1) || isNameLike(strong2));

    GrammarMatch match;
    match.rule = rule;
    const QString q1 = verse.q(firstHead);
    const QString q2 = verse.q(secondHead);
    // Every find carries six checks in a fixed order. A failed one does not drop the find: it
    // shows the reader why a different rule, or a debated strength, applies.
    match.checks.append(GrammarCheck{QStringLiteral("One article for both: ") + verse.words.at(article).form, true});
    match.checks.append(GrammarCheck{QString::fromUtf8("Joined by καί, “and”"), true});
    // The article's case can speak for both nouns because sharpMatchAll accepts a head only when
    // its case equals the article's.
    match.checks.append(GrammarCheck{QStringLiteral("Same case: both ") + sharpCaseName(verse.greekTags.at(article).nounCase), true});
    match.checks.append(plural ? GrammarCheck{QStringLiteral("Both singular: these are plural"), false}
                               : GrammarCheck{QStringLiteral("Both singular"), true});
    match.checks.append(persons ? GrammarCheck{QStringLiteral("Both describe a person: ") + q1 + QStringLiteral(", ") + q2, true}
                                : GrammarCheck{QStringLiteral("Both describe a person: not both"), false});
    if (nameLike) {
        // One of the two heads is name-like whenever this branch runs, so if it is not the first
        // it must be the second.
        const int name = isNameLike(strong1) ? firstHead : secondHead;
        match.checks.append(GrammarCheck{verse.q(name) + QStringLiteral(" may work here as a name, which the rule leaves out"), false});
    } else {
        // This can be stated without a test, as sharpMatchAll drops a pair with a proper name in
        // either phrase before it gets here.
        match.checks.append(GrammarCheck{QStringLiteral("Neither is a proper name"), true});
    }

    if (onePerson) {
        // The debated wording leaves out the names that follow; only the undisputed reading adds
        // the sentence from sharpNamedNext, which may be empty.
        match.note = nameLike
            ? QStringLiteral("Read by the rule, ") + q1 + QStringLiteral(" and ") + q2
                + QStringLiteral(" describe one person. Grammarians differ here, because one of the two can work as a name.")
            : q1 + QStringLiteral(" and ") + q2 + QStringLiteral(" describe one person.") + sharpNamedNext(verse, secondHead);
    } else if (plural) {
        match.note = q1 + QStringLiteral(" and ") + q2 + QStringLiteral(" are grouped under one article.");
    } else {
        match.note = q1 + QStringLiteral(" and ") + q2 + QStringLiteral(" stand under one article: held together as one.");
    }
    // Only this find is lowered to debated; the shared rule object keeps its firm strength for the
    // others.
    if (nameLike) {
        match.strength = GrammarStrength::debated;
    }

    // The slots hold the whole phrases, adjectives and dependent words included, although only the
    // two heads decided the rule and the checks.
    match.grammarSlots
        = {GrammarSlot{QStringLiteral("ARTICLE"), {article}, std::nullopt}, GrammarSlot{QStringLiteral("NOUN 1"), firstNoun, std::nullopt},
            GrammarSlot{QStringLiteral("AND"), {kai}, std::nullopt}, GrammarSlot{QStringLiteral("NOUN 2"), secondNoun, std::nullopt}};

    // Article, first phrase, καί and second phrase cover separate, rising word positions, so no
    // note replaces another.
    match.wordNotes.insert(article, QStringLiteral("the one article"));
    for (const int k : firstNoun) {
        match.wordNotes.insert(k, k == firstHead ? QStringLiteral("the first noun") : QStringLiteral("part of the first noun"));
    }
    match.wordNotes.insert(kai, QString::fromUtf8("the “and”"));
    for (const int k : secondNoun) {
        match.wordNotes.insert(k, k == secondHead ? QStringLiteral("the second noun") : QStringLiteral("part of the second noun"));
    }
    return match;
}

// At most one find per article, in the order of the articles.
QList<GrammarMatch> sharpMatchAll(const GrammarVerse &verse)
{
    // Each article is tried on its own and a failed step just moves on to the next. Neither scan
    // below steps over another article, so the slots of two finds never share a word.
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i < n; ++i) {
        const GreekTag &article = verse.greekTags.at(i);
        if (!article.isArticle()) {
            continue;
        }
        // The καί within five words, with nothing between that ends the phrase.
        std::optional<int> kai;
        // For an article at 2 this tries words 3 to 7 and takes the first καί. The test for καί
        // has to come before the stop conditions, since its own conjunction tag would otherwise
        // end the scan.
        for (int j = i + 1; j < n && j <= i + 5; ++j) {
            if (verse.strong(j, kSharpKai)) {
                kai = j;
                break;
            }
            const GreekTag &tag = verse.greekTags.at(j);
            // A further article, a finite verb or an infinitive, a preposition, another
            // conjunction, or a word that closes or carries a comma means that the article's
            // phrase has ended before any καί.
            if (tag.isArticle() || tag.isFinite() || tag.isInfinitive() || verse.closes(j) || verse.lastMark(j) == u','
                || sharpIsPreposition(tag) || sharpIsConjunction(tag)) {
                break;
            }
        }
        // A καί straight after the article leaves no room for a first noun.
        if (!kai || *kai == i + 1) {
            continue;
        }
        const int c = *kai;

        QList<int> firstNoun;
        int participles = 0;
        for (int k = i + 1; k < c; ++k) {
            firstNoun.append(k);
            participles += verse.greekTags.at(k).isParticiple() ? 1 : 0;
        }
        // One participle may belong to the first phrase, or even be its head; with two or more the
        // article is passed over.
        if (participles >= 2) {
            continue;
        }
        const std::optional<int> firstHead = sharpHead(verse, firstNoun, article.nounCase);
        if (!firstHead) {
            continue;
        }

        // The second noun: up to three words, its head the first noun in the article's
        // case or, failing one, the last adjective or participle in it.
        QList<int> secondNoun;
        std::optional<int> secondHead;
        // A noun in the case ends the scan at once, while an adjective or participle is only a
        // provisional head. With καί at 5, an adjective at 6 and a noun at 7, the head moves from
        // 6 to 7 and the phrase is both words.
        for (int m = c + 1; m <= c + 3 && m < n; ++m) {
            const GreekTag &tag = verse.greekTags.at(m);
            // An article before any head was found means that the second noun has its own, so the
            // construction fails; after a provisional head it merely ends the phrase.
            if (tag.isArticle() || tag.isFinite() || sharpIsPreposition(tag) || sharpIsConjunction(tag)) {
                break;
            }
            secondNoun.append(m);
            if ((tag.isNoun() || sharpIsAdjective(tag) || tag.isParticiple()) && tag.nounCase == article.nounCase) {
                secondHead = m;
                if (tag.isNoun()) {
                    break;
                }
            }
            // Tested after the word is added, so a word that closes the clause can still be the
            // second noun.
            if (verse.closes(m)) {
                break;
            }
        }
        if (!secondHead) {
            continue;
        }
        // Drops words read in the hope of a later noun: a head at 6 with 7 and 8 collected leaves
        // only 6. The head is itself in the list, so the loop stops there and never empties it.
        while (!secondNoun.isEmpty() && secondNoun.constLast() > *secondHead) {
            secondNoun.removeLast();
        }

        bool named = false;
        // Looks at every word of both phrases, not just the heads. Running after the trimming
        // keeps words beyond the second head from ruling out the find.
        for (const QList<int> *words : {&firstNoun, &secondNoun}) {
            for (const int k : *words) {
                named = named || verse.greekTags.at(k).isProperName();
            }
        }
        if (named) {
            continue;
        }
        if (std::optional<GrammarMatch> match = sharpClassify(verse, i, firstNoun, *firstHead, c, secondNoun, *secondHead)) {
            matches.append(std::move(*match));
        }
    }
    return matches;
}

} // namespace

std::vector<GrammarRuleDef> sharpRules()
{
    // The one matcher already yields finds for all three rules, so it stands in a single entry;
    // giving it to another would produce each find again.
    return {
        {sharpRule(), sharpMatchAll},
        {sharpPairRule(), grammarNoMatches},
        {sharpPluralRule(), grammarNoMatches},
    };
}
