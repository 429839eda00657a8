/*
 * Chooses the verse for a day and then finds words to show for it. Selection goes from a plan
 * chapter to a pool list, to an optional filter, to an index, and its errors reach the caller.
 * Text lookup instead absorbs each failure and moves on to the next source. Both are coroutines
 * that hold their service by reference, so that service must outlive the task.
 */
#include "services/daily/daily_verse.h"

#include "services/bible/bible_json_service.h"
#include "services/daily/daily_rotation.h"
#include "utils/errors.h"

namespace {

Task<QString> fetchVerseText(BibleJsonService &texts, DailyVerseRef reference, QString translationId)
{
    // A reference whose end is not after its start is read as the single verse verseStart.
    if (reference.verseStart < reference.verseEnd) {
        auto range = texts.getVerseRange(reference.bookId, reference.chapter, reference.verseStart, reference.verseEnd, translationId);
        co_return co_await range;
    }
    auto verse = texts.getVerse(reference.bookId, reference.chapter, reference.verseStart, translationId);
    co_return co_await verse;
}

} // namespace

Task<DailyVerseRef> selectDailyVerseRef(DailyVersePools &pools, std::optional<PlanReading> planChapter, QDate date,
    qint64 dayOrdinal, DailyVersePool pool, std::optional<qint64> salt, DailyVersePrefer prefer, qint64 shuffleOffset)
{
    if (planChapter) {
        auto key = pools.keyVerseFor(planChapter->bookId, planChapter->chapter);
        co_return co_await key;
    }
    auto load = pools.load(pool);
    QList<DailyVerseRef> entries = co_await load;
    if (prefer && pool != DailyVersePool::wholeCanon) {
        QList<DailyVerseRef> preferred;
        for (const DailyVerseRef &entry : entries) {
            if (prefer(entry)) {
                preferred.append(entry);
            }
        }
        // When the filter rejects everything the full list stays in use, so a strict filter cannot
        // cause the empty pool error below.
        if (!preferred.isEmpty()) {
            entries = std::move(preferred);
        }
    }
    if (entries.isEmpty()) {
        throw StateError(QStringLiteral("Daily verse pool is empty: ") + dailyVersePoolName(pool));
    }
    const qint64 count = entries.size();
    // A salt of 0 still counts as a salt and selects the shuffled walk. With a salt dayOrdinal is
    // ignored; without one date and shuffleOffset are. For example, ordinal 12 in a pool of 5
    // picks entry 2.
    const qint64 index = salt ? shuffledVerseIndex(date, *salt, count, shuffleOffset) : floorMod(dayOrdinal, count);
    co_return entries.at(qsizetype(index));
}

Task<QString> resolveDailyVerse(BibleJsonService &texts, DailyVerseRef reference, QString translationId)
{
    try {
        auto first = fetchVerseText(texts, reference, translationId);
        co_return co_await first;
    } catch (...) { }
    // The comparison ignores case so that a failed "KJV" request is not repeated as "kjv". Only an
    // exception leads here: an empty text has already been returned as the answer.
    if (translationId.compare(QLatin1String("kjv"), Qt::CaseInsensitive) != 0) {
        try {
            auto fallback = fetchVerseText(texts, reference, QStringLiteral("kjv"));
            co_return co_await fallback;
        } catch (...) { }
    }
    co_return QString(reference.citation);
}
