#pragma once

#include "services/daily/daily_verse.h"
#include "services/daily/lords_day.h"
#include "services/daily/widget_day_content.h"
#include "utils/task.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

class BibleJsonService;
class ConfessionLibraryService;

struct DailyContentDeps
{
    DailyVersePools *pools = nullptr; // default: DailyVersePools::instance()
    BibleJsonService *texts = nullptr; // default: BibleJsonService::instance()
    ConfessionLibraryService *confessions = nullptr; // default: ConfessionLibraryService::instance()
    LordsDayService *lordsDay = nullptr; // default: LordsDayService::instance()
};

// Today's content for the daily surfaces: the Lord's-day card, the catechism question
// or the verse of the day. Everything comes from built-in assets and the text service.
class DailyContentService
{
public:
    static constexpr const char *kShorterCatechism = "westminster-shorter-catechism";

    static DailyContentService &instance();
    DailyContentService();
    explicit DailyContentService(DailyContentDeps deps);

    // year × 372 + month × 31 + day of the date's own fields: grows by at least one a
    // day, the index many daily lists are taken at (list[ordinal mod length]).
    static qint64 dayOrdinal(const QDate &date);

    // The content for `when` (local time; its date is the day). With `lordsDayAware`
    // the window's Lord's day and the day before it have their own cards. Kind
    // "catechism" answers the day's section of the document, falling back to the
    // Shorter Catechism and then to the verse in the KJV; any other kind answers the
    // verse of the day. Fails only when the verse pool cannot be read or is empty.
    Task<WidgetDayContent> contentForDay(QString catechismDocumentId, QString kind, QDateTime when, bool lordsDayAware,
        QString translationId, std::optional<PlanReading> planChapter, DailyVersePool pool, std::optional<qint64> salt,
        LordsDayWindow window, DailyVersePrefer versePrefer = {}, qint64 votdShuffleOffset = 0);

    static WidgetDayContent lordsDayContent(const QString &dateText);
    static WidgetDayContent preparationContent(const QString &dateText);

private:
    Task<WidgetDayContent> verseContent(QString dateText, QDate date, QString translationId, DailyVersePrefer prefer,
        std::optional<qint64> salt, qint64 offset, DailyVersePool pool, std::optional<PlanReading> planChapter);
    // The document's section at the day ordinal; none when it has no sections. Fails when
    // the document cannot be loaded or read.
    Task<std::optional<WidgetDayContent>> sectionOfTheDay(QString dateText, QDate date, QString documentId);
    Task<WidgetDayContent> catechismContent(QString dateText, QDate date, QString documentId, std::optional<qint64> salt,
        qint64 offset, DailyVersePool pool, std::optional<PlanReading> planChapter);

    DailyVersePools &m_pools;
    BibleJsonService &m_texts;
    ConfessionLibraryService &m_confessions;
    LordsDayService &m_lordsDay;
};
