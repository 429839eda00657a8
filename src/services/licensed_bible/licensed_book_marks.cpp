/*
 * Reads the layout marks out of a licensed book document and hands them on to the mark services.
 * parseLicensedBook() reads the same document twice, once for the book and once for the marks, and
 * touches no shared state. recordLicensedBookMarks() is the later, separate step that registers
 * the result.
 */
#include "services/licensed_bible/licensed_book_marks.h"

#include "constants/bible_translations.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/bible/chapter_mark_wire.h"

QList<LicensedChapterMarks> LicensedChapterMarks::parseBook(const Json &document)
{
    using ChapterMarkWire::WordIndexRule;
    QList<LicensedChapterMarks> result;
    // A document without a "chapters" array gives an empty list, not an error.
    const Json &chapters = JsonRead::memberOrNull(document, "chapters");
    if (!chapters.is_array()) {
        return result;
    }
    for (const Json &chapter : chapters) {
        if (!chapter.is_object()) {
            continue;
        }
        const Json &number = JsonRead::memberOrNull(chapter, "number");
        // Only integers pass: 3 is kept, while 3.0, "3" or a missing number skips the chapter. The
        // dereference below relies on this check.
        if (!number.is_number_integer() && !number.is_number_unsigned()) {
            continue;
        }
        LicensedChapterMarks marks;
        marks.number = *ChapterMarkWire::truncatedNumber(number);
        marks.paragraphs = ChapterMarkWire::parseVerseNumbers(JsonRead::memberOrNull(chapter, "paragraphs"), WordIndexRule::IntegerOnly);
        marks.poetry = ChapterMarkWire::parseVerseNumbers(JsonRead::memberOrNull(chapter, "poetry"), WordIndexRule::IntegerOnly);
        marks.lines = ChapterMarkWire::parseLines(JsonRead::memberOrNull(chapter, "lines"), WordIndexRule::IntegerOnly);
        marks.smallCaps = BibleSmallCapsService::parseWire(JsonRead::memberOrNull(chapter, "smallCaps"));
        marks.headings = ChapterMarkWire::parseHeadings(JsonRead::memberOrNull(chapter, "headings"));
        result.append(std::move(marks));
    }
    return result;
}

bool translationIdServedHere(const QString &translationId)
{
    return translationById(translationId) != nullptr;
}

LicensedBook parseLicensedBook(const Json &document)
{
    // The book is read first, so if that throws, the marks are never parsed and no half-read
    // result is returned.
    BibleBookData book = BibleBookData::fromJson(document);
    return {std::move(book), LicensedChapterMarks::parseBook(document)};
}

void recordLicensedBookMarks(
    const QString &bookId, const QList<LicensedChapterMarks> &marks, const QString &translationId, const BibleMarkServices &services)
{
    // Chapters are recorded in document order, and a number that occurs twice is recorded twice.
    for (const LicensedChapterMarks &chapter : marks) {
        recordOnlineChapterMarks(bookId, chapter.number, true, chapter.headings, chapter.lines, chapter.paragraphs, chapter.poetry,
            VerseQuotations(), chapter.smallCaps, translationId, services);
    }
}
