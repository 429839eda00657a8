/*
 * Turns a morphology code into feature words and those words into a short readable line. decode()
 * trims the text, cuts a joined code to its first part and tries the Hebrew reading when it starts
 * with H or A; if that yields nothing, the Greek reading takes over and answers at least the code.
 * The result keeps the full code beside the words: summary() falls back on it, and the gender
 * correction at the end reads it again to recognise Hebrew common nouns.
 */
#include "features/lexicon/application/morphology_decoder.h"

#include "features/lexicon/application/grammar/grammar_letters.h"

#include <QStringList>
#include <QStringView>

// Decoding runs for every token of a word's occurrences and their neighbours, so the code
// patterns are matched by hand over the text and every feature word is a shared constant:
// a decode allocates nothing but its result.

namespace {

using MorphWord = std::optional<QString>;

// A letter's value in a table of (letter, value) pairs, or none.
template<typename T>
struct LetterEntry
{
    char16_t letter;
    T value;
};
using Entry = LetterEntry<QString>;

// Matching is case-sensitive, which the Hebrew tables depend on: stem p is Piel and P is Pual. A
// letter outside the table gives none, so callers can pass unchecked letters.
template<typename T, size_t N>
std::optional<T> lookUp(const LetterEntry<T> (&table)[N], QChar letter)
{
    for (const LetterEntry<T> &entry : table) {
        if (entry.letter == letter.unicode()) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// QChar::isLetter() would also accept letters of other scripts.
bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// Greek tables.
const Entry kGreekTense[] = {{u'P', QStringLiteral("Present")}, {u'I', QStringLiteral("Imperfect")}, {u'F', QStringLiteral("Future")},
    {u'A', QStringLiteral("Aorist")}, {u'R', QStringLiteral("Perfect")}, {u'L', QStringLiteral("Pluperfect")}};
const Entry kGreekVoice[] = {{u'A', QStringLiteral("Active")}, {u'M', QStringLiteral("Middle")}, {u'P', QStringLiteral("Passive")},
    {u'E', QStringLiteral("Middle or passive")}, {u'D', QStringLiteral("Middle deponent")}, {u'O', QStringLiteral("Passive deponent")},
    {u'N', QStringLiteral("Middle or passive deponent")}};
const Entry kGreekMood[] = {{u'I', QStringLiteral("Indicative")}, {u'S', QStringLiteral("Subjunctive")}, {u'O', QStringLiteral("Optative")},
    {u'M', QStringLiteral("Imperative")}, {u'N', QStringLiteral("Infinitive")}, {u'P', QStringLiteral("Participle")}};
// Shared by the Greek and Hebrew decoders; the number and gender tables are separate because their
// letters differ in case and meaning.
const Entry kPerson[] = {{u'1', QStringLiteral("1st person")}, {u'2', QStringLiteral("2nd person")}, {u'3', QStringLiteral("3rd person")}};
const Entry kGreekNumber[] = {{u'S', QStringLiteral("Singular")}, {u'P', QStringLiteral("Plural")}};
const Entry kGreekCase[] = {{u'N', QStringLiteral("Nominative")}, {u'G', QStringLiteral("Genitive")}, {u'D', QStringLiteral("Dative")},
    {u'A', QStringLiteral("Accusative")}, {u'V', QStringLiteral("Vocative")}};
const Entry kGreekGender[] = {{u'M', QStringLiteral("Masculine")}, {u'F', QStringLiteral("Feminine")}, {u'N', QStringLiteral("Neuter")}};

// Hebrew and Aramaic tables.
const Entry kStem[] = {{u'q', QStringLiteral("Qal")}, {u'N', QStringLiteral("Niphal")}, {u'p', QStringLiteral("Piel")},
    {u'P', QStringLiteral("Pual")}, {u'h', QStringLiteral("Hiphil")}, {u'H', QStringLiteral("Hophal")}, {u't', QStringLiteral("Hithpael")},
    {u'o', QStringLiteral("Polel")}, {u'O', QStringLiteral("Polal")}, {u'r', QStringLiteral("Hithpolel")}, {u'm', QStringLiteral("Poel")},
    {u'k', QStringLiteral("Palel")}, {u'l', QStringLiteral("Pilpel")}, {u'D', QStringLiteral("Peal")}, {u'M', QStringLiteral("Pael")},
    {u'i', QStringLiteral("Haphel")}, {u'c', QStringLiteral("Ithpeal")}, {u'j', QStringLiteral("Hithpalpel")}};
// The letter c here is the infinitive; hebrewVerbParse reads it as a cohortative when person,
// gender or number letters follow.
const Entry kVerbForm[] = {{u'p', QStringLiteral("Perfect")}, {u'q', QStringLiteral("Sequential perfect")},
    {u'i', QStringLiteral("Imperfect")}, {u'w', QStringLiteral("Sequential imperfect")}, {u'u', QStringLiteral("Conjunctive imperfect")},
    {u'h', QStringLiteral("Cohortative")}, {u'j', QStringLiteral("Jussive")}, {u'v', QStringLiteral("Imperative")},
    {u'a', QStringLiteral("Infinitive absolute")}, {u'c', QStringLiteral("Infinitive construct")}, {u'r', QStringLiteral("Participle")},
    {u's', QStringLiteral("Passive participle")}};
const Entry kHebrewGender[] = {{u'm', QStringLiteral("Masculine")}, {u'f', QStringLiteral("Feminine")},
    {u'b', QStringLiteral("Both genders")}, {u'c', QStringLiteral("Common")}};
const Entry kHebrewNumber[] = {{u's', QStringLiteral("Singular")}, {u'p', QStringLiteral("Plural")}, {u'd', QStringLiteral("Dual")}};
const Entry kState[] = {{u'a', QStringLiteral("Absolute")}, {u'c', QStringLiteral("Construct")}, {u'd', QStringLiteral("Determined")}};
// The kind of a noun by its type letter alone.
const Entry kNounKind[] = {{u'g', QStringLiteral("gentilic")}, {u't', QStringLiteral("name or title")}};
// The kind of a proper name by the letter after "Np"; `kProperName` without one.
const Entry kProperKind[] = {{u'm', QStringLiteral("name of a man")}, {u'f', QStringLiteral("name of a woman")},
    {u'l', QStringLiteral("place name")}, {u't', QStringLiteral("divine name or title")}};
const QString kProperName = QStringLiteral("proper name");
const Entry kPronounKind[] = {{u'p', QStringLiteral("personal")}, {u'i', QStringLiteral("interrogative")},
    {u'f', QStringLiteral("indefinite")}, {u'd', QStringLiteral("demonstrative")}, {u'r', QStringLiteral("relative")}};
const Entry kParticleKind[] = {{u'a', QStringLiteral("affirmation")}, {u'c', QStringLiteral("conjunction")},
    {u'd', QStringLiteral("definite article")}, {u'e', QStringLiteral("exhortation")}, {u'i', QStringLiteral("interrogative")},
    {u'j', QStringLiteral("interjection")}, {u'm', QStringLiteral("demonstrative")}, {u'n', QStringLiteral("negative")},
    {u'o', QStringLiteral("object marker")}, {u'r', QStringLiteral("relative")}};

// The part of speech by a Hebrew code's first letter.
const LetterEntry<MorphPos> kHebrewPos[] = {{u'N', MorphPos::noun}, {u'V', MorphPos::verb}, {u'A', MorphPos::adjective},
    {u'P', MorphPos::pronoun}, {u'R', MorphPos::preposition}, {u'C', MorphPos::conjunction}, {u'c', MorphPos::conjunction},
    {u'D', MorphPos::adverb}, {u'T', MorphPos::particle}, {u'S', MorphPos::particle}};
// The part of speech of a Greek nominal code by its first letter; every pronoun kind's
// letter counts as a pronoun.
const LetterEntry<MorphPos> kGreekNominalPos[] = {{u'N', MorphPos::noun}, {u'V', MorphPos::verb}, {u'A', MorphPos::adjective},
    {u'T', MorphPos::article}, {u'P', MorphPos::pronoun}, {u'D', MorphPos::pronoun}, {u'R', MorphPos::pronoun}, {u'I', MorphPos::pronoun},
    {u'X', MorphPos::pronoun}, {u'K', MorphPos::pronoun}, {u'F', MorphPos::pronoun}, {u'S', MorphPos::pronoun}, {u'C', MorphPos::pronoun},
    {u'Q', MorphPos::pronoun}};

// The letter arrays start out as null QChars, so a null letter means that position was left out of
// the code and the feature stays empty.
template<size_t N>
MorphWord featureAt(const Entry (&table)[N], QChar letter)
{
    return letter.isNull() ? std::nullopt : lookUp(table, letter);
}

// Tries the patterns from the most specific to plain words and answers the first that fits. It
// cannot fail: a code that fits none comes back with only its code set, which summary() then shows
// as it is. Each pattern checks the length before it indexes, since reading past the end of a view
// is undefined.
ParsedMorphology decodeGreek(QStringView s, const QString &code)
{
    ParsedMorphology m;
    m.code = code;
    // Verb: "V-", an optional "2", tense, voice, mood, then "-" with person and number or
    // with case, number and gender.
    if (s.size() >= 5 && s[0] == u'V' && s[1] == u'-') {
        // Index of the tense letter. In "V-2AAI-3S" the 2 moves it to 3, giving Aorist, Active,
        // Indicative, and the tail is then read from the "-" at 6.
        qsizetype at = 2;
        if (s[at] == u'2') {
            ++at;
        }
        // The length is checked again because the 2 may have used up a place: "V-2AA" has five
        // characters but lacks a mood letter.
        if (at + 3 <= s.size() && GrammarLetters::isOneOf(s[at], "PIFARL") && GrammarLetters::isOneOf(s[at + 1], "AMPEDNO")
            && GrammarLetters::isOneOf(s[at + 2], "ISOMNP")) {
            m.pos = MorphPos::verb;
            m.tense = lookUp(kGreekTense, s[at]);
            m.voice = lookUp(kGreekVoice, s[at + 1]);
            m.mood = lookUp(kGreekMood, s[at + 2]);
            at += 3;
            // The tail is optional: "V-AAN" ends here with tense, voice and mood. A digit after
            // the "-" leads to person and number, a case letter to the participle's form, as in
            // "V-PAP-NSM". A tail that fits neither is ignored and the three features stand.
            if (at + 3 <= s.size() && s[at] == u'-' && GrammarLetters::isOneOf(s[at + 1], "123")
                && GrammarLetters::isOneOf(s[at + 2], "SP")) {
                m.person = lookUp(kPerson, s[at + 1]);
                m.number = lookUp(kGreekNumber, s[at + 2]);
            } else if (at + 4 <= s.size() && s[at] == u'-' && GrammarLetters::isOneOf(s[at + 1], "NGDAV")
                && GrammarLetters::isOneOf(s[at + 2], "SP") && GrammarLetters::isOneOf(s[at + 3], "MFN")) {
                m.grammaticalCase = lookUp(kGreekCase, s[at + 1]);
                m.number = lookUp(kGreekNumber, s[at + 2]);
                m.gender = lookUp(kGreekGender, s[at + 3]);
            }
            return m;
        }
    }
    // Nominal: a part-of-speech letter, "-", case, number and gender.
    if (s.size() >= 5 && s[1] == u'-' && GrammarLetters::isOneOf(s[2], "NGDAV") && GrammarLetters::isOneOf(s[3], "SP")
        && GrammarLetters::isOneOf(s[4], "MFN")) {
        // "N-NSM" gives noun, Nominative, Singular, Masculine. Characters after the fifth are not
        // looked at, so "A-NSM-C" reads like "A-NSM". A first letter missing from the table goes
        // on to the patterns below.
        if (const std::optional<MorphPos> pos = lookUp(kGreekNominalPos, s[0])) {
            m.pos = *pos;
            m.grammaticalCase = lookUp(kGreekCase, s[2]);
            m.number = lookUp(kGreekNumber, s[3]);
            m.gender = lookUp(kGreekGender, s[4]);
            return m;
        }
    }
    // A personal pronoun of the first or second person: the person is read and not kept.
    if (s.size() >= 5 && GrammarLetters::isOneOf(s[0], "PFS") && s[1] == u'-' && GrammarLetters::isOneOf(s[2], "123")
        && GrammarLetters::isOneOf(s[3], "NGDAV") && GrammarLetters::isOneOf(s[4], "SP")) {
        // "P-1GS" gives Genitive and Singular. It did not fit the nominal pattern because a digit
        // stands where that one wants the case.
        m.pos = MorphPos::pronoun;
        m.grammaticalCase = lookUp(kGreekCase, s[3]);
        m.number = lookUp(kGreekNumber, s[4]);
        return m;
    }
    static const std::pair<QLatin1String, MorphPos> words[]
        = {{QLatin1String("CONJ"), MorphPos::conjunction}, {QLatin1String("PREP"), MorphPos::preposition},
            {QLatin1String("ADV"), MorphPos::adverb}, {QLatin1String("PRT"), MorphPos::particle},
            {QLatin1String("COND"), MorphPos::particle}, {QLatin1String("INJ"), MorphPos::particle}};
    for (const auto &[word, pos] : words) {
        // The word must be the whole code or be followed by "-": "PRT-N" is a particle, "PRTX" is
        // not. The size comparison comes first so that the index after the word exists.
        if (s == word || (s.size() > word.size() && s.startsWith(word) && s[word.size()] == u'-')) {
            m.pos = pos;
            return m;
        }
    }
    return m;
}

// The segment of a Hebrew code that carries the word: the last that begins with N, V, A or
// P, else the last that is not a suffix (S), else the first.
std::optional<QStringView> hebrewContentSegment(QStringView s)
{
    // The first character marks the language and is dropped before splitting. The answer is a view
    // into the caller's text and must not outlive it.
    if (s.size() < 2 || (s[0] != u'H' && s[0] != u'A')) {
        return std::nullopt;
    }
    std::optional<QStringView> first;
    std::optional<QStringView> lastContent;
    std::optional<QStringView> lastNotSuffix;
    // Skipping empty parts is what makes piece[0] valid here and seg[0] valid in decodeHebrew.
    // "HR/Ncfsc/Sp3ms" splits into R, Ncfsc and Sp3ms, and Ncfsc is chosen.
    for (const QStringView piece : s.mid(1).tokenize(u'/', Qt::SkipEmptyParts)) {
        if (!first) {
            first = piece;
        }
        if (GrammarLetters::isOneOf(piece[0], "NVAP")) {
            lastContent = piece;
        }
        if (piece[0] != u'S') {
            lastNotSuffix = piece;
        }
    }
    if (lastContent) {
        return lastContent;
    }
    // Reached when no piece begins with N, V, A or P: "HC/Td" answers Td. With nothing but
    // separators after the language letter, `first` is empty too and the result is none.
    return lastNotSuffix ? lastNotSuffix : first;
}

// Reads what follows the V, stem and form letters. None means the remaining letters do not fit the
// form; decodeHebrew then goes on and ends with a bare verb without features.
std::optional<ParsedMorphology> hebrewVerbParse(QChar stem, QChar form, QStringView rest, const QString &code)
{
    ParsedMorphology m;
    m.code = code;
    m.pos = MorphPos::verb;
    // The caller lets through any ASCII letter as a stem, so an unknown one leaves the stem empty
    // while the other features are still read.
    m.stem = lookUp(kStem, stem);
    // An infinitive has no person, gender or number. A single state letter is accepted but not
    // kept, so "HVqc" and "HVqcc" give the same words.
    if ((form == u'a' || form == u'c') && (rest.isEmpty() || (rest.size() == 1 && GrammarLetters::isOneOf(rest[0], "acd")))) {
        m.tense = lookUp(kVerbForm, form);
        return m;
    }
    QChar letters[3];
    if (form == u'r' || form == u's') {
        // Participles take gender, number and state but no person: "HVqrmsa" gives Qal,
        // Participle, Masculine, Singular, Absolute. The order of the sets matters, because c
        // means Common as a gender and Construct as a state.
        static const char *const sets[] = {"mfbc", "spd", "acd"};
        if (!GrammarLetters::readOptional(rest, sets, 3, letters)) {
            return std::nullopt;
        }
        m.tense = lookUp(kVerbForm, form);
        m.gender = featureAt(kHebrewGender, letters[0]);
        m.number = featureAt(kHebrewNumber, letters[1]);
        m.state = featureAt(kState, letters[2]);
        return m;
    }
    // Finite forms take person, gender and number: "HVqw3ms" gives Qal, Sequential imperfect, 3rd
    // person, Masculine, Singular.
    static const char *const sets[] = {"123", "mfbc", "spd"};
    if (!GrammarLetters::readOptional(rest, sets, 3, letters)) {
        return std::nullopt;
    }
    static const QString cohortative = QStringLiteral("Cohortative");
    // Form c arrives here only when the infinitive test above did not take it, as in "HVqc1cs", so
    // the table's word for c would be wrong.
    m.tense = form == u'c' ? MorphWord(cohortative) : lookUp(kVerbForm, form);
    m.person = featureAt(kPerson, letters[0]);
    m.gender = featureAt(kHebrewGender, letters[1]);
    m.number = featureAt(kHebrewNumber, letters[2]);
    return m;
}

// None tells decode() to try Greek. That is how "A-NSM" gets there although it starts with A: its
// segment "-NSM" fits no pattern and "-" is no part of speech.
std::optional<ParsedMorphology> decodeHebrew(QStringView s, const QString &code)
{
    const std::optional<QStringView> found = hebrewContentSegment(s);
    if (!found) {
        return std::nullopt;
    }
    const QStringView seg = *found;
    // Verb: V, a stem letter, a form letter and the rest.
    if (seg.size() >= 3 && seg[0] == u'V' && isAsciiLetter(seg[1]) && GrammarLetters::isOneOf(seg[2], "pqiwhjvacrsu")) {
        if (std::optional<ParsedMorphology> verb = hebrewVerbParse(seg[1], seg[2], seg.mid(3), code)) {
            return verb;
        }
    }
    ParsedMorphology m;
    m.code = code;
    // A proper name: "Np" and at most one letter of its kind.
    if (seg.size() >= 2 && seg[0] == u'N' && seg[1] == u'p'
        && (seg.size() == 2 || (seg.size() == 3 && GrammarLetters::isOneOf(seg[2], "mflt")))) {
        m.pos = MorphPos::noun;
        // A bare "Np" has no kind letter to look up. Longer codes such as "Npms" miss this test
        // and the noun pattern, whose type letters exclude p, and end as a noun without features.
        m.kind = seg.size() == 2 ? MorphWord(kProperName) : lookUp(kProperKind, seg[2]);
        return m;
    }
    QChar letters[3];
    // A noun or adjective: its type letter, then gender, number and state.
    static const char *const nounSets[] = {"mfbc", "spd", "acd"};
    if (seg.size() >= 2 && (seg[0] == u'N' || seg[0] == u'A') && GrammarLetters::isOneOf(seg[1], "cgaot")
        && GrammarLetters::readOptional(seg.mid(2), nounSets, 3, letters)) {
        // "HNcmpa" gives noun, Masculine, Plural, Absolute. It has no kind, since the table names
        // just g and t; an adjective's type letter is checked but adds no word.
        m.pos = seg[0] == u'A' ? MorphPos::adjective : MorphPos::noun;
        if (m.pos == MorphPos::noun) {
            m.kind = lookUp(kNounKind, seg[1]);
        }
        m.gender = featureAt(kHebrewGender, letters[0]);
        m.number = featureAt(kHebrewNumber, letters[1]);
        m.state = featureAt(kState, letters[2]);
        return m;
    }
    // A pronoun: its kind, person, gender and number.
    static const char *const pronounSets[] = {"pifdr", "123", "mfbc", "spd"};
    QChar pronoun[4];
    if (!seg.isEmpty() && seg[0] == u'P' && GrammarLetters::readOptional(seg.mid(1), pronounSets, 4, pronoun)) {
        m.pos = MorphPos::pronoun;
        // Letters left out stay null and their features empty, so "HPp3ms" fills all four while a
        // shorter code fills fewer.
        m.kind = featureAt(kPronounKind, pronoun[0]);
        m.person = featureAt(kPerson, pronoun[1]);
        m.gender = featureAt(kHebrewGender, pronoun[2]);
        m.number = featureAt(kHebrewNumber, pronoun[3]);
        return m;
    }
    // Last resort: the first letter alone gives the part of speech, and the details of the segment
    // are dropped. An unknown letter gives none.
    const std::optional<MorphPos> pos = lookUp(kHebrewPos, seg[0]);
    if (!pos) {
        return std::nullopt;
    }
    m.pos = *pos;
    // The kind needs exactly one letter after T: "HTd" is a particle with the kind "definite
    // article".
    if (seg.size() == 2 && seg[0] == u'T') {
        m.kind = lookUp(kParticleKind, seg[1]);
    }
    return m;
}

void appendPresent(QString &out, const MorphWord &word)
{
    if (word) {
        if (!out.isEmpty()) {
            out.append(QLatin1Char(' '));
        }
        out.append(*word);
    }
}

} // namespace

// Joins the features into one lower-case line: "V-PAI-3S" gives "present active indicative, 3rd
// person singular", "N-NSM" gives "nominative singular masculine". Absent features are skipped, so
// one order serves both languages.
QString ParsedMorphology::summary() const
{
    QString line;
    if (pos == MorphPos::verb) {
        // Pointers, because a list of the optionals themselves would copy them.
        for (const MorphWord *word : {&stem, &tense, &voice, &mood}) {
            appendPresent(line, *word);
        }
        // The code is shown without lower-casing, because its letters change meaning with case.
        // Gender, case and state of a verb are not part of the line.
        line = line.isEmpty() ? code : line.toLower();
        QString who;
        appendPresent(who, person);
        appendPresent(who, number);
        if (!who.isEmpty()) {
            line += QStringLiteral(", ") + who.toLower();
        }
        return line;
    }
    // A pronoun's person is not listed: "HPp3ms" gives "personal singular masculine".
    for (const MorphWord *word : {&kind, &grammaticalCase, &number, &gender, &state}) {
        appendPresent(line, *word);
    }
    return line.isEmpty() ? code : line.toLower();
}

// The code stays as it was, so after this call its gender letter may differ from the gender word.
ParsedMorphology ParsedMorphology::withGender(const QString &genderWord) const
{
    ParsedMorphology copy = *this;
    copy.gender = genderWord;
    return copy;
}

ParsedMorphology MorphologyDecoder::decode(const QString &code)
{
    QStringView s = QStringView(code).trimmed();
    if (s.isEmpty()) {
        return ParsedMorphology{};
    }
    // A joined code ("V-PAI-3S + ...") reads as its first part; the code keeps it all.
    if (const qsizetype plus = s.indexOf(u" + ", 1); plus > 0) {
        // Only the view is shortened; both decoders receive the whole `code` to store. Searching
        // from index 1 ensures that something remains before the separator.
        s = s.left(plus);
    }
    // Greek codes that start with A enter here too. "ADV" is even settled here: its segment "DV"
    // begins with D, which is also an adverb.
    if (s[0] == u'H' || s[0] == u'A') {
        if (std::optional<ParsedMorphology> hebrew = decodeHebrew(s, code)) {
            return std::move(*hebrew);
        }
    }
    return decodeGreek(s, code);
}

bool MorphologyDecoder::isHebrewCommonNoun(const QString &code)
{
    const std::optional<QStringView> segment = hebrewContentSegment(QStringView(code).trimmed());
    // The content segment is tested, so a prefix does not matter: "HC/Ncfpa" is a common noun.
    // Proper names (Np) and gentilics (Ng) are not, and a text without a segment answers false.
    return segment && segment->startsWith(u"Nc");
}

// The words must match those in kHebrewGender exactly, because apply() compares them with the
// decoded gender.
QString LexicalGenderLookup::label(LexicalGender gender)
{
    return gender == LexicalGender::masculine ? QStringLiteral("Masculine") : QStringLiteral("Feminine");
}

// Singulars, duals, adjectives and Greek nouns are turned away here. An empty number compares
// unequal to "Plural" and is turned away as well.
bool LexicalGenderLookup::endingTagged(const ParsedMorphology &morphology)
{
    return morphology.pos == MorphPos::noun && morphology.number == QLatin1String("Plural")
        && MorphologyDecoder::isHebrewCommonNoun(morphology.code);
}

// Replaces the gender of a plural Hebrew common noun by the lexical one: "HNcmpa" with feminine
// given changes from "plural masculine absolute" to "plural feminine absolute". In the other cases
// the input is returned unchanged.
ParsedMorphology LexicalGenderLookup::apply(const ParsedMorphology &morphology, std::optional<LexicalGender> gender)
{
    if (!gender || !endingTagged(morphology)) {
        return morphology;
    }
    // "Both genders", "Common" and a missing gender are left alone; just a plain masculine or
    // feminine is replaced.
    const bool readable = morphology.gender == QLatin1String("Masculine") || morphology.gender == QLatin1String("Feminine");
    const QString wanted = label(*gender);
    if (!readable || morphology.gender == wanted) {
        return morphology;
    }
    return morphology.withGender(wanted);
}
