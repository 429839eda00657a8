/*
 * Turns a word's grammar tag into ready-made English sentences by looking up one-letter codes in
 * constant tables, one table for each kind of feature. The Greek and Hebrew note functions parse
 * the tag themselves and append the sentences they find, so a code without a row adds nothing to
 * the list. The preposition lookup works on an already parsed verse instead: it checks the word at
 * the index, walks the phrase to the first word with a case, and looks up the pair of Strong's id
 * and case. No state passes from one call to the next.
 */
#include "features/lexicon/application/grammar/grammar_form_notes.h"

#include "features/lexicon/application/grammar/grammar_verse.h"

#include <algorithm>

namespace {

// A letter has meaning only within its own table: "P" is present among the tenses, passive among
// the voices and Pual among the Hebrew stems. Rows can't be merged into one table.
struct FormNoteRow
{
    const char *letter;
    // UTF-8, because the sentences hold curly quotes; it has to be read with fromUtf8, while the
    // letter is plain ASCII.
    const char *note;
};

// The comparison is case-sensitive, and the Hebrew tables depend on that: stem "p" is Piel and "P"
// is Pual. An empty letter matches no row and so gives an empty note, which the callers drop.
template<size_t N>
QString formNoteOf(const FormNoteRow (&rows)[N], const QString &letter)
{
    for (const FormNoteRow &row : rows) {
        if (letter == QLatin1String(row.letter)) {
            return QString::fromUtf8(row.note);
        }
    }
    return {};
}

// Participles first: a present, aorist or perfect participle has a sentence of its own;
// any other participle gets its tense's plain one.
const FormNoteRow kGreekParticipleNotes[] = {
    {"P", "Present participle: an action going on or habitual; beside a main verb, at the same time as it."},
    {"A", "Aorist participle: the act as a whole, usually before its main verb."},
    {"R", "Perfect participle: a state that results from a finished act."},
};

const FormNoteRow kGreekTenseNotes[] = {
    {"P", "Present: action going on, or done again and again."},
    {"I", "Imperfect: going on, or repeated, in the past."},
    {"F", "Future: what will happen."},
    {"A", "Aorist: the act as a whole, without saying how long; in the indicative, usually past."},
    {"R", "Perfect: done, and the result stands."},
    {"L", "Pluperfect: done, and its result stood, in the past."},
};

// Active, the deponents and the either-or codes say nothing a reader needs.
const FormNoteRow kGreekVoiceNotes[] = {
    {"M", "Middle: the subject acts for, or on, itself."},
    {"P", "Passive: the subject is acted on."},
};

// The participle's mood letter "P" has no row here, as the tense sentence already says that the
// form is a participle.
const FormNoteRow kGreekMoodNotes[] = {
    {"S", "Subjunctive: what may or should be."},
    {"O", "Optative: a wish, or a remote possibility."},
    {"M", "Imperative: a command or a request."},
};

// The plain stem and the rarer stems get no note.
const FormNoteRow kHebrewStemNotes[] = {
    {"N", "Niphal: usually passive, or done to oneself."},
    {"p", "Piel: often makes the action stronger, or brings a state about."},
    {"P", "Pual: the passive of the Piel."},
    {"h", "Hiphil: makes someone do or be."},
    {"H", "Hophal: the passive of the Hiphil."},
    {"t", "Hithpael: done to or for oneself, or again and again."},
};

const FormNoteRow kHebrewVerbFormNotes[] = {
    {"p", "Perfect: the act seen whole, most often past."},
    {"i", "Imperfect: the act unfinished: future, repeated, or wished for."},
    {"w", "Sequential imperfect: “and then…”, the main line of a story."},
    {"q", "Sequential perfect: carries a command or a future on: “and you shall…”."},
    {"u", "Conjunctive imperfect: an imperfect after “and”, often a wish or a purpose."},
    {"j", "Jussive: a wish or a command for someone else: “let…”."},
    {"h", "Cohortative: the speaker urges himself or his own: “let me”, “let us”."},
    {"v", "Imperative: a command."},
    {"r", "Participle: an act under way, or a lasting state."},
    {"s", "Passive participle: the state that results."},
    {"a", "Infinitive absolute: the bare idea of the verb."},
    {"c", "Infinitive construct: the verb used as a noun: “to…”, “when…”."},
};

const char *const kHebrewConstructNote
    = "Construct: bound to the next word and read with “of”; the pair is definite when that word is.";
const char *const kHebrewObjectMarkerNote = "אֵת marks a definite object; English leaves it out.";
// Maqaf, qamats, he.
const char *const kHebrewDirectionNote = "The ending \u05BE\u05B8\u05D4 means “toward”.";

// אַיִן "there is not" is tagged construct before its noun, but reads as no "of".
const QString kHebrewAyin = QStringLiteral("H0369");

// One row for each pair of id and case, so a preposition that takes three cases has three rows.
struct PrepositionSenseRow
{
    const char *strong;
    // 'G', 'D' or 'A'. The case name is chosen by testing for the first two and calling the rest
    // accusative, so a row with another letter would be misnamed.
    char nounCase;
    const char *sense;
};

// The prepositions whose sense turns on the case they govern. Those of one case only (ἐν,
// εἰς, ἐκ …) say nothing more by their case and are not here.
const PrepositionSenseRow kPrepositionSenses[] = {
    {"G1223", 'G', "With the genitive διά is “through”: through a place or a time, or by means of someone or something."},
    {"G1223", 'A', "With the accusative διά is “because of”, “for the sake of”."},
    {"G2596", 'G', "With the genitive κατά is “down from” or, more often, “against”."},
    {"G2596", 'A', "With the accusative κατά is “according to”; of place or time, “throughout”, “at”."},
    {"G3326", 'G', "With the genitive μετά is “with”: in the company of."},
    {"G3326", 'A', "With the accusative μετά is “after”."},
    {"G4012", 'G', "With the genitive περί is “about”, “concerning”."},
    {"G4012", 'A', "With the accusative περί is “around”; of time, “about”."},
    {"G5228", 'G', "With the genitive ὑπέρ is “on behalf of”, “for the sake of”."},
    {"G5228", 'A', "With the accusative ὑπέρ is “above”, “beyond”."},
    {"G5259", 'G', "With the genitive ὑπό names the one who does it: “by”, most often after a passive verb."},
    {"G5259", 'A', "With the accusative ὑπό is “under”."},
    {"G1909", 'G', "With the genitive ἐπί is “on”, “upon”; also “over”, “before” a judge, “in the time of”."},
    {"G1909", 'D', "With the dative ἐπί is “on” or “at”: resting on a place, or on a fact as its ground."},
    {"G1909", 'A', "With the accusative ἐπί is “upon”, with motion toward; also “over”, “to”, “toward”."},
    {"G3844", 'G', "With the genitive παρά is “from” a person: from beside him."},
    {"G3844", 'D', "With the dative παρά is “with”, “near”; also “in the eyes of”."},
    {"G3844", 'A', "With the accusative παρά is “beside”, “along”; also “contrary to” and, in comparing, “more than”."},
    {"G4314", 'G', "With the genitive πρός is “for the good of”: once in the New Testament (Acts 27:34)."},
    {"G4314", 'D', "With the dative πρός is “near”, “at”."},
    {"G4314", 'A', "With the accusative πρός is “to” or “toward”; after “to be”, “with”."},
};

// Tells whether the table knows the preposition under any case, which lets the caller give up
// before it walks the phrase.
bool isSensePreposition(const QString &strong)
{
    return std::any_of(std::begin(kPrepositionSenses), std::end(kPrepositionSenses),
        [&](const PrepositionSenseRow &row) { return strong == QLatin1String(row.strong); });
}

std::optional<PrepositionSense> prepositionSenseOfCase(const QString &strong, const QString &nounCase)
{
    // Guards the at(0) below: an empty case would be read out of range.
    if (nounCase.size() != 1) {
        return std::nullopt;
    }
    for (const PrepositionSenseRow &row : kPrepositionSenses) {
        if (strong != QLatin1String(row.strong) || nounCase.at(0) != QLatin1Char(row.nounCase)) {
            continue;
        }
        const QString caseName = row.nounCase == 'G' ? QStringLiteral("genitive")
            : row.nounCase == 'D'                    ? QStringLiteral("dative")
                                                     : QStringLiteral("accusative");
        return PrepositionSense{caseName, QString::fromUtf8(row.sense)};
    }
    return std::nullopt;
}

} // namespace

