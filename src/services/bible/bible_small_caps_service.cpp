/*
 * Keeps small-capital runs in one table keyed by translation, book, chapter and verse. The setters
 * write to that table and runsFor reads it, while parseWire only turns JSON into runs and stores
 * nothing, so its result must be handed to setOnlineChapter to take effect.
 */
#include "services/bible/bible_small_caps_service.h"

#include "services/bible/chapter_mark_wire.h"

BibleSmallCapsService &BibleSmallCapsService::instance()
{
    static BibleSmallCapsService service;
    return service;
}

void BibleSmallCapsService::setOnlineChapter(const QString &bookId, int chapter, const VerseSmallCaps &runs, const QString &translationId)
{
    m_runs.setChapter(translationId, bookId, chapter, runs);
}

void BibleSmallCapsService::setEdition(const QString &translationId, const EditionRuns &runs)
{
    m_runs.setEdition(translationId, runs);
}

QList<SmallCapsRun> BibleSmallCapsService::runsFor(const QString &bookId, int chapter, const QString &translationId, int verse) const
{
    return m_runs.at(translationId, bookId, chapter, verse);
}

VerseSmallCaps BibleSmallCapsService::parseWire(const Json &value)
{
    return ChapterMarkWire::parseVerseMarks<SmallCapsRun>(value, [](const Json &item) -> std::optional<SmallCapsRun> {
        if (!item.is_array() || item.size() < 3 || !item[0].is_number() || !item[1].is_number() || !item[2].is_number()) {
            return std::nullopt;
        }
        const double word = item[0].get<double>();
        const double start = item[1].get<double>();
        const double end = item[2].get<double>();
        // Written as a negated "all hold" test so that a NaN, which fails every comparison, is
        // rejected too. That is what lets the truncatedNumber results below be dereferenced
        // unchecked. [2, 0, 4] passes; [2, 4, 4] is dropped.
        if (!(word >= 0 && start >= 0 && end > start)) {
            return std::nullopt;
        }
        return SmallCapsRun{*ChapterMarkWire::truncatedNumber(item[0]), *ChapterMarkWire::truncatedNumber(item[1]),
            *ChapterMarkWire::truncatedNumber(item[2])};
    });
}
