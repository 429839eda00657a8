#pragma once

#include "services/daily/daily_verse_pools.h"
#include "services/reading_plans/plan_reading.h"
#include "utils/task.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class BibleJsonService;

// A filter a caller may put on the curated pool ("verses this user has studied").
using DailyVersePrefer = std::function<bool(const DailyVerseRef &)>;

// Today's verse. A plan chapter wins outright (its key verse). Otherwise the pool's
// list, narrowed by `prefer` for the curated pool when anything passes, is indexed by
// the day ordinal, or with a salt by the shuffled walk of the date moved by
// `shuffleOffset`. An empty pool fails with StateError "Daily verse pool is empty: <pool>".
Task<DailyVerseRef> selectDailyVerseRef(DailyVersePools &pools, std::optional<PlanReading> planChapter, QDate date,
    qint64 dayOrdinal, DailyVersePool pool, std::optional<qint64> salt, DailyVersePrefer prefer = {}, qint64 shuffleOffset = 0);

// The verse's text in the translation, else in the KJV, else its citation; never fails.
// A verse the translation lacks is the empty text, as the text service answers it.
Task<QString> resolveDailyVerse(BibleJsonService &texts, DailyVerseRef reference, QString translationId);
