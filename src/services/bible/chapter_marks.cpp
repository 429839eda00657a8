/*
 * Hands one chapter's marks to four mark services, where each service pointer left null is
 * replaced by the process-wide instance.
 */
#include "services/bible/chapter_marks.h"

#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_quotation_service.h"
#include "services/bible/bible_small_caps_service.h"

BibleMarkServices BibleMarkServices::shared()
{
    return {&BibleParagraphService::instance(), &BibleQuotationService::instance(), &BibleSmallCapsService::instance(),
        &BibleHeadingService::instance()};
}

void recordOnlineChapterMarks(const QString &bookId, int chapter, bool completeLines, const VerseHeadings &headings,
    const VerseLines &lines, const QList<int> &paragraphs, const QList<int> &poetry, const VerseQuotations &quotes,
    const VerseSmallCaps &smallCaps, const QString &translationId, const BibleMarkServices &services)
{
    // The fallback is decided pointer by pointer. A struct with only `headings` set sends headings
    // to that instance and the other marks to the shared services.
    const BibleMarkServices shared = BibleMarkServices::shared();
    BibleParagraphService &paragraphService = services.paragraphs ? *services.paragraphs : *shared.paragraphs;
    BibleQuotationService &quotationService = services.quotations ? *services.quotations : *shared.quotations;
    BibleSmallCapsService &smallCapsService = services.smallCaps ? *services.smallCaps : *shared.smallCaps;
    BibleHeadingService &headingService = services.headings ? *services.headings : *shared.headings;
    // The argument order differs from this function's own: paragraphs come before lines here.
    // `paragraphs` and `poetry` are both QList<int>, so the compiler would accept them swapped.
    paragraphService.setOnlineChapter(bookId, chapter, completeLines, paragraphs, lines, poetry, translationId);
    quotationService.setOnlineChapter(bookId, chapter, quotes, translationId);
    smallCapsService.setOnlineChapter(bookId, chapter, smallCaps, translationId);
    headingService.setOnlineChapter(bookId, chapter, headings, translationId);
}
