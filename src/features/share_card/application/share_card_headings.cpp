/*
 * Lets a heading service split the verse text and keeps only the text part, trimmed; a null
 * pointer selects the shared service instance.
 */
#include "features/share_card/application/share_card_headings.h"

#include "services/bible/bible_heading_service.h"

QString stripShareCardHeading(
    const QString &text, const QString &bookId, int chapter, const QString &translationId, int verse, const BibleHeadingService *headings)
{
    const BibleHeadingService &service = headings ? *headings : BibleHeadingService::instance();
    return service.splitTitle(bookId, chapter, text, translationId, verse).text.trimmed();
}
