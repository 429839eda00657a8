#pragma once

#include "constants/study_language.h"
#include "features/devotional/domain/devotional_profile.h"
#include "features/devotional/domain/devotional_step.h"
#include "services/daily/daily_verse_pools.h"
#include "services/daily/lords_day.h"
#include "services/daily/widget_day_content.h"
#include "services/reading_plans/plan_reading.h"
#include "utils/task.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class DailyContentService;

// What the plan asks the daily content for: the verse of a day ("votd") with the Lord's-day
// cards off.
struct DevotionalContentRequest
{
    QString catechismSourceId;
    QString kind = QStringLiteral("votd");
    // Its local date is the day.
    QDateTime when;
    bool lordsDayAware = false;
    QString translationId;
    std::optional<PlanReading> chapter;
    DailyVersePool pool = DailyVersePool::curated;
    std::optional<qint64> salt;
    // The default window; it has no effect while `lordsDayAware` is off.
    LordsDayWindow window{true, 7, 0, 7, 1440, false};
    qint64 shuffleOffset = 0;

    bool operator==(const DevotionalContentRequest &) const = default;
};

// Where the plan's verse comes from: the daily content service in the app, a fake in tests.
class DevotionalDailyContent
{
public:
    virtual ~DevotionalDailyContent() = default;
    virtual Task<WidgetDayContent> contentForDay(DevotionalContentRequest request) = 0;

    // Over the process's DailyContentService.
    static DevotionalDailyContent &instance();
};

// The daily content service as the plan's source.
class DailyContentServiceSource final : public DevotionalDailyContent
{
public:
    explicit DailyContentServiceSource(DailyContentService &service);
    Task<WidgetDayContent> contentForDay(DevotionalContentRequest request) override;

private:
    DailyContentService &m_service;
};

struct DevotionalPlanBuilderDeps
{
    DevotionalDailyContent *content = nullptr; // default: DevotionalDailyContent::instance()
};

// Turns a day, a level and the user's profile into the level's steps. Level 1 is the day's
// Scripture; levels 2 and 3 read the verse of a day 173 and 346 days on (or further along a
// shuffle); every even level from 4 is three review steps and every odd level from 5 reads
// the day's chapter again, with its synthesis and a second reflection. Stateless.
class DevotionalPlanBuilder
{
public:
    // The verse of level n + 1 is that of the day this many days on (unsalted modes) …
    static constexpr int kFreshDayStride = 173;
    // … or this many places further along the salted shuffle.
    static constexpr int kFreshShuffleStride = 13;

    static DevotionalPlanBuilder &instance();
    DevotionalPlanBuilder();
    explicit DevotionalPlanBuilder(DevotionalPlanBuilderDeps deps);

    // `chapter` is the reading mode's chapter of the day and level, or none; `date` is taken
    // in local time. Practice levels ask for no content. Fails when the content fails.
    Task<QList<DevotionalStep>> build(std::optional<PlanReading> chapter, QString catechismSourceId, int level, QDateTime date,
        DevotionalProfile profile, QString translationId, StudyLanguage language = StudyLanguage::en) const;

    // The three review steps of a practice level.
    static QList<DevotionalStep> practiceSteps(int level);

private:
    DevotionalDailyContent &m_content;
};
