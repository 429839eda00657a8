/*
 * Turns a morphology code into named features and words them for a parse line.
 * MorphologyDecoder::decode picks the Greek or the Hebrew decoder, and both read features by fixed
 * character position through small lookup tables, so a position that holds no known letter leaves
 * its feature unset. ParsedMorphology::summary then orders whatever was set and falls back to the
 * raw code. WordParse keeps the tagged morphology unchanged and lays the lexical gender over it
 * each time shown() is called, which is how line() words the corrected gender while genderNote()
 * can still tell that it was corrected.
 */
#include "features/bible/domain/word_parse.h"

#include <QHash>

namespace {

// Gives nullopt for a character the table lacks. The "-" of an unfilled position is in none of the
// tables, so it needs no check of its own.
std::optional<QString> lookup(const QHash<QChar, QString> &table, QChar key)
{
    const auto it = table.constFind(key);
    return it == table.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

// A code that ends early reads as if the remaining features were unfilled. Only the upper bound is
// checked, so `index` must not be negative.
std::optional<QString> at(const QString &code, qsizetype index, const QHash<QChar, QString> &table)
{
    return index < code.size() ? lookup(table, code.at(index)) : std::nullopt;
}

const QHash<QChar, QString> &greekPersons()
{
    static const QHash<QChar, QString> table{{'1', "First person"}, {'2', "Second person"}, {'3', "Third person"}};
    return table;
}

// Shared by both decoders: the upper-case keys serve Greek codes, the lower-case ones Hebrew
// codes, and only the latter have a dual.
const QHash<QChar, QString> &numbers()
{
    static const QHash<QChar, QString> table{{'S', "Singular"}, {'P', "Plural"}, {'s', "Singular"}, {'p', "Plural"}, {'d', "Dual"}};
    return table;
}

// MorphGNT: "V-3AAI-S--", "N-----NSF-", "RA----ASM-".
ParsedMorphology decodeGreek(const QString &code)
{
    ParsedMorphology m;
    m.code = code;
    // Two characters are needed to tell the kinds apart: "RA" is the article, while "RD", "RI",
    // "RP" and "RR" are pronouns.
    static const QHash<QString, MorphPos> kinds{{"N-", MorphPos::noun}, {"V-", MorphPos::verb}, {"A-", MorphPos::adjective},
        {"RA", MorphPos::article}, {"RD", MorphPos::pronoun}, {"RI", MorphPos::pronoun}, {"RP", MorphPos::pronoun},
        {"RR", MorphPos::pronoun}, {"P-", MorphPos::preposition}, {"C-", MorphPos::conjunction}, {"D-", MorphPos::adverb},
        {"X-", MorphPos::particle}, {"I-", MorphPos::particle}};
    m.pos = kinds.value(code.left(2), MorphPos::other);
    // For an unknown kind the positions are not read at all, so only the code is set and summary()
    // returns it as it stands.
    if (m.pos == MorphPos::other) {
        return m;
    }
    // Positions count from after the two kind characters: "V-3AAI-S--" leaves "3AAI-S--", with the
    // person at 0, tense, voice and mood at 1 to 3, case at 4, number at 5, gender at 6 and degree
    // at 7.
    const QString parse = code.mid(2);
    static const QHash<QChar, QString> tenses{
        {'P', "Present"}, {'I', "Imperfect"}, {'F', "Future"}, {'A', "Aorist"}, {'X', "Perfect"}, {'Y', "Pluperfect"}};
    static const QHash<QChar, QString> voices{{'A', "Active"}, {'M', "Middle"}, {'P', "Passive"}};
    static const QHash<QChar, QString> moods{
        {'I', "Indicative"}, {'D', "Imperative"}, {'S', "Subjunctive"}, {'O', "Optative"}, {'N', "Infinitive"}, {'P', "Participle"}};
    static const QHash<QChar, QString> cases{
        {'N', "Nominative"}, {'G', "Genitive"}, {'D', "Dative"}, {'A', "Accusative"}, {'V', "Vocative"}};
    static const QHash<QChar, QString> genders{{'M', "Masculine"}, {'F', "Feminine"}, {'N', "Neuter"}};
    static const QHash<QChar, QString> degrees{{'C', "Comparative"}, {'S', "Superlative"}};
    m.person = at(parse, 0, greekPersons());
    // The position chooses the table, since the same letter differs by place: in "V--PPPNSM-" the
    // three P's read Present, Passive and Participle. The order of the pairs is the order in which
    // summary() words them.
    for (const auto &[index, table] : {std::pair{1, &tenses}, std::pair{2, &voices}, std::pair{3, &moods}}) {
        if (const std::optional<QString> feature = at(parse, index, *table)) {
            m.verbal.append(*feature);
        }
    }
    m.grammaticalCase = at(parse, 4, cases);
    m.number = at(parse, 5, numbers());
    m.gender = at(parse, 6, genders);
    m.degree = at(parse, 7, degrees);
    return m;
}

// The word's own morpheme of an OSHB code: its last that is not a suffix.
QString hebrewMainMorpheme(const QString &body)
{
    // Skipping empty parts means a returned morpheme has at least one character; the empty string
    // is returned only when no morpheme but suffixes is left. "C/Ncmpa" gives "Ncmpa", and
    // "Ncmpc/Sp3ms" gives "Ncmpc" too, because the search runs from the end past the suffix.
    const QStringList parts = body.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = parts.size() - 1; i >= 0; --i) {
        if (!parts.at(i).startsWith(QLatin1Char('S'))) {
            return parts.at(i);
        }
    }
    return QString();
}

// Expects a code whose first character is the language letter, which is dropped before the
// morphemes are split. The first letter of the main morpheme then selects the layout of the
// positions after it, which differs between parts of speech.
ParsedMorphology decodeHebrew(const QString &code)
{
    ParsedMorphology m;
    m.code = code;
    m.hebrew = true;
    const QString part = hebrewMainMorpheme(code.mid(1));
    if (part.isEmpty()) {
        return m;
    }
    static const QHash<QChar, QString> genders{{'m', "Masculine"}, {'f', "Feminine"}, {'b', "Both genders"}, {'c', "Common gender"}};
    static const QHash<QChar, QString> states{{'a', "Absolute"}, {'c', "Construct"}, {'d', "Determined"}};
    static const QHash<QChar, QString> persons{{'1', "First person"}, {'2', "Second person"}, {'3', "Third person"}};
    switch (part.at(0).unicode()) {
    case 'N':
        m.pos = MorphPos::noun;
        // The size is tested first because a code may be the bare letter "N". The flag later
        // decides, through endingTagged(), whether a lexicon's gender may replace the tagged one.
        m.commonNoun = part.size() > 1 && part.at(1) == QLatin1Char('c');
        if (part.size() > 1 && part.at(1) == QLatin1Char('p')) {
            // A proper name carries no gender, number or state worth a line.
            return m;
        }
        // "Ncmpa" reads m, p and a at positions 2 to 4: masculine plural absolute.
        m.gender = at(part, 2, genders);
        m.number = at(part, 3, numbers());
        m.state = at(part, 4, states);
        return m;
    case 'A':
        m.pos = MorphPos::adjective;
        m.gender = at(part, 2, genders);
        m.number = at(part, 3, numbers());
        m.state = at(part, 4, states);
        return m;
    case 'V': {
        m.pos = MorphPos::verb;
        static const QHash<QChar, QString> stems{{'q', "Qal"}, {'N', "Niphal"}, {'p', "Piel"}, {'P', "Pual"}, {'h', "Hiphil"},
            {'H', "Hophal"}, {'t', "Hithpael"}, {'o', "Polel"}, {'O', "Polal"}, {'r', "Hithpolel"}, {'m', "Poel"}, {'M', "Poal"},
            {'k', "Palel"}, {'K', "Pulal"}, {'Q', "Qal passive"}, {'l', "Pilpel"}, {'L', "Polpal"}, {'f', "Hithpalpel"}, {'D', "Nithpael"},
            {'j', "Pealal"}, {'i', "Pilel"}, {'u', "Hothpaal"}, {'c', "Tiphil"}, {'v', "Hishtaphel"}, {'w', "Nithpalel"}, {'y', "Nithpoel"},
            {'z', "Hithpoel"}};
        static const QHash<QChar, QString> conjugations{{'p', "Perfect"}, {'q', "Sequential perfect"}, {'i', "Imperfect"},
            {'w', "Sequential imperfect"}, {'h', "Cohortative"}, {'j', "Jussive"}, {'v', "Imperative"}, {'r', "Participle active"},
            {'s', "Participle passive"}, {'a', "Infinitive absolute"}, {'c', "Infinitive construct"}};
        // Stem and conjugation use separate tables because their letters overlap: "p" is Piel as a
        // stem and Perfect as a conjugation.
        for (const auto &[index, table] : {std::pair{1, &stems}, std::pair{2, &conjugations}}) {
            if (const std::optional<QString> feature = at(part, index, *table)) {
                m.verbal.append(*feature);
            }
        }
        // The conjugation decides what the later positions mean. A code too short to have one
        // gives a null character, which falls to the finite branch below, where each lookup finds
        // nothing.
        const QChar conjugation = part.size() > 2 ? part.at(2) : QChar();
        // Participles have no person, so gender, number and state start at position 3: "Vqrmsa"
        // gives Qal, Participle active, then masculine singular absolute.
        if (conjugation == QLatin1Char('r') || conjugation == QLatin1Char('s')) {
            m.gender = at(part, 3, genders);
            m.number = at(part, 4, numbers());
            m.state = at(part, 5, states);
        } else if (conjugation != QLatin1Char('a') && conjugation != QLatin1Char('c')) {
            m.person = at(part, 3, persons);
            m.gender = at(part, 4, genders);
            m.number = at(part, 5, numbers());
        }
        return m;
    }
    case 'P':
        m.pos = MorphPos::pronoun;
        // Position 1 is skipped here as it is for adjectives, so "Pp3ms" reads its person from
        // position 2.
        m.person = at(part, 2, persons);
        m.gender = at(part, 3, genders);
        m.number = at(part, 4, numbers());
        return m;
    case 'R':
        m.pos = MorphPos::preposition;
        return m;
    case 'C':
        m.pos = MorphPos::conjunction;
        return m;
    case 'D':
        m.pos = MorphPos::adverb;
        return m;
    case 'T':
        m.pos = part.size() > 1 && part.at(1) == QLatin1Char('d') ? MorphPos::article : MorphPos::particle;
        return m;
    default:
        return m;
    }
}

} // namespace