// Tense "A", voice "P" and mood "P" give two notes: the aorist participle sentence, then the
// passive one.
QStringList greekFormNotes(const QString &morph)
{
    const GreekTag tag = GreekTag::parse(morph);
    if (!tag.isVerb()) {
        return {};
    }
    QStringList notes;
    // A participle tries its own table first. With mood "P" and tense "F" that lookup comes back
    // empty, and the step below falls back to the plain future sentence.
    QString tense = tag.mood == QLatin1String("P") ? formNoteOf(kGreekParticipleNotes, tag.tense) : QString();
    if (tense.isEmpty()) {
        tense = formNoteOf(kGreekTenseNotes, tag.tense);
    }
    // The order in the braces is the order of the notes. The loop variable is a copy because the
    // elements of an initializer list are const; the copy can then be moved into the result.
    for (QString note : {std::move(tense), formNoteOf(kGreekVoiceNotes, tag.voice), formNoteOf(kGreekMoodNotes, tag.mood)}) {
        if (!note.isEmpty()) {
            notes.append(std::move(note));
        }
    }
    return notes;
}

// Nothing here asks whether the word is a verb: the fields of the tag decide. Stem "h" with verb
// form "w" gives the Hiphil sentence and then the sequential imperfect one, and the notes below
// are added independently of both.
QStringList hebrewFormNotes(const QString &morph, const QString &raw, const QString &strong)
{
    const HebrewTag tag = HebrewTag::parse(morph, raw);
    QStringList notes;
    for (QString note : {formNoteOf(kHebrewStemNotes, tag.stem), formNoteOf(kHebrewVerbFormNotes, tag.verbForm)}) {
        if (!note.isEmpty()) {
            notes.append(std::move(note));
        }
    }
    // With a pronoun suffix the word is bound to the suffix, and "of" would mislead.
    if (tag.isConstruct() && strong != kHebrewAyin && std::none_of(tag.parts.cbegin(), tag.parts.cend(), &HebrewTag::isPronounSuffix)) {
        notes.append(QString::fromUtf8(kHebrewConstructNote));
    }
    // These two codes are looked for among the parts of the whole tag, so a word that has verb or
    // construct notes can still gain them.
    if (tag.has(QStringLiteral("To"))) {
        notes.append(QString::fromUtf8(kHebrewObjectMarkerNote));
    }
    if (tag.has(QStringLiteral("Sd"))) {
        notes.append(QString::fromUtf8(kHebrewDirectionNote));
    }
    return notes;
}

