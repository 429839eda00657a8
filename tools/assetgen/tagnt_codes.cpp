/*
 * Turns a word's MorphGNT part of speech and parsing, with its lemma and Strong number, into one
 * short code such as "V-PAI-3S". code() chooses the branch by part of speech, and the helpers read
 * the parsing by position: person, tense, voice, mood, case, number, gender and degree at 0 to 7,
 * with a dash where one does not apply. The lemma or Strong number decides where the parsing alone
 * cannot. Punctuation is handled separately, from the printed word.
 */
#include "tagnt_codes.h"

#include "sblgnt_converter.h"

#include <QSet>

namespace TagntCodes {

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const QSet<QString> &titles()
{
    // Built on the first call and kept, so later words cost one lookup.
    static const QSet<QString> set = [] {
        QSet<QString> lemmas;
        for (const QString &lemma : titleLemmas()) {
            lemmas.insert(lemma);
        }
        return lemmas;
    }();
    return set;
}

// οὐ/οὐκ/οὐχ, οὐχί and μή where MorphGNT reads them as adverbs or particles.
bool isNegative(const QString &strong)
{
    return strong == QLatin1String("G3756") || strong == QLatin1String("G3780") || strong == QLatin1String("G3361");
}

bool isConditional(const QString &lemma)
{
    static const QSet<QString> lemmas = {u("εἰ"), u("ἐάν"), u("εἴπερ"), u("ἐάνπερ"), u("κἄν")};
    // The match is exact, so accents, breathings and the Unicode form of the lemma all count.
    return lemmas.contains(lemma);
}

// Person of a personal pronoun's lemma (MorphGNT files ἡμεῖς under ἐγώ, ὑμεῖς under σύ).
QChar pronounPerson(const QString &lemma)
{
    if (lemma == u("ἐγώ") || lemma == u("ἡμεῖς") || lemma == u("κἀγώ")) {
        return QLatin1Char('1');
    }
    if (lemma == u("σύ") || lemma == u("ὑμεῖς")) {
        return QLatin1Char('2');
    }
    // The null character tells code() that the lemma has no fixed person.
    return QChar();
}

QChar at(const QString &parsing, int index)
{
    // A parsing shorter than eight places reads as if filled up with dashes.
    return index < parsing.size() ? parsing.at(index) : QLatin1Char('-');
}

// Case, number and gender as far as the parsing gives them.
QString caseNumberGender(const QString &parsing)
{
    QString out;
    // "----NSM-" gives "NSM", and "----DP--", which has no gender, gives "DP".
    for (int i = 4; i <= 6; ++i) {
        if (at(parsing, i) != QLatin1Char('-')) {
            out.append(at(parsing, i));
        }
    }
    return out;
}

QString nominal(const QString &letter, const QString &parsing)
{
    const QString cng = caseNumberGender(parsing);
    // With nothing to add, the letter stands alone, without a hyphen.
    return cng.isEmpty() ? letter : letter + QLatin1Char('-') + cng;
}

QString verb(const QString &parsing)
{
    QChar tense = at(parsing, 1);
    // The two schemes differ in some letters: the perfect X becomes R, the pluperfect Y becomes L
    // and, below, the imperative D becomes M.
    if (tense == QLatin1Char('X')) {
        tense = QLatin1Char('R');
    } else if (tense == QLatin1Char('Y')) {
        tense = QLatin1Char('L');
    }
    QChar mood = at(parsing, 3);
    if (mood == QLatin1Char('D')) {
        mood = QLatin1Char('M');
    }
    QString code = QStringLiteral("V-") + tense + at(parsing, 2) + mood;
    // A participle is declined like a noun, so case, number and gender follow: "-PAPNSM-" gives
    // "V-PAP-NSM".
    if (mood == QLatin1Char('P')) {
        const QString cng = caseNumberGender(parsing);
        return cng.isEmpty() ? code : code + QLatin1Char('-') + cng;
    }
    // An infinitive has neither person nor number: "-AAN----" gives "V-AAN".
    if (mood == QLatin1Char('N')) {
        return code;
    }
    QString personNumber;
    // Person and number are not neighbours in the parsing, at 0 and 5: "3PAI-S--" gives
    // "V-PAI-3S".
    for (const QChar c : {at(parsing, 0), at(parsing, 5)}) {
        if (c != QLatin1Char('-')) {
            personNumber.append(c);
        }
    }
    return personNumber.isEmpty() ? code : code + QLatin1Char('-') + personNumber;
}

} // namespace

