// Greek commands, wishes and questions: the two ways μή forbids (with a present imperative
// and with an aorist subjunctive), μὴ γένοιτο, the “let us” of a first person plural
// subjunctive, and the questions that open with μή (expecting no) or οὐ (expecting yes).
// The matchers read the words' Strong's numbers and tags; the “let us” and question rules
// read the verse's sentences, a question being a sentence that ends in a question mark.

#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <algorithm>
#include <optional>

namespace {

// Finds prohibitions, a refusing wish, calls to act together and leading questions in a tagged
// Greek verse, and describes each as a GrammarMatch with slots and notes. Two methods of work are
// used: the prohibitions and the wish start from μή and test the words after it, while the calls
// and the questions go sentence by sentence. The two prohibition rules share one matcher and
// differ in the verb test they pass in; the two question rules share another and differ in a flag.
// greekCommandRules ties each rule to its matcher, and the matchers keep no state between calls.
const QString kGcommandMe = QStringLiteral("G3361");
const QString kGcommandOu = QStringLiteral("G3756");
const QString kGcommandGinomai = QStringLiteral("G1096");

// Built on the first call and kept as a function-local static, like the other rules below.
// gcommandPresent hands it to the shared prohibition matcher, which puts it into each match.
const GrammarRule &gcommandPresentRule()
{
    static const GrammarRule rule = grammarRule("greek.prohibition-present", GrammarFamily::clauses, GrammarStrength::tendency,
        "“Do not”, a present command", "μή + PRESENT IMPERATIVE",
        "μή with a present imperative forbids a way of acting: “do not keep on”, and sometimes “stop doing”.",
        GrammarCitations::cite(GrammarCitations::moulton()));
    return rule;
}

const GrammarRule &gcommandAoristRule()
{
    static const GrammarRule rule
        = grammarRule("greek.prohibition-aorist", GrammarFamily::clauses, GrammarStrength::tendency, "“Do not”, an aorist subjunctive",
            "μή + AORIST SUBJUNCTIVE", "μή with an aorist subjunctive forbids the act as a whole: “do not do this at all”.",
            GrammarCitations::cite(GrammarCitations::moulton()));
    return rule;
}

const GrammarRule &gcommandMeGenoitoRule()
{
    static const GrammarRule rule = grammarRule("greek.me-genoito", GrammarFamily::clauses, GrammarStrength::firm, "μὴ γένοιτο",
        "MAY IT NOT BE", "A wish in the optative, turned to a refusal: “may it never be”, the strongest rejection of a false conclusion.",
        GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

const GrammarRule &gcommandHortatoryRule()
{
    static const GrammarRule rule
        = grammarRule("greek.hortatory", GrammarFamily::clauses, GrammarStrength::firm, "“Let us…”", "FIRST PERSON PLURAL SUBJUNCTIVE",
            "A subjunctive in the first person plural, standing on its own, urges the speaker and the hearers together: “let us”.",
            GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

const GrammarRule &gcommandQuestionNoRule()
{
    static const GrammarRule rule = grammarRule("greek.question-no", GrammarFamily::clauses, GrammarStrength::firm,
        "A question expecting “no”", "μή OPENS THE QUESTION",
        "A question that opens with μή or μήτι expects the answer “no”: “you are not greater than our father, are you?”",
        GrammarCitations::cite(GrammarCitations::blass()));
    return rule;
}

const GrammarRule &gcommandQuestionYesRule()
{
    static const GrammarRule rule
        = grammarRule("greek.question-yes", GrammarFamily::clauses, GrammarStrength::firm, "A question expecting “yes”",
            "οὐ OPENS THE QUESTION", "A question that opens with οὐ or οὐχί expects the answer “yes”: “am I not an apostle?”",
            GrammarCitations::cite(GrammarCitations::blass()));
    return rule;
}

// True when the word at k carries one of the given numbers; an empty list gives false. The callers
// use it to spot words that open a clause of their own.
bool gcommandStrongIn(const GrammarVerse &verse, int k, std::initializer_list<const char *> ids)
{
    for (const char *id : ids) {
        if (verse.strong(k, QLatin1String(id))) {
            return true;
        }
    }
    return false;
}

// A sentence that ends in a semicolon or the Greek question mark, which look alike.
bool gcommandIsQuestion(const GrammarVerse &verse, const QList<int> &sentence)
{
    // An empty sentence gets a null mark, which equals neither sign, so it is not a question and
    // constLast is never called on an empty list. Both signs are tested because Unicode
    // normalization turns U+037E into the plain semicolon, and a text may hold either.
    const QChar mark = sentence.isEmpty() ? QChar() : verse.lastMark(sentence.constLast());
    return mark == u';' || mark == QChar(0x037E);
}

// μή and the verb it forbids, no more than three words on. A μή right after οὐ, ἵνα, ἐάν,
// ὅπως or μήποτε belongs to that word's clause and forbids nothing.
QList<GrammarMatch> gcommandProhibition(
    const GrammarVerse &verse, const GrammarRule &rule, const std::function<bool(const GreekTag &)> &verbTest, const char *tail)
{
    // The rule, the verb test and the closing words of the note come from the caller; the rest is
    // the same for both prohibitions. The tail is decoded as UTF-8.
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i < n; ++i) {
        if (!verse.strong(i, kGcommandMe)) {
            continue;
        }
        // Without this, οὐ μή with a second person aorist subjunctive would be reported as a
        // prohibition besides the denial found by gclauseOuMe. Only the word directly before is
        // looked at, and the test on i keeps the first word of the verse from reading index -1.
        if (i > 0 && gcommandStrongIn(verse, i - 1, {"G3756", "G2443", "G1437", "G3704", "G3379"})) {
            continue;
        }
        // A μή at 4 is given the range 5 to 7. The caller's test runs only on words tagged as
        // verbs, so it need not check that itself.
        const std::optional<int> j = verse.lookAhead(i + 1, i + 3, [&](int k) {
            const GreekTag &tag = verse.greekTags.at(k);
            return tag.isVerb() && verbTest(tag);
        });
        if (!j) {
            continue;
        }
        GrammarMatch match;
        match.rule = rule;
        match.grammarSlots
            = {GrammarSlot{QStringLiteral("NOT"), {i}, std::nullopt}, GrammarSlot{QStringLiteral("COMMAND"), {*j}, std::nullopt}};
        // The two forms are set side by side in the note even when one or two words stand between
        // them in the verse.
        match.note = QString::fromUtf8("“") + verse.words.at(i).form + QLatin1Char(' ') + verse.words.at(*j).form + QString::fromUtf8("”: ")
            + QString::fromUtf8(tail);
        match.wordNotes.insert(i, QString::fromUtf8("“not”"));
        match.wordNotes.insert(*j, QStringLiteral("the command"));
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> gcommandPresent(const GrammarVerse &verse)
{
    // The person is not tested, so a third person imperative (“let him not…”) matches as well as a
    // second person one.
    return gcommandProhibition(
        verse, gcommandPresentRule(), [](const GreekTag &tag) { return tag.mood == QLatin1String("M") && tag.tense == QLatin1String("P"); },
        "a way of acting forbidden.");
}

QList<GrammarMatch> gcommandAorist(const GrammarVerse &verse)
{
    return gcommandProhibition(
        verse, gcommandAoristRule(),
        [](const GreekTag &tag) {
            // The second person is required here, since a subjunctive in the first or third person
            // after μή is not taken as this kind of command.
            return tag.mood == QLatin1String("S") && tag.tense == QLatin1String("A") && tag.person == QLatin1String("2");
        },
        "the act forbidden outright.");
}

QList<GrammarMatch> gcommandMeGenoito(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i + 1 < n; ++i) {
        // The optative must be the very next word; there is no look ahead. The mood test leaves
        // out other forms of the same verb, such as an imperative after μή, which gcommandPresent
        // can take if it is present. The optative itself passes neither prohibition test, as those
        // ask for mood M or S.
        if (!verse.strong(i, kGcommandMe) || !verse.strong(i + 1, kGcommandGinomai)
            || verse.greekTags.at(i + 1).mood != QLatin1String("O")) {
            continue;
        }
        GrammarMatch match;
        match.rule = gcommandMeGenoitoRule();
        match.grammarSlots
            = {GrammarSlot{QStringLiteral("NOT"), {i}, std::nullopt}, GrammarSlot{QStringLiteral("MAY IT BE"), {i + 1}, std::nullopt}};
        match.note = QString::fromUtf8("“May it never be”: the conclusion just raised is refused.");
        match.wordNotes.insert(i, QString::fromUtf8("“not”"));
        match.wordNotes.insert(i + 1, QStringLiteral("the wish"));
        matches.append(std::move(match));
    }
    return matches;
}

// A first person plural subjunctive that no ἵνα, ἐάν, ὅταν, ὅπως, μή or ἄν before it in
// its sentence has made part of a clause, outside a question (“shall we…?”).
QList<GrammarMatch> gcommandHortatory(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    // This matcher walks the sentences and not a counted range, so it must test the count itself
    // before it reads greekTags.
    if (greekMatcherWordCount(verse) == 0) {
        return matches;
    }
    for (const QList<int> &sentence : verse.sentences()) {
        if (gcommandIsQuestion(verse, sentence)) {
            continue;
        }
        // Starts afresh with each sentence, so an ἵνα in one sentence does not silence a “let us”
        // in the next.
        bool blocked = false;
        for (const int w : sentence) {
            const GreekTag &tag = verse.greekTags.at(w);
            // Person and number are both needed: “1” with “P” is “we”. The tense is left open, so
            // present and aorist forms both match, and a sentence with two such verbs gives two
            // matches.
            if (!blocked && tag.isVerb() && tag.mood == QLatin1String("S") && tag.person == QLatin1String("1")
                && tag.number == QLatin1String("P")) {
                GrammarMatch match;
                match.rule = gcommandHortatoryRule();
                match.grammarSlots = {GrammarSlot{QStringLiteral("LET US"), {w}, std::nullopt}};
                match.note = verse.q(w) + QStringLiteral(": the speaker urges the hearers to act together.");
                match.wordNotes.insert(w, QStringLiteral("the call to act together"));
                matches.append(std::move(match));
            }
            // Once set, this stays set to the end of the sentence, and it touches only the words
            // that follow. With verbs of this form at 1 and 4 and ἵνα at 2, the verb at 1 is
            // matched and the one at 4 is not.
            blocked = blocked || gcommandStrongIn(verse, w, {"G2443", "G1437", "G3752", "G3704", "G3361", "G0302"});
        }
    }
    return matches;
}

// Serves both question rules; the flag chooses the opening words, the rule and the wording. Each
// question sentence gives at most one match.
QList<GrammarMatch> gcommandQuestions(const GrammarVerse &verse, bool expectingNo)
{
    QList<GrammarMatch> matches;
    if (greekMatcherWordCount(verse) == 0) {
        return matches;
    }
    // μή or μήτι; οὐ or οὐχί.
    const QString opener = expectingNo ? kGcommandMe : kGcommandOu;
    const QString longOpener = expectingNo ? QStringLiteral("G3385") : QStringLiteral("G3780");
    for (const QList<int> &sentence : verse.sentences()) {
        if (!gcommandIsQuestion(verse, sentence)) {
            continue;
        }
        std::optional<qsizetype> at;
        // The opener may be the first or second word, which leaves room for a short word such as a
        // conjunction before it. Here k is a place in the sentence, while sentence.at(k) is the
        // word's index in the verse. The min keeps a one-word sentence within its bounds.
        for (qsizetype k = 0; k < std::min<qsizetype>(2, sentence.size()) && !at; ++k) {
            if (verse.strong(sentence.at(k), opener) || verse.strong(sentence.at(k), longOpener)) {
                at = k;
            }
        }
        if (!at) {
            continue;
        }
        // μή followed closely by οὐ asks for yes: the οὐ decides.
        bool ouNear = false;
        // Runs only for the “no” rule and looks at the first three words, on either side of μή.
        // With μή first and οὐ second, this call drops the sentence, and the call for “yes” finds
        // οὐ in second place and matches it.
        for (qsizetype k = 0; k < std::min<qsizetype>(3, sentence.size()) && expectingNo && !ouNear; ++k) {
            ouNear = verse.strong(sentence.at(k), kGcommandOu);
        }
        if (ouNear) {
            continue;
        }
        // Turns the place in the sentence back into a verse index. For a sentence holding words 7,
        // 8, 9 and 10 with the opener second, at is 1 and o is 8.
        const int o = sentence.at(*at);
        GrammarMatch match;
        match.rule = expectingNo ? gcommandQuestionNoRule() : gcommandQuestionYesRule();
        // The label shows the short form even when the longer μήτι or οὐχί was found; the note
        // quotes the form in the verse. The second slot takes the words after the opener, 9 and 10
        // in the case above, leaves out a word before it, and is empty if the opener ends the
        // sentence.
        match.grammarSlots = {GrammarSlot{expectingNo ? QString::fromUtf8("μή") : QString::fromUtf8("οὐ"), {o}, std::nullopt},
            GrammarSlot{QStringLiteral("QUESTION"), sentence.mid(*at + 1), std::nullopt}};
        match.note = QString::fromUtf8("The question opens with “") + verse.words.at(o).form
            + (expectingNo ? QString::fromUtf8("”: it expects the answer no.") : QString::fromUtf8("”: it expects the answer yes."));
        match.wordNotes.insert(
            o, expectingNo ? QString::fromUtf8("the word that expects “no”") : QString::fromUtf8("the word that expects “yes”"));
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> gcommandQuestionNo(const GrammarVerse &verse)
{
    return gcommandQuestions(verse, true);
}

QList<GrammarMatch> gcommandQuestionYes(const GrammarVerse &verse)
{
    return gcommandQuestions(verse, false);
}

} // namespace

// The rows in each pair of shared matchers go through thin wrappers, because a row holds a
// function that takes just the verse, while the shared ones need a flag or a verb test too. Keep
// each wrapper beside the rule it reports.
std::vector<GrammarRuleDef> greekCommandRules()
{
    return {
        {gcommandPresentRule(), gcommandPresent},
        {gcommandAoristRule(), gcommandAorist},
        {gcommandMeGenoitoRule(), gcommandMeGenoito},
        {gcommandHortatoryRule(), gcommandHortatory},
        {gcommandQuestionNoRule(), gcommandQuestionNo},
        {gcommandQuestionYesRule(), gcommandQuestionYes},
    };
}