// Builds up to two groups, the verbal features and the rest, and leaves out an empty one:
// "V--AAN----" gives "aorist active infinitive" with no comma. The code is returned in its own
// case, not lower-cased, because line() compares the result with it.
QString ParsedMorphology::summary() const
{
    QStringList groups;
    if (!verbal.isEmpty()) {
        groups.append(verbal.join(QLatin1Char(' ')));
    }
    QStringList rest;
    // Greek names case, number, gender; Hebrew gender, number, state.
    const std::optional<QString> order[] = {person, grammaticalCase, hebrew ? gender : number, hebrew ? number : gender, state, degree};
    for (const std::optional<QString> &feature : order) {
        if (feature) {
            rest.append(*feature);
        }
    }
    if (!rest.isEmpty()) {
        groups.append(rest.join(QLatin1Char(' ')));
    }
    return groups.isEmpty() ? code : groups.join(QStringLiteral(", ")).toLower();
}

// The code stays as tagged, so after a change of gender it may disagree with the `gender` field.
ParsedMorphology ParsedMorphology::withGender(std::optional<QString> newGender) const
{
    ParsedMorphology copy = *this;
    copy.gender = std::move(newGender);
    return copy;
}

ParsedMorphology MorphologyDecoder::decode(const QString &code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) {
        return ParsedMorphology{};
    }
    // Greek adjective codes also start with "A", as in "A-", so the first letter alone does not
    // decide. The second character must be a letter and the code must hold no "-", which sends
    // "HC/Ncmpa" to the Hebrew decoder and "A-----NSM-" to the Greek one.
    if ((trimmed.startsWith(QLatin1Char('H')) || trimmed.startsWith(QLatin1Char('A'))) && trimmed.size() > 1 && trimmed.at(1).isLetter()
        && !trimmed.contains(QLatin1Char('-'))) {
        return decodeHebrew(trimmed);
    }
    return decodeGreek(trimmed);
}