QStringList titleLemmas()
{
    return {u("Χριστός"), u("Φαρισαῖος"), u("Σαδδουκαῖος"), u("Ναζωραῖος"), u("Σαμαρίτης"), u("Σαμαρῖτις"), u("Ἰσραηλίτης"), u("Λευίτης"),
        u("Ἑβραῖος"), u("Χριστιανός"), u("Ἡρῳδιανοί"), u("Ἐπικούρειος"), u("Λιβερτῖνος"), u("Ἕλλην")};
}

QString code(const QString &partOfSpeech, const QString &parsing, const QString &lemma, const QString &strong)
{
    const QString pos = partOfSpeech;
    if (pos == QLatin1String("V-")) {
        return verb(parsing);
    }
    if (pos == QLatin1String("N-")) {
        const QString noun = nominal(QStringLiteral("N"), parsing);
        // Tested before the capital letter, because these lemmas are capitalised too and would
        // otherwise be marked as proper names: Χριστός gives "N-NSM-T", Ἰησοῦς "N-NSM-P".
        if (titles().contains(lemma)) {
            return noun + QStringLiteral("-T");
        }
        return !lemma.isEmpty() && lemma.at(0).isUpper() ? noun + QStringLiteral("-P") : noun;
    }
    if (pos == QLatin1String("A-")) {
        const QChar degree = at(parsing, 7);
        const QString adjective = nominal(QStringLiteral("A"), parsing);
        // Only a comparative or superlative is marked: "----NSMC" gives "A-NSM-C".
        return degree == QLatin1Char('C') || degree == QLatin1Char('S') ? adjective + QLatin1Char('-') + degree : adjective;
    }
    if (pos == QLatin1String("RA")) {
        return nominal(QStringLiteral("T"), parsing);
    }
    if (pos == QLatin1String("RR")) {
        return nominal(QStringLiteral("R"), parsing);
    }
    if (pos == QLatin1String("RD")) {
        return nominal(QStringLiteral("D"), parsing);
    }
    if (pos == QLatin1String("RP")) {
        const QChar person = pronounPerson(lemma);
        if (person.isNull()) {
            return nominal(QStringLiteral("P"), parsing);
        }
        // First and second person leave the gender out: ἐγώ with "----GS--" gives "P-1GS", while
        // αὐτός with "----GSM-" has taken the branch above and gives "P-GSM".
        QString code = QStringLiteral("P-") + person;
        for (const QChar c : {at(parsing, 4), at(parsing, 5)}) {
            if (c != QLatin1Char('-')) {
                code.append(c);
            }
        }
        return code;
    }
    if (pos == QLatin1String("RI")) {
        // The indefinite τις is written without an accent, the interrogative τίς with one.
        return nominal(lemma == u("τις") ? QStringLiteral("X") : QStringLiteral("I"), parsing);
    }
    // Has to come before the plain D- and X- branches, which would answer ADV or PRT. The same
    // word filed as C- is not caught and stays a conjunction.
    if ((pos == QLatin1String("D-") || pos == QLatin1String("X-")) && isNegative(strong)) {
        return QStringLiteral("PRT-N");
    }
    if (pos == QLatin1String("C-")) {
        return isConditional(lemma) ? QStringLiteral("COND") : QStringLiteral("CONJ");
    }
    if (pos == QLatin1String("D-")) {
        return QStringLiteral("ADV");
    }
    if (pos == QLatin1String("P-")) {
        return QStringLiteral("PREP");
    }
    if (pos == QLatin1String("X-")) {
        return QStringLiteral("PRT");
    }
    if (pos == QLatin1String("I-")) {
        return QStringLiteral("INJ");
    }
    // A part of speech not handled above is passed on unchanged.
    return pos;
}

QString trailingPunctuation(const QString &printed)
{
    const QString word = sblgntReadingWord(printed);
    const QString form = sblgntTokenForm(printed);
    // An empty form would be found at index 0 and make the whole word count as trailing, so it is
    // treated as not found.
    const qsizetype start = form.isEmpty() ? -1 : word.indexOf(form);
    QString out;
    if (start < 0) {
        return out;
    }
    // Only what follows the form is looked at, and signs other than these four are skipped: the
    // word "λόγος," with the form "λόγος" gives ",".
    for (qsizetype i = start + form.size(); i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == QChar(u'·') || c == QLatin1Char(';')) {
            out.append(c);
        }
    }
    return out;
}

} // namespace TagntCodes
