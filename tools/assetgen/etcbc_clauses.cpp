/*
 * Works out how the words of a verse form clauses, and from that its verbless clauses, fronted
 * phrases and objects that share the verb's root. analyse first cuts the ETCBC words by comparing
 * neighbours, then hangs each tagged word on one phrase, then examines one cut after another. Two
 * numberings are in play: phraseOf and lastWord deal in positions in the ETCBC list, while the
 * phrases and all results hold positions in the tagged list. The predicate tests and roleOf decide
 * what each phrase counts as.
 */
#include "etcbc_clauses.h"

#include "hebrew_roots.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace EtcbcClauses {

namespace {

// The functions of a verb that is the clause's predicate.
bool isVerbPredicate(const QString &function)
{
    static const QSet<QString> functions = {QStringLiteral("Pred"), QStringLiteral("PreO"), QStringLiteral("PreS")};
    return functions.contains(function);
}

// Every function that is the clause's predicate: a verb, a predicative complement
// (also the participle of a participle clause) or the particles of being and not being.
bool isPredicate(const QString &function)
{
    static const QSet<QString> functions = {QStringLiteral("PreC"), QStringLiteral("PtcO"), QStringLiteral("PrcS"), QStringLiteral("Exst"),
        QStringLiteral("ExsS"), QStringLiteral("NCop"), QStringLiteral("NCoS")};
    return isVerbPredicate(function) || functions.contains(function);
}

// The clause types that set a constituent before the verb: x (any element but the
// subject) or X (the subject) before a qatal, yiqtol or imperative, with or without a
// conjunction first.
bool putsAConstituentFirst(const QString &clauseType)
{
    static const QSet<QString> types = {QStringLiteral("xQt0"), QStringLiteral("xQtX"), QStringLiteral("xYq0"), QStringLiteral("xYqX"),
        QStringLiteral("xIm0"), QStringLiteral("xImX"), QStringLiteral("XQtl"), QStringLiteral("XYqt"), QStringLiteral("XImp"),
        QStringLiteral("WXQt"), QStringLiteral("WXYq"), QStringLiteral("WXIm"), QStringLiteral("WxQ0"), QStringLiteral("WxQX"),
        QStringLiteral("WxY0"), QStringLiteral("WxYX"), QStringLiteral("WxI0"), QStringLiteral("WxIX")};
    return types.contains(clauseType);
}

// A run of neighbouring words with one function. tagged holds positions in the tagged list and may
// stay empty, so it has to be checked before its first element is taken.
struct Phrase
{
    QString function;
    QList<int> tagged;
};

// One clause as cut from the word list, before roles are given. The counts are per phrase, so a
// predicate of several words counts once.
struct Cut
{
    QString type;
    bool leans = false;
    QList<Phrase> phrases;
    int verbs = 0; // verbal predicates
    int complements = 0; // the other predicates; a linking verb has one of each
};

} // namespace

// Three kinds of answer: a role code, an empty string for conjunctions, relatives and question
// words, which fill no role, and "_" for a function not listed. An empty role keeps the words out
// of the clause's parts, while "_" still makes a part.
QString roleOf(const QString &function)
{
    static const QHash<QString, QString> roles = {
        {QStringLiteral("Subj"), QStringLiteral("s")},
        {QStringLiteral("Pred"), QStringLiteral("v")},
        {QStringLiteral("PreO"), QStringLiteral("v")},
        {QStringLiteral("PreS"), QStringLiteral("v")},
        {QStringLiteral("Exst"), QStringLiteral("v")},
        {QStringLiteral("ExsS"), QStringLiteral("v")},
        {QStringLiteral("PreC"), QStringLiteral("p")},
        {QStringLiteral("PtcO"), QStringLiteral("p")},
        {QStringLiteral("PrcS"), QStringLiteral("p")},
        {QStringLiteral("Objc"), QStringLiteral("o")},
        {QStringLiteral("Cmpl"), QStringLiteral("adv")},
        {QStringLiteral("Adju"), QStringLiteral("adv")},
        {QStringLiteral("Time"), QStringLiteral("adv")},
        {QStringLiteral("Loca"), QStringLiteral("adv")},
        {QStringLiteral("Modi"), QStringLiteral("adv")},
        {QStringLiteral("ModS"), QStringLiteral("adv")},
        {QStringLiteral("PrAd"), QStringLiteral("adv")},
        {QStringLiteral("Supp"), QStringLiteral("adv")},
        // The cards read a negative as "NOT".
        {QStringLiteral("Nega"), QStringLiteral("adv")},
        {QStringLiteral("NCop"), QStringLiteral("adv")},
        {QStringLiteral("NCoS"), QStringLiteral("adv")},
        {QStringLiteral("Voct"), QStringLiteral("aux")},
        {QStringLiteral("Intj"), QStringLiteral("aux")},
        {QStringLiteral("IntS"), QStringLiteral("aux")},
        {QStringLiteral("Frnt"), QStringLiteral("aux")},
        {QStringLiteral("Conj"), QString()},
        {QStringLiteral("Rela"), QString()},
        {QStringLiteral("Ques"), QString()},
    };
    return roles.value(function, QStringLiteral("_"));
}

