#include "services/bible/bible_quotation_service.h"

#include "services/bible/chapter_mark_wire.h"

BibleQuotationService &BibleQuotationService::instance()
{
    static BibleQuotationService service;
    return service;
}

void BibleQuotationService::setOnlineChapter(const QString &bookId, int chapter, const VerseQuotations &spans, const QString &translationId)
{
    m_spans.setChapter(translationId, bookId, chapter, spans);
}

QList<QuotationSpan> BibleQuotationService::quotedWords(const QString &bookId, int chapter, const QString &translationId, int verse) const
{
    return m_spans.at(translationId, bookId, chapter, verse);
}

VerseQuotations BibleQuotationService::parseWire(const Json &value)
{
    return ChapterMarkWire::parseVerseMarks<QuotationSpan>(value, [](const Json &item) -> std::optional<QuotationSpan> {
        if (!item.is_array() || item.size() < 2 || !item[0].is_number() || !item[1].is_number()) {
            return std::nullopt;
        }
        const double start = item[0].get<double>();
        const double end = item[1].get<double>();
        if (!(start >= 0 && end > start)) {
            return std::nullopt;
        }
        return QuotationSpan{*ChapterMarkWire::truncatedNumber(item[0]), *ChapterMarkWire::truncatedNumber(item[1])};
    });
}
