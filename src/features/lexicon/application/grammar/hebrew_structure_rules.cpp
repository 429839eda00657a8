// The rules read from a verse's sentence structure rather than from its tags: a clause with
// no verb, a part set before its verb, and a verb whose object is a noun of its own root.
// A verse without structure data has none of them; an entry whose positions are not the
// verse's words gives fewer words or no match.

#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const GrammarRule &hstructVerblessRule()
{
    // Built once, on the first call, and shared by the matcher and the table at the end of the
    // file.
    static const GrammarRule rule = grammarRule("hebrew.verbless", GrammarFamily::clauses, GrammarStrength::firm, "Clause with no verb",
        "NO VERB",
        "Hebrew can set a subject and what is said of it side by side, with no verb between them. English has to supply “is”, "
        "“was” or “will be”, and takes the time from the context; the KJV prints the word it supplies in italics.",
        GrammarCitations::geseniusAt(QString::fromUtf8("§141f")));
    return rule;
}

const GrammarRule &hstructFrontedRule()
{
    // This rule alone of the three here passes a list of possible readings. They go with its
    // debated strength: the match shows that the order is marked, and the list offers reasons
    // without choosing one.
    static const GrammarRule rule = grammarRule("hebrew.fronted", GrammarFamily::emphasis, GrammarStrength::debated, "A word set first",
        "BEFORE THE VERB",
        "A Hebrew clause usually opens with its verb. When the subject, the object or a phrase stands before the verb instead, "
        "the order is marked. Why it stands first, the context decides.",
        GrammarCitations::geseniusAt(QString::fromUtf8("§142f")),
        {QString::fromUtf8("Stress or contrast: this, and not another"),
            QString::fromUtf8("A new subject, or background beside the main line of the story"),
            QString::fromUtf8("The time or place of what follows, set first as its frame"),
            QString::fromUtf8("In poetry, a line turned about against the line beside it")});
    return rule;
}

const GrammarRule &hstructCognateRule()
{
    static const GrammarRule rule = grammarRule("hebrew.cognate-object", GrammarFamily::nouns, GrammarStrength::firm,
        "Object from the verb’s own root", "VERB + ITS OWN NOUN",
        "A verb can take as its object a noun of its own root: “dreamed a dream”, “sacrificed the sacrifice”. The noun names the "
        "act again, to stress it or to say what kind of act it was.",
        GrammarCitations::geseniusAt(QString::fromUtf8("§117p–q")));
    return rule;
}