// The spelling must equal that of the decoder's gender tables, because apply() and genderNote()
// compare these strings directly.
QString LexicalGenderLookup::label(LexicalGender gender)
{
    return gender == LexicalGender::masculine ? QStringLiteral("Masculine") : QStringLiteral("Feminine");
}

bool LexicalGenderLookup::endingTagged(const ParsedMorphology &morphology)
{
    return morphology.hebrew && morphology.pos == MorphPos::noun && morphology.commonNoun && morphology.number == QLatin1String("Plural");
}

ParsedMorphology LexicalGenderLookup::apply(const ParsedMorphology &morphology, std::optional<LexicalGender> gender)
{
    if (!gender || !endingTagged(morphology) || !morphology.gender) {
        return morphology;
    }
    const QString wanted = label(*gender);
    // "Both genders" and "Common gender" are left as tagged; only a plain masculine or feminine
    // can be replaced by the other.
    const bool known = *morphology.gender == QLatin1String("Masculine") || *morphology.gender == QLatin1String("Feminine");
    return known && *morphology.gender != wanted ? morphology.withGender(wanted) : morphology;
}

ParsedMorphology WordParse::shown() const
{
    return LexicalGenderLookup::apply(morphology, lexicalGender);
}

QString WordParse::posLabel(MorphPos pos)
{
    switch (pos) {
    case MorphPos::noun:
        return QStringLiteral("Noun");
    case MorphPos::verb:
        return QStringLiteral("Verb");
    case MorphPos::adjective:
        return QStringLiteral("Adjective");
    case MorphPos::article:
        return QStringLiteral("Article");
    case MorphPos::pronoun:
        return QStringLiteral("Pronoun");
    case MorphPos::preposition:
        return QStringLiteral("Preposition");
    case MorphPos::conjunction:
        return QStringLiteral("Conjunction");
    case MorphPos::particle:
        return QStringLiteral("Particle");
    case MorphPos::adverb:
        return QStringLiteral("Adverb");
    case MorphPos::other:
        break;
    }
    return QStringLiteral("Word");
}

