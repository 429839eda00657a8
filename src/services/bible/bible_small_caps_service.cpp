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
    VerseSmallCaps result;
    if (!value.is_object()) {
        return result;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const auto verse = ChapterMarkWire::parseIntegerKey(it.key());
        if (!verse || !it.value().is_array()) {
            continue;
        }
        QList<SmallCapsRun> runs;
        for (const Json &item : it.value()) {
            if (!item.is_array() || item.size() < 3 || !item[0].is_number() || !item[1].is_number() || !item[2].is_number()) {
                continue;
            }
            const double word = item[0].get<double>();
            const double start = item[1].get<double>();
            const double end = item[2].get<double>();
            if (!(word >= 0 && start >= 0 && end > start)) {
                continue;
            }
            runs.append(SmallCapsRun{*ChapterMarkWire::truncatedNumber(item[0]), *ChapterMarkWire::truncatedNumber(item[1]),
                *ChapterMarkWire::truncatedNumber(item[2])});
        }
        if (!runs.isEmpty()) {
            result.insert(*verse, runs);
        }
    }
    return result;
}
