/*
 * Classifies how an alternative reading differs from a base text and words the result in English.
 * readingKeys folds a text into comparable words, and classifyReading compares two such lists and
 * picks a ReadingKind. UnitEnglish then turns the kinds, English glosses and Strong's numbers of
 * its alternatives into a short label or one sentence each. classifyReading returns at the first
 * test that fits, so the order of its tests is part of the result.
 */
#include "features/insights/domain/variant_readings.h"

#include "services/bible/tagged_text_service.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QString kOpenQuote = QStringLiteral("“");
const QString kCloseQuote = QStringLiteral("”");

const QRegularExpression &leadingPlus()
{
    static const QRegularExpression pattern(QStringLiteral("^\\+\\s*"));
    return pattern;
}

bool allParticles(const QStringList &words)
{
    // True for an empty list as well. classifyReading relies on this when one side has no words
    // left over, and tests for emptiness itself where it would mislead.
    return std::all_of(words.cbegin(), words.cend(), isReadingParticle);
}

// The words of `from` that `cancel` does not account for, each word of `cancel` taking
// away one equal word.
QStringList multisetMinus(QStringList from, const QStringList &cancel)
{
    // One copy goes per word, so repeats still count: "ο ο λογος" minus "ο" leaves "ο λογος".
    for (const QString &word : cancel) {
        const qsizetype at = from.indexOf(word);
        if (at >= 0) {
            from.removeAt(at);
        }
    }
    return from;
}

int levenshtein(const QString &a, const QString &b)
{
    // Two rows are enough, since a cell needs only the row above and its left neighbour. previous
    // holds the distances from the letters of a handled so far to each prefix of b.
    QList<int> previous(b.size() + 1);
    QList<int> current(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j) {
        previous[j] = int(j);
    }
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitute = previous[j - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitute});
        }
        std::swap(previous, current);
    }
    // The last swap left the finished row in previous; for an empty a it is still the starting
    // row, which ends in b's length.
    return previous[b.size()];
}

QStringList sorted(QStringList words)
{
    words.sort();
    return words;
}

// Lower case, nothing but a–z and spaces, trimmed.
QString foldEnglish(const QString &text)
{
    QString folded;
    for (const QChar c : text.toLower()) {
        // A dropped character leaves no space behind, so "well-known" folds to "wellknown" and
        // differs from "well known".
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char(' ')) {
            folded.append(c);
        }
    }
    return folded.trimmed();
}

QString sortedWords(const QString &text)
{
    // Sorting ignores order but keeps repeats, so a word used twice does not match the same word
    // used once.
    return sorted(text.split(QLatin1Char(' '))).join(QLatin1Char(' '));
}

bool sameEnglish(const std::optional<QString> &base, const std::optional<QString> &alternative)
{
    // A missing gloss is no evidence of sameness, not even when both are missing.
    if (!base || !alternative) {
        return false;
    }
    const QString a = foldEnglish(*base);
    const QString b = foldEnglish(*alternative);
    return a == b || sortedWords(a) == sortedWords(b);
}

bool sameStrongs(const QStringList &base, const QStringList &alternative)
{
    if (base.isEmpty() || alternative.isEmpty()) {
        return false;
    }
    // Joining before the split sorts the single numbers, even when one entry holds several with a
    // space between.
    return sortedWords(base.join(QLatin1Char(' '))) == sortedWords(alternative.join(QLatin1Char(' ')));
}

QString quoted(const QString &text)
{
    return kOpenQuote + text + kCloseQuote;
}

QString sentenceFor(const QString &baseLabel, bool withBaseLabel, const VariationUnit &unit, const UnitEnglish &english,
    const AlternativeEnglish &alternative, const AltReading &reading)
{
    const QString sigla = reading.witnesses.join(QStringLiteral(", "));
    const bool one = reading.witnesses.size() == 1;
    switch (alternative.kind) {
    case ReadingKind::omission:
        return sigla + QStringLiteral(" omit") + (one ? QStringLiteral("s") : QString()) + QStringLiteral(" it")
            + (english.baseEnglish ? QStringLiteral(" (") + quoted(*english.baseEnglish) + QLatin1Char(')') : QString()) + QLatin1Char('.');
    case ReadingKind::wordOrder:
        return QStringLiteral("Word order only — no difference in English.");
    case ReadingKind::particle:
        return QStringLiteral("An article or particle — no difference in English.");
    case ReadingKind::addition:
        return sigla + QStringLiteral(" add") + (one ? QStringLiteral("s") : QString()) + QLatin1Char(' ')
            + quoted(QString(reading.text).remove(leadingPlus()))
            + (alternative.english ? QStringLiteral(" — ") + quoted(*alternative.english) : QString()) + QLatin1Char('.');
    // For these two the kind alone does not settle the wording; the glosses and numbers below do.
    case ReadingKind::spelling:
    case ReadingKind::differentWords:
        break;
    }
    const bool same = sameEnglish(english.baseEnglish, alternative.english);
    if (alternative.kind == ReadingKind::spelling) {
        // For a spelling, equal Strong's numbers are enough even if the glosses differ. A
        // different word needs matching glosses to be called the same in English.
        if (same || sameStrongs(english.baseStrongs, alternative.strongs)) {
            return QStringLiteral("Another form of the same word — no difference in English.");
        }
        // A spelling that has a gloss of its own goes on to the wording for different words.
        if (!alternative.english) {
            return QStringLiteral("Spelling or form only.");
        }
    }
    if (same) {
        return QStringLiteral("A different word with the same sense — no difference in English.");
    }
    if (!english.baseEnglish || !alternative.english) {
        return QStringLiteral("A different word here (") + sigla + QStringLiteral(").");
    }
    // The base side names the unit's own witnesses, with the base label in front only on request.
    QStringList baseSigla;
    if (withBaseLabel) {
        baseSigla.append(baseLabel);
    }
    baseSigla.append(unit.witnesses);
    return quoted(*english.baseEnglish) + QStringLiteral(" (") + baseSigla.join(QStringLiteral(", ")) + QStringLiteral(") · ")
        + quoted(*alternative.english) + QStringLiteral(" (") + sigla + QStringLiteral(").");
}

} // namespace

