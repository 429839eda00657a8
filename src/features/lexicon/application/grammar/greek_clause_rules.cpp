// Greek clauses read from the word that opens them and the verb form that gives them their
// sense: οὐ μή with an aorist subjunctive or a future, ἵνα with a subjunctive, the three
// conditions (εἰ with an indicative, εἰ with a past indicative and ἄν, ἐάν with a
// subjunctive) and ὥστε with an infinitive. The matchers read the words' Strong's numbers
// and tags; each opening word looks ahead a few words for its verb, never past a sentence
// end.

#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <optional>

namespace {

// Scans a tagged Greek verse for six clause patterns and turns each find into a GrammarMatch: the
// rule, labelled word slots, a sentence of explanation and short notes on single words. The
// matchers share one course: find the opening word by its Strong's number, look ahead for a verb
// whose tag fits, drop the opener if there is none, otherwise fill in a match and go on, so one
// verse can give several. greekClauseRules hands out each rule with its matcher. Nothing passes
// from one matcher to another; they share fixed numbers, rule objects and small helpers. Positions
// are indices into verse.words, and verse.greekTags is read at the same index.
const QString kGclauseOu = QStringLiteral("G3756");
const QString kGclauseMe = QStringLiteral("G3361");
const QString kGclauseHina = QStringLiteral("G2443");
const QString kGclauseEi = QStringLiteral("G1487");
// ἄν has a number of its own, apart from ἐάν, so the search for an answering ἄν in
// gclauseConditions does not ask for ἐάν.
const QString kGclauseAn = QStringLiteral("G0302");
const QString kGclauseEan = QStringLiteral("G1437");
const QString kGclauseHoste = QStringLiteral("G5620");

// The rule is a function-local static, built on the first call and then kept, so the row in
// greekClauseRules and the matches from gclauseOuMe draw on the same object. The other rule
// functions here work the same way.
const GrammarRule &gclauseOuMeRule()
{
    static const GrammarRule rule = grammarRule("greek.ou-me", GrammarFamily::clauses, GrammarStrength::firm, "οὐ μή", "NOT + NOT",
        "οὐ and μή together, with an aorist subjunctive or a future, make the strongest denial Greek has: “never”, “by no means”.",
        GrammarCitations::cite(GrammarCitations::moulton()));
    return rule;
}

// Marked as a tendency because the form alone does not settle between purpose and request;
// gclauseHina chooses the wording of its note by looking back for a verb of asking.
const GrammarRule &gclauseHinaRule()
{
    static const GrammarRule rule
        = grammarRule("greek.hina", GrammarFamily::clauses, GrammarStrength::tendency, "ἵνα with the subjunctive", "SO THAT",
            "ἵνα with a subjunctive verb gives the purpose of what comes before: “so that”, “in order that”. Sometimes it gives the "
            "content of a request instead: “that”.",
            GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

const GrammarRule &gclauseGrantedRule()
{
    static const GrammarRule rule = grammarRule("greek.condition-granted", GrammarFamily::clauses, GrammarStrength::tendency,
        "“If”, granted for the argument", "IF + INDICATIVE",
        "εἰ with an indicative verb states the condition as a fact for the sake of the argument. Whether it is true, the context "
        "says.",
        GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

// The ἄν in the pattern is a condition of the match: gclauseContrary reports nothing unless one
// stands after the verb.
const GrammarRule &gclauseContraryRule()
{
    static const GrammarRule rule = grammarRule("greek.condition-contrary", GrammarFamily::clauses, GrammarStrength::firm,
        "“If”, contrary to fact", "IF + PAST TENSE … ἄν",
        "εἰ with a past tense of the indicative, and ἄν in the answering clause, presents the condition as not true: “if you had "
        "been here, my brother would not have died”.",
        GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

const GrammarRule &gclauseOpenRule()
{
    static const GrammarRule rule = grammarRule("greek.condition-open", GrammarFamily::clauses, GrammarStrength::tendency,
        "“If”, open or general", "ἐάν + SUBJUNCTIVE",
        "ἐάν with a subjunctive verb leaves the condition open: it may or may not happen, or it holds whenever it happens.",
        GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

const GrammarRule &gclauseHosteRule()
{
    static const GrammarRule rule = grammarRule("greek.hoste", GrammarFamily::clauses, GrammarStrength::firm, "ὥστε with an infinitive",
        "SO THAT (RESULT)", "ὥστε with an infinitive gives the result of what comes before: “so that”, “with the result that”.",
        GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

// Verbs of asking, praying and wishing, after which ἵνα gives what is asked.
bool gclauseAsking(const QString &strong)
{
    // The comparison is on the whole string, so a number added here must be written just as the
    // verse's words carry it. A verb not in the list leaves gclauseHina with its purpose wording.
    for (const char *id : {"G3870", "G2065", "G4336", "G1189", "G1781", "G2309"}) {
        if (strong == QLatin1String(id)) {
            return true;
        }
    }
    return false;
}

// The mood letters passed here are “S” for the subjunctive and “I” for the indicative. The tense
// field uses some of the same letters with other meanings, so the two fields must not be swapped.
bool gclauseVerbIn(const GreekTag &tag, const char *mood)
{
    return tag.isVerb() && tag.mood == QLatin1String(mood);
}

// Makes a slot that covers a single word. The label goes through fromUtf8 because some labels,
// such as ἵνα and ἄν, are Greek.
GrammarSlot gclauseSlot(const char *label, int word)
{
    return GrammarSlot{QString::fromUtf8(label), {word}, std::nullopt};
}

// Quotes the two words as they stand in the verse, with dots between them even when they are
// neighbours. Both indices must lie inside verse.words, since at() does not accept one out of
// range.
QString gclauseForms(const GrammarVerse &verse, int i, int j)
{
    return QString::fromUtf8("“") + verse.words.at(i).form + QString::fromUtf8(" … ") + verse.words.at(j).form + QString::fromUtf8("”");
}

// “εἰ … ἦς” (“you were”): the opening word and its verb, with the verb's gloss.
QString gclausePair(const GrammarVerse &verse, int i, int j)
{
    return gclauseForms(verse, i, j) + QStringLiteral(" (") + verse.q(j) + QLatin1Char(')');
}

QList<GrammarMatch> gclauseOuMe(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    // The loop stops one word early because each step reads the word at i + 1 as well. With n at 0
    // or 1 the body never runs.
    for (int i = 0; i + 1 < n; ++i) {
        if (!verse.strong(i, kGclauseOu) || !verse.strong(i + 1, kGclauseMe)) {
            continue;
        }
        // The search starts after μή: with οὐ at 2 and μή at 3 it is given the range 4 to 8. Tense
        // and mood are tested in pairs, so an aorist indicative or a present subjunctive does not
        // count. gcommandProhibition passes over a μή that follows οὐ, which keeps this denial
        // from being told as a plain prohibition too.
        const std::optional<int> j = verse.lookAhead(i + 2, i + 6, [&](int k) {
            const GreekTag &tag = verse.greekTags.at(k);
            return tag.isVerb()
                && ((tag.tense == QLatin1String("A") && tag.mood == QLatin1String("S"))
                    || (tag.tense == QLatin1String("F") && tag.mood == QLatin1String("I")));
        });
        if (!j) {
            continue;
        }
        GrammarMatch match;
        match.rule = gclauseOuMeRule();
        match.grammarSlots = {gclauseSlot("NOT", i), gclauseSlot("NOT", i + 1), gclauseSlot("VERB", *j)};
        match.note = QString::fromUtf8("“") + verse.words.at(i).form + QLatin1Char(' ') + verse.words.at(i + 1).form
            + QString::fromUtf8("” with ") + verse.q(*j) + QString::fromUtf8(": “never”, the strongest denial.");
        match.wordNotes.insert(i, QString::fromUtf8("the first “not”"));
        match.wordNotes.insert(i + 1, QString::fromUtf8("the second “not”"));
        match.wordNotes.insert(*j, QStringLiteral("the verb denied"));
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> gclauseHina(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i < n; ++i) {
        if (!verse.strong(i, kGclauseHina)) {
            continue;
        }
        // Words between ἵνα and its verb, a μή among them, are passed over; only the mood is
        // tested, so a subjunctive of whatever tense, person or number will do. This window, i + 1
        // to i + 10, is the widest in the file.
        const std::optional<int> j = verse.lookAhead(i + 1, i + 10, [&](int k) { return gclauseVerbIn(verse.greekTags.at(k), "S"); });
        if (!j) {
            continue;
        }
        // The verb of asking may stand in the sentence before ἵνα.
        bool afterAsking = false;
        // Walks back over at most six words and stops at the first verb of asking. With ἵνα at 3
        // it tries 2, 1 and 0; with ἵνα at 9 it tries 8 down to 3. The tag must also say verb, so
        // the number alone is not enough.
        for (int k = i - 1; k >= 0 && k >= i - 6 && !afterAsking; --k) {
            afterAsking = gclauseAsking(verse.words.at(k).strong) && verse.greekTags.at(k).isVerb();
        }
        GrammarMatch match;
        match.rule = gclauseHinaRule();
        match.grammarSlots = {gclauseSlot("ἵνα", i), gclauseSlot("SUBJUNCTIVE", *j)};
        // The plus signs bind before the question mark, so each branch is a whole note. The curly
        // quotes round the gloss are written out here, which is why this calls gloss and not q,
        // whose text gclausePair uses without adding quotes.
        match.note = afterAsking ? gclauseForms(verse, i, *j) + QString::fromUtf8(" after a verb of asking: what is asked, “that ")
                + verse.gloss(*j) + QString::fromUtf8("”.")
                                 : gclauseForms(verse, i, *j) + QString::fromUtf8(": most often the purpose, “so that ") + verse.gloss(*j)
                + QString::fromUtf8("”.");
        match.wordNotes.insert(i, QString::fromUtf8("“so that”"));
        match.wordNotes.insert(*j, QStringLiteral("the verb of the purpose"));
        matches.append(std::move(match));
    }
    return matches;
}

// Both εἰ conditions from one walk: a past indicative answered later by ἄν is told as not
// true; an indicative with no ἄν after it is granted. Any indicative followed by ἄν is never
// granted, so a present one with ἄν is neither.
QList<GrammarMatch> gclauseConditions(const GrammarVerse &verse, bool contrary)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    // Gathered once for the whole verse, in rising order, so that the first entry beyond a verb is
    // also the nearest ἄν after it.
    QList<int> ans;
    for (int k = 0; k < n; ++k) {
        if (verse.strong(k, kGclauseAn)) {
            ans.append(k);
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!verse.strong(i, kGclauseEi)) {
            continue;
        }
        // Without contrary, an indicative of whatever tense will do. With it, the tense must be I,
        // A or L, and the search passes over an indicative in another tense. The “I” given to
        // gclauseVerbIn is a mood, while the “I” compared with tag.tense is a tense.
        const std::optional<int> j = verse.lookAhead(i + 1, i + 8, [&](int k) {
            const GreekTag &tag = verse.greekTags.at(k);
            return gclauseVerbIn(tag, "I")
                && (!contrary || tag.tense == QLatin1String("I") || tag.tense == QLatin1String("A") || tag.tense == QLatin1String("L"));
        });
        if (!j) {
            continue;
        }
        // Only an ἄν after the verb counts; one between εἰ and the verb is ignored. The list
        // covers the verse, so this search is not held to the window used for the verb.
        std::optional<int> an;
        for (const int a : ans) {
            if (a > *j) {
                an = a;
                break;
            }
        }
        // One test serves both rules. With εἰ at 0, an aorist indicative at 1 and ἄν at 5, an
        // holds 5: the contrary call keeps the match and the granted call drops it. Take the ἄν
        // away and the outcomes change places.
        if (an.has_value() != contrary) {
            continue;
        }
        GrammarMatch match;
        match.rule = contrary ? gclauseContraryRule() : gclauseGrantedRule();
        match.grammarSlots = {gclauseSlot("IF", i), gclauseSlot("INDICATIVE", *j)};
        // Past the test above, an is set just when contrary is true, so a granted match has two
        // slots and a contrary one has three.
        if (an) {
            match.grammarSlots.append(gclauseSlot("ἄν", *an));
        }
        match.note = gclausePair(verse, i, *j)
            + (contrary ? QString::fromUtf8(": told as not true, with ἄν in the answer.") : QStringLiteral(": granted for the argument."));
        match.wordNotes.insert(i, QString::fromUtf8("“if”"));
        match.wordNotes.insert(*j, QStringLiteral("the verb of the condition"));
        if (an) {
            match.wordNotes.insert(*an, QString::fromUtf8("ἄν in the answer"));
        }
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> gclauseGranted(const GrammarVerse &verse)
{
    return gclauseConditions(verse, false);
}

QList<GrammarMatch> gclauseContrary(const GrammarVerse &verse)
{
    return gclauseConditions(verse, true);
}

QList<GrammarMatch> gclauseOpen(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i < n; ++i) {
        if (!verse.strong(i, kGclauseEan)) {
            continue;
        }
        // ἐάν with a verb in another mood gives no match. An ἐάν at 4 is given the range 5 to 12,
        // and a μή on the way does not stop the search.
        const std::optional<int> j = verse.lookAhead(i + 1, i + 8, [&](int k) { return gclauseVerbIn(verse.greekTags.at(k), "S"); });
        if (!j) {
            continue;
        }
        GrammarMatch match;
        match.rule = gclauseOpenRule();
        match.grammarSlots = {gclauseSlot("IF", i), gclauseSlot("SUBJUNCTIVE", *j)};
        match.note = gclausePair(verse, i, *j) + QStringLiteral(": left open, as something that may happen.");
        match.wordNotes.insert(i, QString::fromUtf8("“if”"));
        match.wordNotes.insert(*j, QStringLiteral("the verb of the condition"));
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> gclauseHoste(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i < n; ++i) {
        if (!verse.strong(i, kGclauseHoste)) {
            continue;
        }
        // The infinitive has its own test on the tag and does not go through gclauseVerbIn. A ὥστε
        // with no infinitive in the range, as when a finite verb follows alone, is left without a
        // match.
        const std::optional<int> j = verse.lookAhead(i + 1, i + 7, [&](int k) { return verse.greekTags.at(k).isInfinitive(); });
        if (!j) {
            continue;
        }
        GrammarMatch match;
        match.rule = gclauseHosteRule();
        match.grammarSlots = {gclauseSlot("ὥστε", i), gclauseSlot("INFINITIVE", *j)};
        match.note = gclausePair(verse, i, *j) + QStringLiteral(": the result.");
        match.wordNotes.insert(i, QString::fromUtf8("“so that”"));
        match.wordNotes.insert(*j, QStringLiteral("the infinitive of the result"));
        matches.append(std::move(match));
    }
    return matches;
}

} // namespace

// Each row must pair a rule with the matcher that puts that same rule into its matches. A new
// clause rule needs its own rule function, a matcher taking a verse, and a row here.
std::vector<GrammarRuleDef> greekClauseRules()
{
    return {
        {gclauseOuMeRule(), gclauseOuMe},
        {gclauseHinaRule(), gclauseHina},
        {gclauseGrantedRule(), gclauseGranted},
        {gclauseContraryRule(), gclauseContrary},
        {gclauseOpenRule(), gclauseOpen},
        {gclauseHosteRule(), gclauseHoste},
    };
}