// The phrase may hold words before the preposition as well as the preposition itself. With index 3
// and phrase 2, 3, 4, 5, the words 2 and 3 are skipped and the search starts at 4.
std::optional<PrepositionSense> prepositionSense(const GrammarVerse &verse, int index, const QList<int> &phrase)
{
    if (verse.isHebrew || index < 0 || index >= verse.greekTags.size() || verse.greekTags.at(index).partOfSpeech != QLatin1String("PREP")) {
        return std::nullopt;
    }
    // The index was checked against greekTags, so this relies on words being at least as long as
    // that list, with both indexed alike.
    const QString &strong = verse.words.at(index).strong;
    if (!isSensePreposition(strong)) {
        return std::nullopt;
    }
    for (const int later : phrase) {
        if (later <= index || later >= verse.greekTags.size()) {
            continue;
        }
        const GreekTag &tag = verse.greekTags.at(later);
        // The case is tested before the verb check below, so a verb form that carries a case, such
        // as a participle, can settle the sense instead of ending the search.
        if (!tag.nounCase.isEmpty()) {
            // A nominative or vocative, or a case this preposition does not take, has no sense.
            return prepositionSenseOfCase(strong, tag.nounCase);
        }
        // Past another preposition or a caseless verb, a case would belong to some other
        // construction. Other words without a case are passed over.
        if (tag.partOfSpeech == QLatin1String("PREP") || tag.isVerb()) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
