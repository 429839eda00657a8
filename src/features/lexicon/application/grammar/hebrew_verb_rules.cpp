// How Hebrew strings its verbs: the wayyiqtol chain of a story, the weqatal that carries on
// what comes before, וַיְהִי with a clause of time, and the infinitive absolute before its
// verb, after it or alone. The matchers read the words' tags and the sentence ends alone.

#include "features/lexicon/application/grammar/grammar_letters.h"
#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <algorithm>

namespace {

const QString kHverbBe = QStringLiteral("H1961");
const QString kHverbWhich = QStringLiteral("H0834");

const GrammarRule &hverbStoryRule()
{
    // Built once, on the first call, and then shared by the matcher and the table at the end of
    // the file.
    static const GrammarRule rule
        = grammarRule("hebrew.story-sequence", GrammarFamily::verbs, GrammarStrength::firm, "Story sequence", "ONE AFTER ANOTHER",
            "Hebrew tells a story with a chain of verbs, each with “and” fused to its front (wayyiqtol). Every link steps the action "
            "forward: this happened, and then this.",
            GrammarCitations::geseniusAt(QStringLiteral("§111")));
    return rule;
}

const GrammarRule &hverbFutureRule()
{
    static const GrammarRule rule
        = grammarRule("hebrew.future-sequence", GrammarFamily::verbs, GrammarStrength::tendency, "“And” with the perfect", "AND + PERFECT",
            "A perfect with “and” (weqatal) carries on what comes before in the same mood: after a command or a future, “and you "
            "shall love”; in a story, what was done again and again, “and he would go”.",
            GrammarCitations::geseniusAt(QStringLiteral("§112")));
    return rule;
}

const GrammarRule &hverbWayehiRule()
{
    static const GrammarRule rule = grammarRule("hebrew.wayehi", GrammarFamily::verbs, GrammarStrength::firm, "וַיְהִי with a time clause",
        "AND IT CAME TO PASS, WHEN", "וַיְהִי, “and it came to pass”, followed by a clause of time sets the moment for what happens next.",
        GrammarCitations::geseniusAt(QStringLiteral("§111")));
    return rule;
}

const GrammarRule &hverbAbsoluteRule()
{
    // hverbAbsolutes() compares this id as text to decide which case it handles. If the id changes
    // here, it must change there too, or this rule would be treated as the one for an infinitive
    // standing alone.
    static const GrammarRule rule = grammarRule("hebrew.infinitive-absolute", GrammarFamily::emphasis, GrammarStrength::firm,
        "Infinitive absolute with its verb", "SAME ROOT, TWICE",
        "The same verb twice: its infinitive absolute set before the finite form. The pair makes the statement certain or "
        "emphatic: “you shall surely die”.",
        GrammarCitations::geseniusAt(QStringLiteral("§113")));
    return rule;
}

const GrammarRule &hverbAbsoluteAfterRule()
{
    // This id is compared as text in hverbAbsolutes() as well, and the two strings must stay the
    // same.
    static const GrammarRule rule = grammarRule("hebrew.infinitive-absolute-after", GrammarFamily::emphasis, GrammarStrength::tendency,
        "Infinitive absolute after its verb", "VERB, THEN SAME ROOT",
        "An infinitive absolute after its own verb usually says the action went on: “keep on hearing”, “it went to and fro”.",
        GrammarCitations::geseniusAt(QStringLiteral("§113")));
    return rule;
}

const GrammarRule &hverbAbsoluteAloneRule()
{
    // No code in hverbAbsolutes() looks for this id: whatever is neither of the other two is
    // handled as standing alone.
    static const GrammarRule rule = grammarRule("hebrew.infinitive-absolute-alone", GrammarFamily::nonfinite, GrammarStrength::tendency,
        "Infinitive absolute standing alone", "INFINITIVE ABSOLUTE",
        "An infinitive absolute with no verb of its own root beside it can stand for a command (“Remember the sabbath day”) or "
        "carry on the verb before it.",
        GrammarCitations::geseniusAt(QStringLiteral("§113")));
    return rule;
}

bool hverbFormIs(const HebrewTag &tag, const char *forms)
{
    // The length test comes first because the form is empty for a word that has no verb, and at(0)
    // needs a character.
    return tag.verbForm.size() == 1 && GrammarLetters::isOneOf(tag.verbForm.at(0), forms);
}

// The words of the verse with the verb form, in word order; none when the tags are missing.
QList<int> hverbWithForm(const GrammarVerse &verse, QLatin1String form)
{
    QList<int> found;
    // The result is used as indexes into the words, while the loop runs over the tags. Unless the
    // two lists have the same length, a tag could be paired with the wrong word or with none.
    if (verse.hebrewTags.size() != verse.words.size()) {
        return found;
    }
    for (int k = 0; k < verse.hebrewTags.size(); ++k) {
        if (verse.hebrewTags.at(k).verbForm == form) {
            found.append(k);
        }
    }
    return found;
}

QList<GrammarMatch> hverbMatchSequence(const GrammarVerse &verse)
{
    const QList<int> steps = hverbWithForm(verse, QLatin1String("w"));
    // One such verb makes no sequence, so a verse needs at least two.
    if (steps.size() < 2) {
        return {};
    }
    // The whole verse gives a single match, with one slot for each verb. Other words between the
    // verbs, and even verbs of other forms, do not break the sequence or start a new one.
    GrammarMatch match;
    match.rule = hverbStoryRule();
    QStringList glosses;
    for (int s = 0; s < steps.size(); ++s) {
        const QString count = QString::number(s + 1);
        match.grammarSlots.append(GrammarSlot{QStringLiteral("STEP ") + count, {steps.at(s)}, std::nullopt});
        match.wordNotes.insert(steps.at(s), QStringLiteral("step ") + count + QStringLiteral(" of the story"));
        glosses.append(verse.q(steps.at(s)));
    }
    const QString total = QString::number(steps.size());
    match.checks.append(GrammarCheck{total + QStringLiteral(" verbs in the sequential form"), true});
    match.note = total + QStringLiteral(" steps in order: ") + glosses.join(QStringLiteral(", ")) + QLatin1Char('.');
    return {match};
}

// What a weqatal carries on, told by the nearest word before it whose verb form decides.
QString hverbCarriedOn(const GrammarVerse &verse, int index)
{
    // Starts at the word before index and walks back to the start of the verse. The cast gives
    // std::min two arguments of one type, and the limit keeps the first step inside the tags. With
    // index 0 the loop does not run and the general answer below is given.
    for (int k = std::min(index, int(verse.hebrewTags.size())) - 1; k >= 0; --k) {
        const HebrewTag &tag = verse.hebrewTags.at(k);
        // Imperative, imperfect, jussive, cohortative, conjunctive imperfect and participle point
        // to a command or a future; a wayyiqtol or a plain perfect points to a story. Other forms,
        // an earlier weqatal among them, decide nothing and are passed over. For a weqatal at 6
        // with a perfect at 1 and an imperfect at 4, the imperfect is met first and decides.
        if (hverbFormIs(tag, "vijhur")) {
            return QStringLiteral(", as a command or a future");
        }
        if (hverbFormIs(tag, "wp")) {
            return QStringLiteral(": in a story, what was done again and again");
        }
    }
    return QStringLiteral(": a command or a future, or in a story a repeated act");
}

QList<GrammarMatch> hverbMatchFuture(const GrammarVerse &verse)
{
    // All the weqatals of the verse go into one match, and one is enough for it, unlike the story
    // sequence.
    const QList<int> verbs = hverbWithForm(verse, QLatin1String("q"));
    if (verbs.isEmpty()) {
        return {};
    }
    GrammarMatch match;
    match.rule = hverbFutureRule();
    QStringList glosses;
    for (const int k : verbs) {
        match.grammarSlots.append(GrammarSlot{QStringLiteral("AND + PERFECT"), {k}, std::nullopt});
        match.wordNotes.insert(k, QStringLiteral("a verb that carries the chain on"));
        glosses.append(verse.q(k));
    }
    // The closing words are worked out from the first weqatal alone and then stand for the whole
    // list, so a verse that changes its mood midway is described by its beginning.
    match.note = glosses.join(QStringLiteral(", ")) + QStringLiteral(": ")
        + (verbs.size() == 1 ? QStringLiteral("it carries") : QStringLiteral("they carry")) + QStringLiteral(" on what comes before")
        + hverbCarriedOn(verse, verbs.first()) + QLatin1Char('.');
    return {match};
}

// בְּ or כְּ with an infinitive construct, or כַּאֲשֶׁר.
bool hverbIsTimeWord(const GrammarVerse &verse, int j)
{
    const HebrewTag &tag = verse.hebrewTags.at(j);
    const QString letter = tag.prepositionLetter();
    // The first half needs the infinitive and the preposition on the same word, since both come
    // from one tag. A cohortative cannot slip in, because parsing stores it as "h" and leaves "c"
    // to the infinitive construct. The second half accepts only כ, so אֲשֶׁר with ב or with no
    // preposition is not a time word.
    return (tag.verbForm == QLatin1String("c") && (letter == QStringLiteral("ב") || letter == QStringLiteral("כ")))
        || (verse.words.at(j).strong == kHverbWhich && letter == QStringLiteral("כ"));
}

QList<GrammarMatch> hverbMatchWayehi(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = verse.hebrewTaggedCount();
    for (int i = 0; i < n; ++i) {
        const HebrewTag &tag = verse.hebrewTags.at(i);
        if (verse.words.at(i).strong != kHverbBe || tag.verbForm != QLatin1String("w") || tag.person != QLatin1String("3")) {
            continue;
        }
        // The time word need not follow at once, so a short stretch is searched. It starts at i +
        // 1, which keeps the verb itself out, and when nothing is found there the verb gives no
        // match.
        const std::optional<int> found = verse.lookAhead(i + 1, i + 3, [&](int j) { return hverbIsTimeWord(verse, j); });
        if (!found) {
            continue;
        }
        const int when = *found;
        GrammarMatch match;
        match.rule = hverbWayehiRule();
        match.grammarSlots = {GrammarSlot{QStringLiteral("AND IT CAME TO PASS"), {i}, std::nullopt},
            GrammarSlot{QStringLiteral("WHEN"), {when}, std::nullopt}};
        match.note = QStringLiteral("“") + verse.words.at(i).form + QStringLiteral("” with ") + verse.q(when)
            + QStringLiteral(": the moment is set for what follows.");
        match.wordNotes = {{i, QStringLiteral("“and it came to pass”")}, {when, QStringLiteral("the clause of time")}};
        matches.append(std::move(match));
    }
    return matches;
}

// The matches of one of the three infinitive-absolute rules: before a finite verb of its
// own root, after one (and not before another), or with neither beside it.
QList<GrammarMatch> hverbAbsolutes(const GrammarVerse &verse, const GrammarRule &rule)
{
    QList<GrammarMatch> matches;
    const int n = verse.hebrewTaggedCount();
    // The rule passed in selects the case, and when both flags are false the infinitive must stand
    // alone. The tests below divide the infinitives among the three rules, so that no infinitive
    // is reported by two of them.
    const bool before = rule.id == QLatin1String("hebrew.infinitive-absolute");
    const bool after = rule.id == QLatin1String("hebrew.infinitive-absolute-after");
    for (int i = 0; i < n; ++i) {
        if (verse.hebrewTags.at(i).verbForm != QLatin1String("a")) {
            continue;
        }
        const QString &root = verse.words.at(i).strong;
        const auto sameRoot = [&](int k) {
            // The range test must come first, because the callers pass i - 1 and i + 1 unchecked.
            // An infinitive without a Strong number has no verb of the same root, so it can match
            // only the rule for one standing alone.
            return k >= 0 && k < n && !root.isEmpty() && verse.hebrewTags.at(k).isFinite() && verse.words.at(k).strong == root;
        };
        const bool verbAfter = sameRoot(i + 1);
        const bool verbBefore = sameRoot(i - 1);
        // Stays -1 when the infinitive stands alone, and the code below reads that as having no
        // verb to show.
        int verb = -1;
        if (before) {
            if (!verbAfter) {
                continue;
            }
            verb = i + 1;
        } else if (after) {
            // A verb of the same root on both sides belongs to the rule for the infinitive before
            // its verb, so it is turned away here. With finite verbs of that root at 3 and 5
            // around an infinitive at 4, the verb at 5 is the one reported.
            if (!verbBefore || verbAfter) {
                continue;
            }
            verb = i - 1;
        } else if (verbAfter || verbBefore) {
            continue;
        }

        GrammarMatch match;
        match.rule = rule;
        // The slots are added in the order of the words: a verb before the infinitive goes in
        // here, one after it goes in below. The test for verb >= 0 is needed because -1 is also
        // less than i.
        if (verb >= 0 && verb < i) {
            match.grammarSlots.append(GrammarSlot{QStringLiteral("VERB"), {verb}, std::nullopt});
        }
        match.grammarSlots.append(GrammarSlot{QStringLiteral("INFINITIVE ABSOLUTE"), {i}, std::nullopt});
        if (verb > i) {
            match.grammarSlots.append(GrammarSlot{QStringLiteral("VERB"), {verb}, std::nullopt});
        }
        match.checks.append(GrammarCheck{QStringLiteral("An infinitive absolute: ") + verse.words.at(i).form, true});
        match.wordNotes.insert(i, QStringLiteral("the infinitive absolute"));
        if (verb >= 0) {
            match.checks.append(GrammarCheck{QStringLiteral("The same root beside it: ") + verse.words.at(verb).form, true});
            match.wordNotes.insert(verb, QStringLiteral("the verb of the same root"));
        }
        if (before) {
            // The glosses are joined in the order of the Hebrew, the infinitive and then the
            // finite verb, to let the reader see the doubling. The index i + 1 is valid because
            // this case is reached only when a verb was found there.
            match.note = QStringLiteral("Word for word, “") + verse.gloss(i) + QLatin1Char(' ') + verse.gloss(i + 1)
                + QStringLiteral("”: the doubled verb makes it certain.");
        } else if (after) {
            match.note = verse.q(i - 1) + QStringLiteral(", then ") + verse.q(i) + QStringLiteral(": the action goes on.");
        } else {
            match.note
                = verse.q(i) + QStringLiteral(" stands without a verb of its own root: a command, or the verb before it carried on.");
        }
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> hverbMatchAbsolute(const GrammarVerse &verse)
{
    // The table takes a function of the verse alone, so this wrapper and the two after it each fix
    // the rule for the shared search. Each must name the same rule as its entry in the table.
    return hverbAbsolutes(verse, hverbAbsoluteRule());
}

QList<GrammarMatch> hverbMatchAbsoluteAfter(const GrammarVerse &verse)
{
    return hverbAbsolutes(verse, hverbAbsoluteAfterRule());
}

QList<GrammarMatch> hverbMatchAbsoluteAlone(const GrammarVerse &verse)
{
    return hverbAbsolutes(verse, hverbAbsoluteAloneRule());
}

} // namespace

std::vector<GrammarRuleDef> hebrewVerbRules()
{
    // The three entries for the infinitive absolute run the same search over the verse, each with
    // its own rule, and each keeps the infinitives that the other two turn away.
    return {
        {hverbStoryRule(), hverbMatchSequence},
        {hverbFutureRule(), hverbMatchFuture},
        {hverbWayehiRule(), hverbMatchWayehi},
        {hverbAbsoluteRule(), hverbMatchAbsolute},
        {hverbAbsoluteAfterRule(), hverbMatchAbsoluteAfter},
        {hverbAbsoluteAloneRule(), hverbMatchAbsoluteAlone},
    };
}
