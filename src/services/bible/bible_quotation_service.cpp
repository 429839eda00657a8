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
    VerseQuotations result;
    if (!value.is_object()) {
        return result;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const auto verse = ChapterMarkWire::parseIntegerKey(it.key());
        if (!verse || !it.value().is_array()) {
            continue;
        }
        QList<QuotationSpan> spans;
        for (const Json &item : it.value()) {
            if (!item.is_array() || item.size() < 2 || !item[0].is_number() || !item[1].is_number()) {
                continue;
            }
            const double start = item[0].get<double>();
            const double end = item[1].get<double>();
            if (!(start >= 0 && end > start)) {
                continue;
            }
            spans.append(QuotationSpan{*ChapterMarkWire::truncatedNumber(item[0]), *ChapterMarkWire::truncatedNumber(item[1])});
        }
        if (!spans.isEmpty()) {
            result.insert(*verse, spans);
        }
    }
    return result;
}
