#include "services/licensed_bible/licensed_book_marks.h"

#include "services/bible/bible_small_caps_service.h"
#include "services/bible/chapter_mark_wire.h"

namespace {

const Json &memberOrNull(const Json &object, const char *key)
{
    static const Json null;
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

} // namespace

QList<LicensedChapterMarks> LicensedChapterMarks::parseBook(const Json &document)
{
    using ChapterMarkWire::WordIndexRule;
    QList<LicensedChapterMarks> result;
    const Json &chapters = memberOrNull(document, "chapters");
    if (!chapters.is_array()) {
        return result;
    }
    for (const Json &chapter : chapters) {
        if (!chapter.is_object()) {
            continue;
        }
        const Json &number = memberOrNull(chapter, "number");
        if (!number.is_number_integer() && !number.is_number_unsigned()) {
            continue;
        }
        LicensedChapterMarks marks;
        marks.number = *ChapterMarkWire::truncatedNumber(number);
        marks.paragraphs = ChapterMarkWire::parseVerseNumbers(memberOrNull(chapter, "paragraphs"), WordIndexRule::IntegerOnly);
        marks.poetry = ChapterMarkWire::parseVerseNumbers(memberOrNull(chapter, "poetry"), WordIndexRule::IntegerOnly);
        marks.lines = ChapterMarkWire::parseLines(memberOrNull(chapter, "lines"), WordIndexRule::IntegerOnly);
        marks.smallCaps = BibleSmallCapsService::parseWire(memberOrNull(chapter, "smallCaps"));
        marks.headings = ChapterMarkWire::parseHeadings(memberOrNull(chapter, "headings"));
        result.append(std::move(marks));
    }
    return result;
}

LicensedBook parseLicensedBook(const Json &document)
{
    BibleBookData book = BibleBookData::fromJson(document);
    return {std::move(book), LicensedChapterMarks::parseBook(document)};
}

void recordLicensedBookMarks(
    const QString &bookId, const QList<LicensedChapterMarks> &marks, const QString &translationId, const BibleMarkServices &services)
{
    for (const LicensedChapterMarks &chapter : marks) {
        recordOnlineChapterMarks(bookId, chapter.number, true, chapter.headings, chapter.lines, chapter.paragraphs, chapter.poetry,
            VerseQuotations(), chapter.smallCaps, translationId, services);
    }
}
