/*
 * Picks one author's letters out of a list, then sorts, searches and captions them. Letters reach
 * an author through the slug made from the stored name, and the result is a copy, so sorting it in
 * place leaves the source list alone. Numbers come out of the title text, since the sort reads no
 * separate number field. Nothing is kept between calls except the compiled title pattern.
 */
#include "features/letters/domain/letters_by_author_rules.h"

#include "models/letters/letter_author_slug.h"

#include <QRegularExpression>

#include <algorithm>

QString lettersAuthorSortLabel(LettersAuthorSort sort)
{
    switch (sort) {
    case LettersAuthorSort::letterNumber:
        return QStringLiteral("Letter #");
    case LettersAuthorSort::recipient:
        return QStringLiteral("Recipient");
    case LettersAuthorSort::year:
        return QStringLiteral("Year");
    }
    return {};
}

// The pattern is static, so it is compiled on the first call and reused for every later title. The
// search is unanchored: "To Anna, Epistle 12" gives 12, and "Letter 5 on Epistle 7" gives 5, the
// leftmost match.
qint64 letterNumberOf(const Letter &letter)
{
    // ASCII digits only: a title's other numerals never read as a number.
    static const QRegularExpression pattern(QStringLiteral("(?:Letter|Epistle)\\s+([0-9]+)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(letter.title);
    if (!match.hasMatch()) {
        return kUnnumberedLetter;
    }
    // Digits can match and still overflow 64 bits; toLongLong then reports failure through ok, and
    // the letter sorts as unnumbered instead of as 0.
    bool ok = false;
    const qint64 number = match.capturedView(1).toLongLong(&ok);
    return ok ? number : kUnnumberedLetter;
}

// Works in place: the keyed cases move each letter out into a pair and back, so between the two
// loops the list holds moved-from letters and must not be read.
void sortAuthorLetters(QList<Letter> &letters, LettersAuthorSort sort)
{
    switch (sort) {
    case LettersAuthorSort::letterNumber: {
        // Each key is read once, not at every comparison. Equal keys keep the library's
        // order, which reads better than any other.
        QList<std::pair<qint64, Letter>> keyed;
        keyed.reserve(letters.size());
        for (Letter &letter : letters) {
            keyed.append({letterNumberOf(letter), std::move(letter)});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (int i = 0; i < keyed.size(); ++i) {
            letters[i] = std::move(keyed[i].second);
        }
        break;
    }
    case LettersAuthorSort::recipient: {
        QList<std::pair<QString, Letter>> keyed;
        keyed.reserve(letters.size());
        for (Letter &letter : letters) {
            // The key is a new lower-cased string, complete before the pair takes over the letter,
            // so moving the letter cannot empty it.
            keyed.append({letter.recipient.value_or(QString()).toLower(), std::move(letter)});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (int i = 0; i < keyed.size(); ++i) {
            letters[i] = std::move(keyed[i].second);
        }
        break;
    }
    case LettersAuthorSort::year:
        std::stable_sort(letters.begin(), letters.end(),
            [](const Letter &a, const Letter &b) { return a.yearWritten.value_or(0) < b.yearWritten.value_or(0); });
        break;
    }
}

bool authorLetterMatchesSearch(const Letter &letter, const QString &query)
{
    if (query.isEmpty()) {
        return true;
    }
    // Lower-casing happens on the letter's side only, so a query with a capital would match
    // nothing here.
    return letter.title.toLower().contains(query) || letter.recipient.value_or(QString()).toLower().contains(query)
        || letter.description.value_or(QString()).toLower().contains(query);
}

QList<Letter> lettersOfAuthorSlug(const QList<Letter> &letters, const QString &slug)
{
    QList<Letter> own;
    for (const Letter &letter : letters) {
        if (letterAuthorSlug(letter.author) == slug) {
            own.append(letter);
        }
    }
    return own;
}

QString authorLettersCountLine(int shown, int total)
{
    if (shown == total) {
        return QString::number(total) + QStringLiteral(" letters");
    }
    return QString::number(shown) + QStringLiteral(" of ") + QString::number(total) + QStringLiteral(" letters");
}

QString authorLettersCatalogLine(int total)
{
    return QString::number(total) + (total == 1 ? QStringLiteral(" letter") : QStringLiteral(" letters")) + QStringLiteral(" in catalog");
}