bool isReadingParticle(const QString &foldedWord)
{
    // The lookup is exact and the entries carry no accents or breathings, so "και" is found and
    // "καὶ" is not.
    static const QSet<QString> particles = {QStringLiteral("ο"), QStringLiteral("η"), QStringLiteral("το"), QStringLiteral("του"),
        QStringLiteral("της"), QStringLiteral("τω"), QStringLiteral("τη"), QStringLiteral("τον"), QStringLiteral("την"),
        QStringLiteral("οι"), QStringLiteral("αι"), QStringLiteral("τα"), QStringLiteral("των"), QStringLiteral("τοις"),
        QStringLiteral("ταις"), QStringLiteral("τους"), QStringLiteral("τας"), QStringLiteral("και"), QStringLiteral("δε"),
        QStringLiteral("τε"), QStringLiteral("γαρ"), QStringLiteral("ουν"), QStringLiteral("αν"), QStringLiteral("μεν"),
        QStringLiteral("γε"), QStringLiteral("δη")};
    return particles.contains(foldedWord);
}

QStringList readingKeys(const QString &text)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    QStringList keys;
    for (const QString &piece : QString(text).remove(leadingPlus()).split(whitespace)) {
        const QString folded = TaggedTextService::normalizeAncient(piece);
        // A piece that folds to nothing is left out; kept, it would shift the positions that
        // classifyReading compares and change the word counts.
        if (!folded.isEmpty()) {
            keys.append(folded);
        }
    }
    return keys;
}

ReadingKind classifyReading(const QString &reading, const QString &base)
{
    const QString trimmed = reading.trimmed();
    if (trimmed == QStringLiteral("–") || trimmed == QLatin1String("-") || trimmed == QStringLiteral("—")) {
        return ReadingKind::omission;
    }
    if (trimmed.startsWith(QLatin1Char('+'))) {
        const QStringList added = readingKeys(trimmed);
        // A bare "+" has no words and would pass as all particles, so the emptiness test makes it
        // an addition.
        return !added.isEmpty() && allParticles(added) ? ReadingKind::particle : ReadingKind::addition;
    }
    const QStringList baseWords = readingKeys(base);
    const QStringList readingWords = readingKeys(reading);
    // This has to come before the tests below: an empty base against "και" alone would otherwise
    // pass as a particle, and two empty sides as a spelling.
    if (baseWords.isEmpty() || readingWords.isEmpty()) {
        return ReadingKind::differentWords;
    }
    // Words equal after folding differ only in what folding removes.
    if (baseWords == readingWords) {
        return ReadingKind::spelling;
    }
    if (sorted(baseWords) == sorted(readingWords)) {
        return ReadingKind::wordOrder;
    }
    // Both directions count, for particles gained and particles lost: "ο λογος" against "λογος"
    // leaves "ο" on one side and nothing on the other. Position plays no part, so "θεου και λογος"
    // against "λογος θεου" is a particle too, although the words also moved.
    if (allParticles(multisetMinus(readingWords, baseWords)) && allParticles(multisetMinus(baseWords, readingWords))) {
        return ReadingKind::particle;
    }
    if (baseWords.size() != readingWords.size()) {
        return ReadingKind::differentWords;
    }
    int differing = 0;
    bool firstClose = false;
    for (qsizetype i = 0; i < baseWords.size(); ++i) {
        if (baseWords.at(i) == readingWords.at(i)) {
            continue;
        }
        // Only the first differing pair is measured, as a second one rules out a spelling anyway.
        // The base word's length sets the limit: "ειπεν" has 5 letters and allows 2 changes, so
        // "ειπον", one change away, is a spelling.
        if (differing++ == 0) {
            const int limit = baseWords.at(i).size() >= 5 ? 2 : 1;
            firstClose = levenshtein(baseWords.at(i), readingWords.at(i)) <= limit;
        }
    }
    return differing == 1 && firstClose ? ReadingKind::spelling : ReadingKind::differentWords;
}

QString UnitEnglish::shortLabel(int readingCount) const
{
    // With no alternative or several, no single kind describes the unit, so the caller's count is
    // shown instead.
    if (alternatives.size() != 1) {
        return QString::number(readingCount) + QStringLiteral(" readings");
    }
    switch (alternatives.first().kind) {
    case ReadingKind::omission:
        return QStringLiteral("omitted");
    case ReadingKind::addition:
        return QStringLiteral("words added");
    case ReadingKind::particle:
        return QStringLiteral("article / particle");
    case ReadingKind::wordOrder:
        return QStringLiteral("word order");
    case ReadingKind::spelling:
        return QStringLiteral("spelling / form");
    case ReadingKind::differentWords:
        break;
    }
    return QStringLiteral("different word");
}

QString UnitEnglish::verdict(const QString &baseLabel, bool withBaseLabel, const VariationUnit &unit) const
{
    QStringList sentences;
    // Alternatives and unit.alts are matched by position, so both must be in the same order; the
    // shorter list sets the end and keeps at() in range.
    const qsizetype count = std::min(alternatives.size(), unit.alts.size());
    for (qsizetype i = 0; i < count; ++i) {
        sentences.append(sentenceFor(baseLabel, withBaseLabel, unit, *this, alternatives.at(i), unit.alts.at(i)));
    }
    return sentences.join(QLatin1Char(' '));
}
