/*
 * Works out from a half-typed Bible reference whether to offer books, chapters or verses next.
 * finderReferenceStep splits the text into a name and an optional chapter, folds the name to a
 * bare key and compares it with the equally folded book names. The book found, the chapter and the
 * book's chapter count then decide which variant comes back, or none.
 */
#include "features/lexicon/domain/finder_reference_step.h"

#include "services/bible/bible_reference_parser.h"

#include <QRegularExpression>

namespace {

// Lower case, letters a-z and digits only.
QString folded(const QString &name)
{
    QString out;
    const QString lower = name.toLower();
    out.reserve(lower.size());
    for (const QChar c : lower) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            out.append(c);
        }
    }
    return out;
}

// Lets "john" match "1john" as well as "john", so numbered books turn up without their number.
QString withoutLeadingDigits(const QString &key)
{
    qsizetype i = 0;
    while (i < key.size() && key.at(i).isDigit()) {
        ++i;
    }
    return key.mid(i);
}

bool hasLatinLetter(const QString &text, bool lowerOnly)
{
    for (const QChar c : text) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (!lowerOnly && c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) {
            return true;
        }
    }
    return false;
}

} // namespace

// The explicit reference return type avoids returning a copy's address: the list belongs to the
// step, which must outlive the result.
const QList<CanonBook> &othersOf(const FinderReferenceStep &step)
{
    return std::visit([](const auto &kind) -> const QList<CanonBook> & { return kind.others; }, step);
}

std::optional<FinderReferenceStep> finderReferenceStep(const QString &input, const QList<CanonBook> &books)
{
    // \s and \d as ASCII classes, compiled once.
    static const QRegularExpression namesVerse(QStringLiteral(":\\s*\\d"));
    static const QRegularExpression trailingColon(QStringLiteral("\\s*:\\s*$"));
    static const QRegularExpression trailingChapter(QStringLiteral("^(.*\\D)\\s+(\\d+)\\s*:?\\s*$"));

    QString text = input.trimmed();
    if (text.isEmpty() || books.isEmpty() || namesVerse.match(text).hasMatch()) {
        return std::nullopt;
    }
    const QRegularExpressionMatch colon = trailingColon.match(text);
    if (colon.hasMatch()) {
        text.remove(colon.capturedStart(), colon.capturedLength());
    }
    QString name = text;
    std::optional<int> chapter;
    const QRegularExpressionMatch split = trailingChapter.match(text);
    // "1 John 2" splits into "1 John" and 2. Digits with no letter before them stay in the name
    // and are refused by the key test below.
    if (split.hasMatch() && hasLatinLetter(split.captured(1), false)) {
        name = split.captured(1).trimmed();
        bool ok = false;
        const int number = split.captured(2).toInt(&ok);
        // A number too long to read is no chapter of any book.
        chapter = ok ? number : -1;
    }
    const QString key = folded(name);
    if (key.isEmpty() || !hasLatinLetter(key, true)) {
        return std::nullopt;
    }

    QList<CanonBook> candidates;
    for (const CanonBook &book : books) {
        const QString bookKey = folded(book.name);
        if (bookKey.startsWith(key) || withoutLeadingDigits(bookKey).startsWith(key)) {
            candidates.append(book);
        }
    }
    std::optional<CanonBook> chosen;
    // A name the parser knows beats the prefix matches, so several candidates do not make it
    // ambiguous. An id absent from books is ignored.
    if (const std::optional<QString> id = BibleReferenceParser::bookIdFromName(name)) {
        for (const CanonBook &book : books) {
            if (book.id == *id) {
                chosen = book;
                break;
            }
        }
    }
    if (!chosen && candidates.size() == 1) {
        chosen = candidates.first();
    }
    if (!chosen) {
        // Several books match and none is chosen: offer them all, but only while no chapter is
        // typed.
        if (!chapter && !candidates.isEmpty()) {
            return FinderPickBook{{}, candidates};
        }
        return std::nullopt;
    }
    QList<CanonBook> others;
    for (const CanonBook &book : std::as_const(candidates)) {
        if (book.id != chosen->id) {
            others.append(book);
        }
    }
    if (!chapter) {
        if (chosen->chapterCount == 1) {
            return FinderPickVerse{others, *chosen, 1};
        }
        return FinderPickChapter{others, *chosen};
    }
    // A book of one chapter takes no number here: "Jude" alone gives its verse step, "Jude 1"
    // gives none.
    if (chosen->chapterCount > 1 && *chapter >= 1 && *chapter <= chosen->chapterCount) {
        return FinderPickVerse{others, *chosen, *chapter};
    }
    return std::nullopt;
}