// A form of “to be” that the English supplies in a gloss ("[is] good"): the verbless clause
// has no such word, so its reading leaves it out.
const QRegularExpression &hstructSuppliedBe()
{
    // The closing bracket is part of the pattern, so "[been]" matches although "be" comes earlier
    // in the list: the shorter choice fails at the bracket and the search goes on. The trailing
    // space is taken as well, which turns "[is] good" into "good". A bracket with more in it, such
    // as "[he is]", stays whole.
    static const QRegularExpression pattern(
        QStringLiteral("\\[(?:is|am|are|was|were|be|been|had been|has been|have been|will be|shall be|would be)\\]\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The word indexes of the positions that are the verse's words, ascending.
QList<int> hstructIndexes(const GrammarVerse &verse, const QList<int> &positions)
{
    // A position that wordAt() cannot place is left out, so the result may be shorter than the
    // input or empty, and callers test for that. If three positions give 5, nothing and 3, the
    // result is {3, 5}.
    QList<int> indexes;
    for (const int position : positions) {
        if (const std::optional<int> index = verse.wordAt(position)) {
            indexes.append(*index);
        }
    }
    // The order is relied on by the fronted matcher, which takes the last entry as the greatest
    // index. It also makes the phrases read in the order of the verse.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

// The English of one side of a verbless clause, without the “is” the glosses supply; the
// Hebrew forms when no gloss is left.
QString hstructPhrase(const GrammarVerse &verse, const QList<int> &words)
{
    QStringList glosses;
    QStringList forms;
    for (const int k : words) {
        // A copy, because remove() edits the string in place and the verse is const.
        QString gloss = verse.words.at(k).gloss;
        gloss.remove(hstructSuppliedBe());
        // A word whose gloss comes out empty adds nothing to the English, so a phrase of two words
        // may show one gloss. Its Hebrew form is still collected below, to keep the fallback
        // complete.
        if (QString cleaned = glossText(gloss, QString()); !cleaned.isEmpty()) {
            glosses.append(std::move(cleaned));
        }
        forms.append(verse.words.at(k).form);
    }
    // The phrase is either all glosses or all Hebrew forms, never a mixture: a single gloss that
    // is left is enough to choose the English.
    return QString::fromUtf8("“") + (glosses.isEmpty() ? forms : glosses).join(QLatin1Char(' ')) + QString::fromUtf8("”");
}

QList<GrammarMatch> hstructMatchVerbless(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    if (!verse.structure) {
        return matches;
    }
    for (const NominalClause &clause : verse.structure->nominalClauses) {
        const QList<int> subject = hstructIndexes(verse, clause.subject);
        const QList<int> predicate = hstructIndexes(verse, clause.predicate);
        // Both sides need at least one word in the verse, since the note and the slots name both.
        // A side that has lost some of its words still counts.
        if (subject.isEmpty() || predicate.isEmpty()) {
            continue;
        }
        const QString subjectText = hstructPhrase(verse, subject);
        const QString predicateText = hstructPhrase(verse, predicate);
        GrammarMatch match;
        match.rule = hstructVerblessRule();
        const GrammarSlot subjectSlot{QStringLiteral("SUBJECT"), subject, std::nullopt};
        const GrammarSlot predicateSlot{QStringLiteral("SAID OF IT"), predicate, std::nullopt};
        // The order is taken from the clause's own flag and not from the indexes, because the two
        // groups can share a word and then neither lies wholly before the other. The last check
        // below reads the same flag, so the slots and the text agree.
        match.grammarSlots
            = clause.subjectFirst ? QList<GrammarSlot>{subjectSlot, predicateSlot} : QList<GrammarSlot>{predicateSlot, subjectSlot};
        // These checks do not test the tags. They restate what the structure data says, so all of
        // them are true, and a clause that cannot be placed in the verse has been skipped before
        // this point.
        match.checks = {GrammarCheck{QStringLiteral("The subject: ") + subjectText, true},
            GrammarCheck{QStringLiteral("What is said of it: ") + predicateText, true}, GrammarCheck{QStringLiteral("No verb in the clause"), true},
            GrammarCheck{clause.subjectFirst ? QStringLiteral("The subject comes first") : QStringLiteral("What is said of it comes first"), true}};
        match.note = QStringLiteral("No verb joins ") + subjectText + QStringLiteral(" and ") + predicateText
            + QString::fromUtf8(": English supplies “is”, “was” or “will be”.");
        for (const int k : subject) {
            match.wordNotes.insert(k, QStringLiteral("part of the subject"));
        }
        // Written last: a word in both groups reads as part of what is said.
        for (const int k : predicate) {
            match.wordNotes.insert(k, QStringLiteral("part of what is said of it"));
        }
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> hstructMatchFronted(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    if (!verse.structure) {
        return matches;
    }
    for (const FrontedPhrase &fronted : verse.structure->frontedPhrases) {
        const std::optional<int> verb = verse.wordAt(fronted.verb);
        const QList<int> words = hstructIndexes(verse, fronted.words);
        // The empty test must come before constLast(), which needs an element. The indexes are
        // ascending, so comparing the last one proves that the whole phrase stands before the
        // verb. With the verb at 4, {2, 3} is kept, while {2, 5} is dropped because it reaches
        // past the verb, and {3, 4} because it contains it.
        if (!verb || words.isEmpty() || words.constLast() >= *verb) {
            continue;
        }
        const int v = *verb;
        // An unknown role reads as a phrase.
        const bool subject = fronted.role == QLatin1String("s");
        const bool object = fronted.role == QLatin1String("o");
        // The same choice is made twice, once as the slot's label and once in lower case for the
        // sentences below. A new role has to be added to both.
        const QString label = subject ? QStringLiteral("SUBJECT") : object ? QStringLiteral("OBJECT") : QStringLiteral("PHRASE");
        const QString what = subject ? QStringLiteral("subject") : object ? QStringLiteral("object") : QStringLiteral("phrase");
        const QString text = verse.qs(words);
        GrammarMatch match;
        match.rule = hstructFrontedRule();
        match.grammarSlots = {GrammarSlot{label, words, std::nullopt}, GrammarSlot{QStringLiteral("VERB"), {v}, std::nullopt}};
        match.checks = {GrammarCheck{QStringLiteral("The verb: ") + verse.q(v), true},
            GrammarCheck{QStringLiteral("Before it, the ") + what + QStringLiteral(": ") + text, true}};
        match.note = text + QStringLiteral(", the ") + what + QStringLiteral(", stands before the verb ") + verse.q(v)
            + QStringLiteral(". Hebrew usually puts the verb first, so this order is marked.");
        for (const int k : words) {
            match.wordNotes.insert(k, QStringLiteral("part of the ") + what + QStringLiteral(" set first"));
        }
        // This cannot overwrite a note from the loop above, since each index in words is smaller
        // than v.
        match.wordNotes.insert(v, QStringLiteral("the verb it stands before"));
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> hstructMatchCognate(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    if (!verse.structure) {
        return matches;
    }
    for (const CognateObject &cognate : verse.structure->cognateObjects) {
        const std::optional<int> verb = verse.wordAt(cognate.verb);
        const std::optional<int> noun = verse.wordAt(cognate.noun);
        // Both words are needed: if either position has no word in the verse, the entry gives no
        // match.
        if (!verb || !noun) {
            continue;
        }
        const int v = *verb;
        const int n = *noun;
        GrammarMatch match;
        match.rule = hstructCognateRule();
        const GrammarSlot verbSlot{QStringLiteral("VERB"), {v}, std::nullopt};
        const GrammarSlot nounSlot{QStringLiteral("ITS OWN NOUN"), {n}, std::nullopt};
        // The slots follow the order of the words, so an object before its verb is listed first.
        // The checks and the note keep the verb first in either case, because their sentences are
        // built that way.
        match.grammarSlots = v < n ? QList<GrammarSlot>{verbSlot, nounSlot} : QList<GrammarSlot>{nounSlot, verbSlot};
        // That the two share a root is taken from the structure data. The Strong numbers are not
        // compared here, and a verb and its noun usually have different ones.
        match.checks = {GrammarCheck{QStringLiteral("The verb: ") + verse.q(v), true},
            GrammarCheck{QStringLiteral("Its object: ") + verse.q(n), true},
            GrammarCheck{QStringLiteral("One root: ") + verse.words.at(v).form + QStringLiteral(" and ") + verse.words.at(n).form, true}};
        match.note = verse.q(v) + QStringLiteral(" takes ") + verse.q(n) + QStringLiteral(", a noun of its own root: the act is named twice.");
        match.wordNotes.insert(v, QStringLiteral("the verb"));
        match.wordNotes.insert(n, QString::fromUtf8("its object, of the verb’s own root"));
        matches.append(std::move(match));
    }
    return matches;
}

} // namespace

std::vector<GrammarRuleDef> hebrewStructureRules()
{
    // The third value is true for all three rules here and is left out in the noun and verb
    // tables. The matchers here return nothing without verse.structure, which the others do not
    // read, so a new rule that needs that data belongs with this group.
    return {
        {hstructVerblessRule(), hstructMatchVerbless, true},
        {hstructFrontedRule(), hstructMatchFronted, true},
        {hstructCognateRule(), hstructMatchCognate, true},
    };
}