Verse analyse(const QList<EtcbcWord> &words, const QList<TaggedWord> &tagged, const HebrewRoots &roots)
{
    // Cut the words into clauses and phrases.
    QList<Cut> cuts;
    // Gets one entry for each word, also for those that open nothing, so that its positions match
    // those of the word list.
    QList<QPair<int, int>> phraseOf; // per ETCBC word: clause, phrase
    for (int i = 0; i < words.size(); ++i) {
        const EtcbcWord &word = words[i];
        const EtcbcWord *before = i > 0 ? &words[i - 1] : nullptr;
        // A clause is recognised only by a change in these three features, so neighbouring clauses
        // that agree in all of them look like one. The first word has no neighbour and always
        // opens a cut, which is what makes cuts.last() valid below.
        const bool sameClause = before && before->clauseType == word.clauseType && before->clauseRelation == word.clauseRelation
            && before->clauseTextType == word.clauseTextType;
        const bool newPhrase = !sameClause || before->phraseFunction != word.phraseFunction || before->phraseType != word.phraseType;
        // Separates look-alike clauses: a conjunction phrase after a predicate starts a new one.
        // Conj, Pred, Conj, Pred gives two cuts, whereas in Subj, Conj, Subj, Pred the conjunction
        // comes before any predicate and splits nothing.
        if (!sameClause || (newPhrase && word.phraseFunction == QLatin1String("Conj") && cuts.last().verbs + cuts.last().complements > 0)) {
            cuts.append(Cut{word.clauseType, !word.clauseRelation.isEmpty() && word.clauseRelation != QLatin1String("NA"), {}, 0, 0});
        }
        Cut &cut = cuts.last();
        if (newPhrase || cut.phrases.isEmpty()) {
            cut.phrases.append(Phrase{word.phraseFunction, {}});
            if (isVerbPredicate(word.phraseFunction)) {
                ++cut.verbs;
            } else if (isPredicate(word.phraseFunction)) {
                ++cut.complements;
            }
        }
        phraseOf.append({int(cuts.size()) - 1, int(cut.phrases.size()) - 1});
    }
    // The last ETCBC word decides where a tagged word belongs. One that covers a conjunction and a
    // verb thus goes to the verb's phrase, and the conjunction's phrase may be left without tagged
    // words. -1 stands for a word with no ETCBC counterpart.
    auto lastWord = [&](int t) { return tagged[t].etcbc.isEmpty() ? -1 : tagged[t].etcbc.last(); };
    for (int t = 0; t < tagged.size(); ++t) {
        const int last = lastWord(t);
        // Words without a usable position join no phrase and so appear in none of the results.
        if (last >= 0 && last < phraseOf.size()) {
            cuts[phraseOf[last].first].phrases[phraseOf[last].second].tagged.append(t);
        }
    }
    auto isVerb = [&](int t) {
        const int last = lastWord(t);
        return last >= 0 && last < words.size() && words[last].pos == QLatin1String("verb");
    };
    auto isNoun = [&](int t) {
        const int last = lastWord(t);
        return last >= 0 && last < words.size() && words[last].pos == QLatin1String("subs");
    };
    // Falls back to the first word when none is tagged as a verb. The phrase must have at least
    // one tagged word, which both callers check.
    auto verbOf = [&](const Phrase &phrase) {
        for (const int t : phrase.tagged) {
            if (isVerb(t)) {
                return t;
            }
        }
        return phrase.tagged.first();
    };

    Verse verse;
    for (const Cut &cut : std::as_const(cuts)) {
        // Counts cuts that still seem to hold several clauses. One verb with one complement is an
        // ordinary linking clause and does not count; two verbs or two complements do.
        verse.mergedClauses += cut.verbs > 1 || cut.complements > 1 ? 1 : 0;
        const bool hasComplement = std::any_of(cut.phrases.begin(), cut.phrases.end(),
            [](const Phrase &p) { return p.function == QLatin1String("PreC") && !p.tagged.isEmpty(); });
        Clause clause;
        clause.leans = cut.leans;
        for (const Phrase &phrase : cut.phrases) {
            if (phrase.tagged.isEmpty()) {
                continue;
            }
            QString role = roleOf(phrase.function);
            if (role.isEmpty()) {
                clause.otherWords.append(phrase.tagged);
                continue;
            }
            // H1961 beside a complement with tagged words is a linking verb and gets "vc"; without
            // such a complement in the clause it stays "v".
            if (hasComplement && isVerbPredicate(phrase.function) && std::any_of(phrase.tagged.begin(), phrase.tagged.end(), [&](int t) {
                    return tagged[t].strong == QLatin1String("H1961");
                })) {
                role = QStringLiteral("vc");
            }
            clause.parts.append(Part{role, phrase.tagged});
        }
        if (clause.parts.isEmpty()) {
            // Only a cut that has tagged words but no part is counted; one with no tagged words at
            // all is passed over silently. Either way the searches below are skipped.
            verse.clausesWithoutParts += clause.otherWords.isEmpty() ? 0 : 1;
            continue;
        }
        verse.clauses.append(clause);

        // A clause with no verb.
        if (cut.type == QLatin1String("NmCl")) {
            QList<int> subject;
            QList<int> predicate;
            for (const Phrase &phrase : cut.phrases) {
                if (phrase.function == QLatin1String("Subj")) {
                    subject.append(phrase.tagged);
                } else if (phrase.function == QLatin1String("PreC")) {
                    predicate.append(phrase.tagged);
                }
            }
            if (!subject.isEmpty() && !predicate.isEmpty()) {
                // The last value tells whether the subject comes first: subject [3] with predicate
                // [1, 2] gives false.
                verse.nominal.append(Nominal{subject, predicate, subject.first() < predicate.first()});
            }
        }

        // The phrase before the verb, past a negative; a conjunction, relative or question
        // word there is what the type counted, and no phrase is set first.
        const auto predicate = std::find_if(
            cut.phrases.begin(), cut.phrases.end(), [](const Phrase &p) { return isVerbPredicate(p.function) && !p.tagged.isEmpty(); });
        // The clause type says only that something precedes the verb; which phrase it is has to be
        // found by walking back.
        if (predicate != cut.phrases.end() && putsAConstituentFirst(cut.type)) {
            // Steps back before looking, so a predicate that opens the clause ends the loop at
            // once. Negatives and phrases without tagged words are passed over, and the first
            // other phrase settles the matter, so a clause yields at most one fronted phrase.
            // Objc, Nega, Pred records the object with code "o"; Objc, Conj, Pred records nothing
            // if the conjunction has a tagged word.
            for (auto it = predicate; it != cut.phrases.begin();) {
                --it;
                if (it->tagged.isEmpty() || it->function == QLatin1String("Nega")) {
                    continue;
                }
                const QString role = roleOf(it->function);
                if (!role.isEmpty() && role != QLatin1String("aux")) {
                    // "p" takes in everything but subject and object, including functions that
                    // roleOf does not list.
                    const QString code = it->function == QLatin1String("Subj") ? QStringLiteral("s")
                        : it->function == QLatin1String("Objc")                ? QStringLiteral("o")
                                                                               : QStringLiteral("p");
                    verse.fronted.append(Fronted{verbOf(*predicate), it->tagged, code});
                }
                break;
            }
        }

        // An object noun of the verb's own root.
        for (const Phrase &phrase : cut.phrases) {
            if (!isVerbPredicate(phrase.function) || phrase.tagged.isEmpty()) {
                continue;
            }
            const int verb = verbOf(phrase);
            const QString &verbStrong = tagged[verb].strong;
            // verbOf may have fallen back to a word that is not a verb, so this is tested again
            // before roots are compared.
            if (verbStrong.isEmpty() || !isVerb(verb)) {
                continue;
            }
            // Every object phrase of the cut is tried, whether it stands before or after the verb.
            for (const Phrase &object : cut.phrases) {
                if (object.function != QLatin1String("Objc")) {
                    continue;
                }
                for (const int noun : object.tagged) {
                    if (noun != verb && isNoun(noun) && !tagged[noun].strong.isEmpty()
                        && roots.shareRoot(verbStrong, tagged[noun].strong)) {
                        // One record for each matching noun, with the whole object phrase beside
                        // it; two matching nouns in one phrase give two records.
                        verse.cognate.append(Cognate{verb, object.tagged, noun});
                    }
                }
            }
        }
    }
    return verse;
}

} // namespace EtcbcClauses
