#pragma once

#include "models/bible_mark_models.h"

#include <QList>
#include <QString>

class BibleHeadingService;
class BibleParagraphService;
class BibleQuotationService;
class BibleSmallCapsService;

// The mark services that receive a chapter's marks. Tests hand in their own instances;
// the app uses the shared ones.
struct BibleMarkServices
{
    BibleParagraphService *paragraphs = nullptr;
    BibleQuotationService *quotations = nullptr;
    BibleSmallCapsService *smallCaps = nullptr;
    BibleHeadingService *headings = nullptr;

    static BibleMarkServices shared();
};

// Hands one chapter's marks (from an online chapter or a licensed book) to the mark
// services, in this order: paragraphs, poetry and lines; quotations; small caps; headings.
void recordOnlineChapterMarks(const QString &bookId, int chapter, bool completeLines, const VerseHeadings &headings,
    const VerseLines &lines, const QList<int> &paragraphs, const QList<int> &poetry, const VerseQuotations &quotes,
    const VerseSmallCaps &smallCaps, const QString &translationId, const BibleMarkServices &services = BibleMarkServices::shared());
