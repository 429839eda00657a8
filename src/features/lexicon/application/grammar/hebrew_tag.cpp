/*
 * Turns a tag string and the word's raw text into single-letter codes that rules can compare. The
 * tag is cut into segments, and each one is read by its first letters as a verb, a noun or a
 * personal pronoun; other segments are kept in the list of parts alone. Segments are read from
 * left to right into the same fields, so a later one can replace what an earlier one set. The raw
 * text is cut at the same slashes, which lets a segment be matched by index to its piece of the
 * word.
 */
#include "features/lexicon/application/grammar/hebrew_tag.h"

#include "features/lexicon/application/grammar/grammar_letters.h"

#include <QStringView>

namespace {

// Returns a reference, so the empty string is a static that outlives the call.
const QString &letter(QChar c)
{
    static const QString empty;
    return c.isNull() ? empty : GrammarLetters::of(c);
}

void readVerb(HebrewTag &tag, QStringView segment)
{
    tag.stem = letter(segment[1]);
    const QChar form = segment[2];
    const QStringView rest = segment.mid(3);
    // "a" and "c" are infinitives only when at most a state letter follows. "Vqcc" is an
    // infinitive construct, but in "Vqc1cs" the rest is "1cs", so it falls through and is stored
    // as the cohortative "h", person "1", number "s".
    if ((form == u'a' || form == u'c') && (rest.isEmpty() || (rest.size() == 1 && GrammarLetters::isOneOf(rest[0], "acd")))) {
        tag.verbForm = letter(form);
        return;
    }
    QChar found[3];
    if (form != u'r' && form != u's') {
        // A finite form; "c" here is the cohortative.
        tag.verbForm = letter(form == u'c' ? QChar(u'h') : form);
        static const char *const sets[] = {"123", "mfbc", "spd"};
        GrammarLetters::readOptional(rest, sets, 3, found);
        tag.person = letter(found[0]);
        tag.number = letter(found[2]);
        return;
    }
    tag.verbForm = letter(form);
    // A participle has gender, number and state but no person. The gender has a place in the sets
    // so that the letters after it line up, and it is not stored.
    static const char *const sets[] = {"mfbc", "spd", "acd"};
    GrammarLetters::readOptional(rest, sets, 3, found);
    tag.number = letter(found[1]);
    tag.state = letter(found[2]);
}

} // namespace

HebrewTag HebrewTag::parse(const QString &tag, const QString &rawText)
{
    HebrewTag out;
    if (tag.size() >= 2) {
        out.parts = tag.mid(1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    const qsizetype slash = rawText.indexOf(QLatin1Char('\\'));
    out.pieces = (slash < 0 ? rawText : rawText.left(slash)).split(QLatin1Char('/'));
    for (const QString &segment : std::as_const(out.parts)) {
        // readVerb() indexes the stem and the form directly, so the length is checked first.
        if (segment.startsWith(QLatin1Char('V')) && segment.size() >= 3) {
            readVerb(out, segment);
        } else if (segment.startsWith(QLatin1Char('N')) && segment.size() >= 2) {
            // A noun always sets its number and state, empty when they do not fit: a proper
            // noun clears what an earlier segment set.
            out.nounType = letter(segment[1]);
            QChar found[3];
            static const char *const sets[] = {"mfbc", "spd", "acd"};
            if (GrammarLetters::isOneOf(segment[1], "cgaot")) {
                GrammarLetters::readOptional(QStringView(segment).mid(2), sets, 3, found);
            } else {
                found[0] = found[1] = found[2] = QChar();
            }
            out.number = letter(found[1]);
            out.state = letter(found[2]);
        } else if (segment.startsWith(QLatin1String("Pp"))) {
            QChar found[3];
            static const char *const sets[] = {"123", "mfbc", "spd"};
            GrammarLetters::readOptional(QStringView(segment).mid(2), sets, 3, found);
            out.pronounPerson = letter(found[0]);
        }
    }
    return out;
}

bool HebrewTag::isFinite() const
{
    // The letters are those that readVerb() stores, so the cohortative is "h" here. "a", "c", "r"
    // and "s", the infinitives and participles, are left out.
    return verbForm.size() == 1 && GrammarLetters::isOneOf(verbForm[0], "pqiwjvhu");
}

QString HebrewTag::prepositionLetter() const
{
    for (qsizetype i = 0; i < parts.size() && i < pieces.size(); ++i) {
        if (parts.at(i) != QLatin1String("R") && parts.at(i) != QLatin1String("Rd")) {
            continue;
        }
        for (const QChar c : pieces.at(i)) {
            if (GrammarLetters::isHebrewConsonant(c)) {
                return QString(c);
            }
        }
        // The first preposition decides, even when its piece has no consonant. Vowel points before
        // the consonant are skipped by the loop above.
        return QString();
    }
    return QString();
}
