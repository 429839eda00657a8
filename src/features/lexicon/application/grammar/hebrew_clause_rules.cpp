// Small words that set the sense of a Hebrew clause: five particles and the verb each
// governs (לֹא, אַל, טֶרֶם, אָז, פֶּן), two commands joined by “and”, the question הֲלֹא and
// the oath with אִם. The matchers read the words' tags and the sentence ends alone.

#include "features/lexicon/application/grammar/grammar_letters.h"
#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <functional>

namespace {

// Pairs the text of eight grammar rules with matchers that turn one verse into a list of matches.
// A rule's text is built once, on the first call of its accessor, and its matcher puts that same
// rule into the matches it returns. The five particle matchers are thin calls to one shared
// search, which takes the particle's id, a verb test, a window and the closing words of the note.
// The other three run their own loops, since they look for a pair of commands, a single word, or a
// word anywhere after an oath. Matchers change nothing in the verse and share only constants and
// rule texts, so they can run in any order.
const QString kHclauseNot = QStringLiteral("H3808");
const QString kHclauseIf = QStringLiteral("H0518");
const QString kHclauseSwear = QStringLiteral("H7650");
const QString kHclauseLiving = QStringLiteral("H2416");

// The strength falls back to firm when a caller leaves it out, so the rules that are mere
// tendencies must say so. The section text goes through fromUtf8 because “§” is not plain ASCII.
GrammarRule hclauseRule(const char *slug, const char *name, const char *pattern, const char *explanation, const char *section,
    GrammarStrength strength = GrammarStrength::firm)
{
    // The slug gets a fixed prefix: “az” becomes “hebrew.az”. It is read as Latin-1, so slugs must
    // stay within that set.
    const QString id = QStringLiteral("hebrew.") + QLatin1String(slug);
    // The bytes made by toLatin1 are a temporary that lives until this return statement ends, so
    // the pointer to them is good for the grammarRule call and no longer.
    return grammarRule(id.toLatin1().constData(), GrammarFamily::clauses, strength, name, pattern, explanation,
        GrammarCitations::geseniusAt(QString::fromUtf8(section)));
}

const GrammarRule &hclauseLo()
{
    // A function-local static: built at the first call and kept until the program ends, so the
    // reference handed out stays valid. The other accessors work the same way.
    static const GrammarRule rule = hclauseRule("lo-imperfect", "לֹא with the imperfect", "NOT + IMPERFECT",
        "לֹא with a second-person imperfect is the lasting “you shall not” of the commandments. The same words can also simply say "
        "what will not happen.",
        "§152", GrammarStrength::tendency);
    return rule;
}

const GrammarRule &hclauseAl()
{
    static const GrammarRule rule = hclauseRule("al-jussive", "אַל with the jussive", "DO NOT, NOW",
        "אַל with a jussive forbids something here and now, or pleads: “do not fear”, “do not lay your hand on the boy”.", "§152");
    return rule;
}

const GrammarRule &hclauseTerem()
{
    static const GrammarRule rule = hclauseRule("terem", "טֶרֶם with the imperfect", "BEFORE",
        "After טֶרֶם, “before” or “not yet”, Hebrew uses the imperfect even of the past: “before they crossed over”.", "§107");
    return rule;
}

const GrammarRule &hclauseAz()
{
    static const GrammarRule rule = hclauseRule("az", "אָז with the imperfect", "THEN",
        "After אָז, “then”, the imperfect can tell of the past: “then Moses sang”.", "§107", GrammarStrength::tendency);
    return rule;
}

const GrammarRule &hclausePen()
{
    static const GrammarRule rule
        = hclauseRule("pen", "פֶּן with the imperfect", "LEST", "פֶּן, “lest”, with the imperfect names what must not happen.", "§107");
    return rule;
}

const GrammarRule &hclauseCommands()
{
    static const GrammarRule rule = hclauseRule("command-and-command", "Command, “and”, command", "DO THIS, AND …",
        "Two commands joined by “and”: the second often says what follows from the first: “do this, and live”.", "§110",
        GrammarStrength::tendency);
    return rule;
}

const GrammarRule &hclauseHalo()
{
    static const GrammarRule rule = hclauseRule("halo", "הֲלֹא", "IS IT NOT …?",
        "A question opened with הֲלֹא, “is it not?”, expects the answer “yes”: it states a thing as plain.", "§150");
    return rule;
}

const GrammarRule &hclauseOath()
{
    static const GrammarRule rule = hclauseRule("oath-im", "An oath with אִם", "SURELY (NOT)",
        "In an oath, אִם alone means “surely not” and אִם לֹא means “surely”: the words of a curse left unsaid.", "");
    return rule;
}

bool hclauseImperfect(const HebrewTag &tag)
{
    return tag.verbForm == QLatin1String("i");
}

// Narrower than the plain imperfect test: “he will not” in the third person fails here, so לֹא
// before it gives no match.
bool hclauseYouImperfect(const HebrewTag &tag)
{
    return tag.verbForm == QLatin1String("i") && tag.person == QLatin1String("2");
}

bool hclauseWish(const HebrewTag &tag)
{
    // The size test comes first because at(0) needs a character to read, and a word that is no
    // verb may have an empty form. A form tagged “i” passes beside “j” and “h”, so אַל also
    // matches a verb tagged as a plain imperfect.
    return tag.verbForm.size() == 1 && GrammarLetters::isOneOf(tag.verbForm.at(0), "jih");
}

// Each of the particle's words with the first verb that passes the test within the
// window; a word that fails and ends a sentence ends the search.
QList<GrammarMatch> hclauseAfter(const GrammarVerse &verse, const GrammarRule &rule, const QString &particle,
    const std::function<bool(const HebrewTag &)> &isVerb, int window, const QString &sense)
{
    QList<GrammarMatch> matches;
    // The bound for every index into both words and tags below; it must not exceed the length of
    // either list.
    const int n = verse.hebrewTaggedCount();
    for (int i = 0; i < n; ++i) {
        if (verse.words.at(i).strong != particle) {
            continue;
        }
        // Both ends of the range are tried. With the particle at 4, a window of 1 looks at word 5
        // alone and a window of 3 at words 5 to 7. The upper end is not cut to n here.
        const std::optional<int> found = verse.lookAhead(i + 1, i + window, [&](int j) { return isVerb(verse.hebrewTags.at(j)); });
        // A particle with no fitting verb is passed over without ending the loop, so a later one
        // in the same verse can still match.
        if (!found) {
            continue;
        }
        const int verb = *found;
        GrammarMatch match;
        match.rule = rule;
        // The first slot is labelled with the rule's own pattern, such as “LEST”, so a change to
        // that pattern also changes the label in the match.
        match.grammarSlots = {GrammarSlot{rule.pattern, {i}, std::nullopt}, GrammarSlot{QStringLiteral("VERB"), {verb}, std::nullopt}};
        // The full stop is added here, so callers pass a sense without one.
        match.note = QStringLiteral("“") + verse.words.at(i).form + QStringLiteral(" … ") + verse.words.at(verb).form
            + QStringLiteral("”, ") + verse.q(verb) + QStringLiteral(": ") + sense + QLatin1Char('.');
        match.wordNotes = {{i, QStringLiteral("the word that sets the sense")}, {verb, QStringLiteral("the verb it governs")}};
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> hclauseMatchLo(const GrammarVerse &verse)
{
    // A window of 1 means the verb must stand right after לֹא; with one word between them there is
    // no match.
    return hclauseAfter(
        verse, hclauseLo(), kHclauseNot, hclauseYouImperfect, 1, QStringLiteral("a lasting command, or what will not happen"));
}

QList<GrammarMatch> hclauseMatchAl(const GrammarVerse &verse)
{
    return hclauseAfter(verse, hclauseAl(), QStringLiteral("H0408"), hclauseWish, 1, QStringLiteral("forbidden here and now"));
}

QList<GrammarMatch> hclauseMatchTerem(const GrammarVerse &verse)
{
    // A window of 2 leaves room for one word between the particle and its verb.
    return hclauseAfter(verse, hclauseTerem(), QStringLiteral("H2962"), hclauseImperfect, 2,
        QStringLiteral("“before”, with the imperfect even of the past"));
}

QList<GrammarMatch> hclauseMatchAz(const GrammarVerse &verse)
{
    return hclauseAfter(
        verse, hclauseAz(), QStringLiteral("H0227"), hclauseImperfect, 2, QStringLiteral("“then”, the imperfect telling of the past"));
}

QList<GrammarMatch> hclauseMatchPen(const GrammarVerse &verse)
{
    // The widest window of the five: up to two words may stand between פֶּן and its verb.
    return hclauseAfter(verse, hclausePen(), QStringLiteral("H6435"), hclauseImperfect, 3, QStringLiteral("“lest”: what must not happen"));
}

// Every imperative with the next imperative that carries “and”, within four words.
QList<GrammarMatch> hclauseMatchCommands(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = verse.hebrewTaggedCount();
    // Used for both halves of the pair, so the first and second command are judged by the same
    // verb form.
    const auto isCommand = [&](int k) { return verse.hebrewTags.at(k).verbForm == QLatin1String("v"); };
    for (int i = 0; i < n; ++i) {
        if (!isCommand(i)) {
            continue;
        }
        // The first command needs no “and”, and a command without one does not stop the search.
        // With commands at 2, 3 and 5 in one sentence, where only 5 has “and”, both 2 and 3 are
        // paired with 5. In a run where each later command has “and”, the middle one is second in
        // one match and first in the next.
        const std::optional<int> found = verse.lookAhead(i + 1, i + 4, [&](int j) {
            const HebrewTag &tag = verse.hebrewTags.at(j);
            return isCommand(j) && (tag.has(QStringLiteral("C")) || tag.has(QStringLiteral("c")));
        });
        if (!found) {
            continue;
        }
        const int second = *found;
        GrammarMatch match;
        match.rule = hclauseCommands();
        match.grammarSlots
            = {GrammarSlot{QStringLiteral("DO THIS"), {i}, std::nullopt}, GrammarSlot{QStringLiteral("AND …"), {second}, std::nullopt}};
        match.note = verse.q(i) + QStringLiteral(", and ") + verse.q(second) + QStringLiteral(": the second follows from the first.");
        match.wordNotes = {{i, QStringLiteral("the first command")}, {second, QStringLiteral("what follows from it")}};
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> hclauseMatchHalo(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = verse.hebrewTaggedCount();
    for (int i = 0; i < n; ++i) {
        const HebrewTag &tag = verse.hebrewTags.at(i);
        // Both parts must sit in the same word. A word with just one of them is skipped, so a bare
        // “not” or a bare question mark of the grammar gives no match.
        if (!tag.has(QStringLiteral("Ti")) || !tag.has(QStringLiteral("Tn"))) {
            continue;
        }
        GrammarMatch match;
        match.rule = hclauseHalo();
        match.grammarSlots = {GrammarSlot{QStringLiteral("IS IT NOT"), {i}, std::nullopt}};
        match.note = QStringLiteral("“") + verse.words.at(i).form + QStringLiteral("”: the question expects yes.");
        match.wordNotes = {{i, QStringLiteral("“is it not?”")}};
        matches.append(std::move(match));
    }
    return matches;
}

// Every אִם after the verse's first word of swearing: alone “surely not”, with לֹא
// “surely”.
QList<GrammarMatch> hclauseMatchOath(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = verse.hebrewTaggedCount();
    // Stays at -1 until an oath word is found; the loop condition then stops at the first, so
    // later ones never replace it.
    int oath = -1;
    for (int k = 0; k < n && oath < 0; ++k) {
        if (verse.strong(k, kHclauseSwear) || verse.strong(k, kHclauseLiving)) {
            oath = k;
        }
    }
    if (oath < 0) {
        return matches;
    }
    // Starts past the oath word, so an אִם that comes before it is left alone. With the oath at 1
    // and אִם at 4 and 9, two matches result, both pointing back to word 1.
    for (int i = oath + 1; i < n; ++i) {
        if (!verse.strong(i, kHclauseIf)) {
            continue;
        }
        // The לֹא must be the very next word to turn the sense round. For an אִם at the last
        // tagged word this asks about index n, so strong has to accept an index past the tagged
        // words.
        const bool withNot = verse.strong(i + 1, kHclauseNot);
        GrammarMatch match;
        match.rule = hclauseOath();
        match.grammarSlots = {GrammarSlot{QStringLiteral("OATH"), {oath}, std::nullopt},
            GrammarSlot{QStringLiteral("אִם"), withNot ? QList<int>{i, i + 1} : QList<int>{i}, std::nullopt}};
        // The word at i + 1 is read only in the branch where withNot has already found לֹא there.
        match.note = withNot ? QStringLiteral("“") + verse.words.at(i).form + QLatin1Char(' ') + verse.words.at(i + 1).form
                + QStringLiteral("” in an oath: “surely”.")
                             : QStringLiteral("“") + verse.words.at(i).form + QStringLiteral("” in an oath: “surely not”.");
        match.wordNotes = {{oath, QStringLiteral("the oath")}, {i, QStringLiteral("אִם, the oath’s condition")}};
        matches.append(std::move(match));
    }
    return matches;
}

} // namespace

std::vector<GrammarRuleDef> hebrewClauseRules()
{
    // Each row must pair an accessor with the matcher that uses the same accessor; otherwise the
    // listed rule and the rule inside its matches would differ.
    return {
        {hclauseLo(), hclauseMatchLo},
        {hclauseAl(), hclauseMatchAl},
        {hclauseTerem(), hclauseMatchTerem},
        {hclauseAz(), hclauseMatchAz},
        {hclausePen(), hclauseMatchPen},
        {hclauseCommands(), hclauseMatchCommands},
        {hclauseHalo(), hclauseMatchHalo},
        {hclauseOath(), hclauseMatchOath},
    };
}
