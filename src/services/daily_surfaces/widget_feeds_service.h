#pragma once

#include "services/daily/daily_verse_pools.h"
#include "services/daily/lords_day.h"
#include "services/reading_plans/plan_reading.h"
#include "utils/task.h"

#include <QString>

#include <functional>
#include <optional>

// Whether the study data holds anything (commentary, reference, hymn, note) for a verse.
using VerseHasStudy = std::function<bool(const QString &bookId, int chapter, int verse)>;

// The widget's data feeds (verse, catechism, hymn, letter and study markers). No effect
// on this platform.
class WidgetFeedsService
{
public:
    static WidgetFeedsService &instance();

    void push(QString catechismSourceId, bool lordsDayDisplay, LordsDayWindow window, QString translationId, VerseHasStudy verseHasStudy,
        DailyChapterResolver dailyChapter, DailyVersePool pool, std::optional<qint64> shuffleSalt);

    int pushCount() const { return m_pushCount; }

private:
    int m_pushCount = 0;
};
