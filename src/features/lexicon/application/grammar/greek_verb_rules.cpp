// How a Greek verb leans on another word: a participle and the main verb it depends on (in
// general, and an aorist participle beside an aorist command), a form of “to be” drawn out
// with a participle, and a neuter plural subject with a singular verb. Which verb a
// participle leans on, and which words are a verb's subject, the tags cannot tell: the
// participle and neuter-plural rules read the verse's sentence structure and are silent
// without it. The periphrastic rule reads the tags alone.

#include "features/lexicon/application/grammar/grammar_rule_families.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// The number of the verb gverbFiniteToBe looks for; it stands for the whole verb, so the tag must
// still tell which form a word is.
const QString kGverbToBe = QStringLiteral("G1510");

const GrammarRule &gverbMainVerbRule()
{
    static const GrammarRule rule = grammarRule("greek.participle-main-verb", GrammarFamily::nonfinite, GrammarStrength::tendency,
        "Participle and its main verb", "LEANS ON",
        "A participle that is not a noun or an adjective leans on a main verb. Its tense gives the time against that verb: a "
        "present participle runs alongside it, an aorist usually comes first, a perfect is a state that results.",
        GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

// The narrower of the two participle rules. A link that fits it is not shown under
// gverbMainVerbRule as well.
const GrammarRule &gverbCommandRule()
{
    static const GrammarRule rule = grammarRule("greek.participle-command", GrammarFamily::nonfinite, GrammarStrength::tendency,
        "Participle with a command", "PARTICIPLE + COMMAND",
        "An aorist participle leaning on an aorist command usually shares its force: “go and make disciples”, not “while going”.",
        GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

const GrammarRule &gverbPeriphrasticRule()
{
    static const GrammarRule rule
        = grammarRule("greek.periphrastic", GrammarFamily::verbs, GrammarStrength::firm, "“To be” with a participle", "IS + PARTICIPLE",
            "A form of “to be” with a participle says the same as the plain verb, drawn out as a state: “you are saved”, “he was "
            "teaching”.",
            GrammarCitations::cite(GrammarCitations::burton()));
    return rule;
}

const GrammarRule &gverbNeuterPluralRule()
{
    static const GrammarRule rule = grammarRule("greek.neuter-plural", GrammarFamily::nouns, GrammarStrength::firm,
        "Neuter plural subject, singular verb", "PLURAL SUBJECT, SINGULAR VERB",
        "A neuter plural subject usually takes a singular verb: Greek treats the things together as one whole.",
        GrammarCitations::cite(GrammarCitations::blass()));
    return rule;
}

// What the participle's tense says of its time against the main verb.
QString gverbTimePhrase(const QString &tense)
{
    // Each phrase completes “it …” in the note of gverbParticiples, so it has to start with a verb
    // and have no full stop. The last return serves an empty tense or one not listed here.
    if (tense == QLatin1String("P")) {
        return QStringLiteral("runs alongside it");
    }
    if (tense == QLatin1String("A")) {
        return QStringLiteral("usually comes before it");
    }
    if (tense == QLatin1String("R")) {
        return QStringLiteral("is a state that results, alongside it");
    }
    if (tense == QLatin1String("F")) {
        return QStringLiteral("looks ahead from it");
    }
    return QStringLiteral("goes with it");
}

// Both participle rules come from one walk over the links, so that a participle is used up
// by the first link that places it, whichever of the two rules that link turns out to serve.
QList<GrammarMatch> gverbParticiples(const GrammarVerse &verse, bool command)
{
    QList<GrammarMatch> matches;
    if (greekMatcherWordCount(verse) == 0 || !verse.structure) {
        return matches;
    }
    // Links from the syntax trees decide before those confirmed by hand.
    QList<ParticipleLink> links = verse.structure->participleLinks;
    // Stable, so links of the same kind keep their order: hand-checked A, then B and C from the
    // trees, become B, C, A. The list is a copy, since the verse is const and its structure must
    // stay as it is.
    std::stable_partition(links.begin(), links.end(), [](const ParticipleLink &link) { return !link.handChecked; });

    // Holds word indexes, not structure positions, and starts empty on each call; the two passes
    // agree because they walk the same links in the same order.
    QSet<int> used;
    for (const ParticipleLink &link : links) {
        const std::optional<int> p = verse.wordAt(link.participle);
        if (!p || used.contains(*p)) {
            continue;
        }
        // Chapter and verse are both compared, as a main verb may stand in a neighbouring verse.
        // From here on m is set exactly when the verb is in this verse.
        const bool here = link.mainChapter == verse.chapter && link.mainVerse == verse.verse;
        std::optional<int> m;
        if (here) {
            // A main verb said to be in this verse but not found among its words ends this link
            // before the participle is marked as used, so a later link can still place it.
            m = verse.wordAt(link.mainVerb);
            if (!m) {
                continue;
            }
        }
        // Marked before the command test on purpose. If it came after, the pass that rejects this
        // link could go on to a later link for the same participle, and the participle might
        // appear under both rules.
        used.insert(*p);

        // The command test reads the main verb's tag, which only a verb of this verse has.
        const bool commandLink = here && verse.greekTags.at(*p).tense == QLatin1String("A")
            && verse.greekTags.at(*m).mood == QLatin1String("M") && verse.greekTags.at(*m).tense == QLatin1String("A");
        // Each link serves one pass: an aorist participle with an aorist imperative goes to the
        // command rule, while a present participle with the same imperative goes to the main-verb
        // rule.
        if (commandLink != command) {
            continue;
        }

        std::optional<GrammarOutsideWord> outside;
        QString mainQuote;
        if (here) {
            mainQuote = verse.q(*m);
        } else {
            // A word of another verse has no index here, so its form, gloss and verse number are
            // carried along instead and the quote names the verse.
            outside = GrammarOutsideWord{link.mainForm, glossText(link.mainGloss, link.mainForm), link.mainVerse};
            mainQuote = QString::fromUtf8("“") + outside->gloss + QString::fromUtf8("” (verse ") + QString::number(outside->verse)
                + QLatin1Char(')');
        }
        // The chapter is weighed before the verse: seen from chapter 2 verse 1, a verb in chapter
        // 1 verse 25 is earlier although 25 is the larger number.
        const bool outsideEarlier
            = !here && (link.mainChapter < verse.chapter || (link.mainChapter == verse.chapter && link.mainVerse < verse.verse));

        GrammarMatch match;
        match.rule = command ? gverbCommandRule() : gverbMainVerbRule();
        const QString mainLabel = QStringLiteral("MAIN VERB");
        // The four tests around the participle's slot put the main verb on the side where it
        // stands in the text. At most one of them holds, because m and outside are never both set.
        // An outside verb has an empty index list and fills the slot's last member.
        if (m && *m < *p) {
            match.grammarSlots.append(GrammarSlot{mainLabel, {*m}, std::nullopt});
        }
        if (outside && outsideEarlier) {
            match.grammarSlots.append(GrammarSlot{mainLabel, {}, outside});
        }
        match.grammarSlots.append(GrammarSlot{QStringLiteral("PARTICIPLE"), {*p}, std::nullopt});
        if (m && *m > *p) {
            match.grammarSlots.append(GrammarSlot{mainLabel, {*m}, std::nullopt});
        }
        if (outside && !outsideEarlier) {
            match.grammarSlots.append(GrammarSlot{mainLabel, {}, outside});
        }

        match.checks = {GrammarCheck{QStringLiteral("A participle: ") + verse.words.at(*p).form, true},
            GrammarCheck{QString::fromUtf8("Its main verb, from the sentence’s structure: ") + mainQuote, true}};
        if (link.handChecked) {
            match.checks.append(GrammarCheck{
                QString::fromUtf8("Main verb checked by Vellumar for the KJV’s Greek, which MACULA’s trees do not cover"), true});
        }

        // A command link lies within the verse, so mainQuote here quotes one of its own words and
        // carries no verse number.
        if (command) {
            match.note = verse.q(*p) + QStringLiteral(" leans on the command ") + mainQuote + QStringLiteral(" and shares its force.");
        } else {
            match.note = verse.q(*p) + QStringLiteral(" leans on ") + mainQuote + QStringLiteral(": it ")
                + gverbTimePhrase(verse.greekTags.at(*p).tense) + QLatin1Char('.');
        }
        match.wordNotes.insert(*p, QStringLiteral("the participle"));
        // Only a verb of this verse can have a word note, since notes are keyed by word index.
        if (m) {
            match.wordNotes.insert(*m, QStringLiteral("the main verb"));
        }
        matches.append(std::move(match));
    }
    return matches;
}

QList<GrammarMatch> gverbMainVerb(const GrammarVerse &verse)
{
    return gverbParticiples(verse, false);
}

QList<GrammarMatch> gverbCommand(const GrammarVerse &verse)
{
    return gverbParticiples(verse, true);
}

// A form of εἰμί in a finite mood; as an infinitive or a participle it carries none.
bool gverbFiniteToBe(const GrammarVerse &verse, int i)
{
    // The finite test matters because the same number also marks the infinitive and the participle
    // of the verb.
    return verse.strong(i, kGverbToBe) && verse.greekTags.at(i).isFinite();
}

// Starts from each finite form of “to be” and looks a short way ahead for a nominative participle
// of the same number. A participle standing before the verb is not matched.
QList<GrammarMatch> gverbPeriphrastic(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    const int n = greekMatcherWordCount(verse);
    for (int i = 0; i < n; ++i) {
        if (!gverbFiniteToBe(verse, i)) {
            continue;
        }
        const GreekTag &toBe = verse.greekTags.at(i);
        // A participle with its own article is a noun, not the verb's other half.
        const std::optional<int> p = verse.lookAhead(i + 1, i + 3, [&](int k) {
            const GreekTag &tag = verse.greekTags.at(k);
            // Number is compared with the verb's, so a singular “is” does not take a plural
            // participle. Looking at k - 1 is within range, as k starts at i + 1.
            return tag.isParticiple() && tag.nounCase == QLatin1String("N") && tag.number == toBe.number
                && !verse.greekTags.at(k - 1).isArticle();
        });
        if (!p) {
            continue;
        }
        // Another finite verb between the two may claim the participle for itself, so the pair is
        // dropped. With “to be” at 3 and the participle at 5, word 4 is the one tested.
        bool finiteBetween = false;
        for (int k = i + 1; k < *p && !finiteBetween; ++k) {
            finiteBetween = verse.greekTags.at(k).isFinite();
        }
        if (finiteBetween) {
            continue;
        }
        GrammarMatch match;
        match.rule = gverbPeriphrasticRule();
        match.grammarSlots
            = {GrammarSlot{QString::fromUtf8("“TO BE”"), {i}, std::nullopt}, GrammarSlot{QStringLiteral("PARTICIPLE"), {*p}, std::nullopt}};
        match.note = QString::fromUtf8("“") + verse.words.at(i).form + QString::fromUtf8(" … ") + verse.words.at(*p).form
            + QString::fromUtf8("”: ") + verse.q(*p) + QStringLiteral(" drawn out as a state.");
        match.wordNotes.insert(i, QString::fromUtf8("“to be”"));
        match.wordNotes.insert(*p, QStringLiteral("the participle"));
        matches.append(std::move(match));
    }
    return matches;
}

// Turns the structure's entries into matches. That the subject is neuter plural and the verb
// singular is taken from the entry; the tags are used here just to find a noun to quote.
QList<GrammarMatch> gverbNeuterPlural(const GrammarVerse &verse)
{
    QList<GrammarMatch> matches;
    if (greekMatcherWordCount(verse) == 0 || !verse.structure) {
        return matches;
    }
    for (const NeuterPluralSubject &entry : verse.structure->neuterPluralSubjects) {
        const std::optional<int> v = verse.wordAt(entry.verb);
        QList<int> subject;
        for (const int position : entry.subject) {
            if (const std::optional<int> k = verse.wordAt(position)) {
                subject.append(*k);
            }
        }
        // Sorted into verse order before the search, so the noun quoted is the first in the text
        // and the iterator is not upset by a later reordering.
        std::sort(subject.begin(), subject.end());
        const auto noun = std::find_if(subject.cbegin(), subject.cend(), [&](int k) { return verse.greekTags.at(k).isNoun(); });
        // Also covers an empty subject: the search then ends at cend(). A subject with no noun
        // among its words, such as a lone pronoun, gives no match.
        if (!v || noun == subject.cend()) {
            continue;
        }
        GrammarMatch match;
        match.rule = gverbNeuterPluralRule();
        match.grammarSlots
            = {GrammarSlot{QStringLiteral("SUBJECT"), subject, std::nullopt}, GrammarSlot{QStringLiteral("VERB"), {*v}, std::nullopt}};
        match.note = verse.q(*noun) + QStringLiteral(" is plural and ") + verse.q(*v)
            + QStringLiteral(" is singular: the things are taken as one whole.");
        // Every word of the subject gets a note, articles and adjectives included, while the
        // sentence above quotes the noun alone.
        for (const int k : subject) {
            match.wordNotes.insert(k, QStringLiteral("part of the plural subject"));
        }
        match.wordNotes.insert(*v, QStringLiteral("the singular verb"));
        matches.append(std::move(match));
    }
    return matches;
}

} // namespace

// The three entries marked true have matchers that return nothing without verse.structure; the
// periphrastic one needs no such data and leaves the value out. A matcher that begins or ceases to
// read the structure needs its entry changed to suit.
std::vector<GrammarRuleDef> greekVerbRules()
{
    return {
        {gverbMainVerbRule(), gverbMainVerb, true},
        {gverbCommandRule(), gverbCommand, true},
        {gverbPeriphrasticRule(), gverbPeriphrastic},
        {gverbNeuterPluralRule(), gverbNeuterPlural, true},
    };
}