QString WordParse::line() const
{
    const ParsedMorphology s = shown();
    const QString summary = s.summary();
    const QString label = posLabel(s.pos);
    // The summary equals the code when nothing was decoded, and then only the label is shown.
    // "HNcmpa" gives "Noun · masculine plural absolute", while a proper name, which has no
    // features, gives "Noun".
    return !summary.isEmpty() && summary != s.code ? label + QStringLiteral(" · ") + summary : label;
}

std::optional<QString> WordParse::genderNote() const
{
    const ParsedMorphology s = shown();
    // The two differ only when apply() replaced the gender, so Greek words, singulars and words
    // without a lexical gender get no note. The text goes by the replaced gender, not the tagged
    // one.
    if (s.gender == morphology.gender) {
        return std::nullopt;
    }
    return s.gender == QLatin1String("Masculine") ? QStringLiteral("A masculine noun; its plural takes the feminine-looking ‑ôt ending.")
                                                  : QStringLiteral("A feminine noun; its plural takes the masculine-looking ‑îm ending.");
}

// Returns a changed copy and leaves `morphology` alone; passing nullopt brings the tagged gender
// back into shown().
WordParse WordParse::withLexicalGender(std::optional<LexicalGender> gender) const
{
    WordParse copy = *this;
    copy.lexicalGender = gender;
    return copy;
}
