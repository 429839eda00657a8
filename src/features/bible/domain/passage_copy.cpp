/*
 * Builds the texts and links for copying and sharing a passage, and works out which verses a word
 * selection covers. The reference helpers build on one another, from a single verse to a range to
 * a reference with its translation, and the caller joins the result with the passage text.
 * studyRangeOf reduces selected words to a verse range or a reason for failure, and
 * multiVerseRangeOf narrows that answer to ranges of more than one verse.
 */
#include "features/bible/domain/passage_copy.h"

#include "constants/bible_translations.h"
#include "services/deep_links/deep_link_service.h"

#include <QStringList>

#include <algorithm>

QString singleVerseReference(const QString &bookName, int chapter, int verse)
{
    return bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

QString verseRangeReference(const QString &bookName, int chapter, int firstVerse, int lastVerse)
{
    return singleVerseReference(bookName, chapter, firstVerse) + QChar(0x2013) + QString::number(lastVerse);
}

QString copiedReference(const QString &reference, const QString &translationId)
{
    const BibleTranslation *translation = translationById(translationId);
    // An id that is not found and a translation that is not licensed both leave the reference
    // without a label.
    if (!translation || !translation->licensed) {
        return reference;
    }
    return reference + QStringLiteral(" (") + translation->label() + QLatin1Char(')');
}

QString copiedPassageText(const QString &text, const QString &reference)
{
    return QLatin1Char('"') + text + QLatin1Char('"') + QStringLiteral(" - ") + reference;
}

QString shareTranslationLabel(const QString &translationId)
{
    const BibleTranslation *translation = translationById(translationId);
    // An unknown id is shown as it stands, so the share label still says something.
    return translation ? translation->label() : translationId;
}

QString formatBookName(const QString &bookId)
{
    if (bookId.isEmpty()) {
        return bookId;
    }
    const QStringList parts = bookId.split(QLatin1Char('-'));
    QStringList words;
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part.isEmpty()) {
            continue;
        }
        // "song-of-solomon" becomes "Song of Solomon" and "1-john" becomes "1 John": "of" stays
        // lower case except as the first part, and a part starting with a digit is kept as
        // written. Empty parts from doubled hyphens are skipped, so they add no extra spaces.
        if (part.front().isDigit() || (i > 0 && part == QLatin1String("of"))) {
            words.append(part);
        } else {
            words.append(part.left(1).toUpper() + part.mid(1).toLower());
        }
    }
    return words.join(QLatin1Char(' '));
}

QString shareTrimNotice(const QString &cardReference, int cutVerses)
{
    const QString cut = cutVerses == 1 ? QStringLiteral("The last verse") : QStringLiteral("The last %1 verses").arg(cutVerses);
    return QStringLiteral("Trimmed to fit the card: ") + cardReference + QStringLiteral(". ") + cut + QStringLiteral(" didn't fit.");
}

QString passageShareLink(const QString &bookId, int chapter, const QString &translationId, int verse)
{
    return buildShareUrl(QStringLiteral("bible"),
        LinkParameters{{QStringLiteral("book"), bookId}, {QStringLiteral("chapter"), QString::number(chapter)},
            {QStringLiteral("verse"), QString::number(verse)}, {QStringLiteral("translation"), translationId}});
}

StudyRangeAnswer studyRangeOf(const QList<SelectedWordPlace> &selections)
{
    if (selections.isEmpty()) {
        return {std::nullopt, StudyRangeFailure::noSelection};
    }
    const SelectedWordPlace &first = selections.first();
    // Starts as the single verse of the first word and widens from there, so the order of
    // selection does not matter: verses 5, 3 and 9 give 3 to 9, including the unselected ones
    // between. The translation is taken from the first word and is not compared with the others.
    StudyRange range{first.translationId, first.bookId, first.chapter, first.verse, first.verse};
    for (const SelectedWordPlace &place : selections) {
        if (place.bookId != first.bookId || place.chapter != first.chapter) {
            // One word from another book or chapter rejects the whole selection, since a range
            // holds a single chapter.
            return {std::nullopt, StudyRangeFailure::acrossChapters};
        }
        range.firstVerse = std::min(range.firstVerse, place.verse);
        range.lastVerse = std::max(range.lastVerse, place.verse);
    }
    return {range, StudyRangeFailure::none};
}

std::optional<StudyRange> multiVerseRangeOf(const QList<SelectedWordPlace> &selections)
{
    const StudyRangeAnswer answer = studyRangeOf(selections);
    // An empty selection, one across chapters and one within a single verse all end as no range
    // here; callers that need the reason use studyRangeOf.
    if (!answer.range || answer.range->firstVerse == answer.range->lastVerse) {
        return std::nullopt;
    }
    return answer.range;
}
