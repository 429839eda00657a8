/*
 * Picks one card of content for a given day. contentForDay first lets the Lord's-day state
 * override the requested kind, then goes to the catechism or the verse path. The catechism path
 * tries up to two documents and ends in the verse path when neither gives a section. Choices of
 * the day derive from the date's ordinal, so the same date and the same inputs lead to the same
 * section.
 */
#include "services/daily/daily_content_service.h"

#include "services/bible/bible_json_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/daily/daily_rotation.h"

namespace {

// Pads with zeros to a fixed width, so 7 March 2025 becomes "2025-03-07".
QString dateTextOf(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace

DailyContentService &DailyContentService::instance()
{
    static DailyContentService service;
    return service;
}

DailyContentService::DailyContentService()
    : DailyContentService(DailyContentDeps{})
{ }

// The dependencies are bound as references for the life of the service, so an object passed in
// must outlive it.
DailyContentService::DailyContentService(DailyContentDeps deps)
    : m_pools(deps.pools ? *deps.pools : DailyVersePools::instance())
    , m_texts(deps.texts ? *deps.texts : BibleJsonService::instance())
    , m_confessions(deps.confessions ? *deps.confessions : ConfessionLibraryService::instance())
    , m_lordsDay(deps.lordsDay ? *deps.lordsDay : LordsDayService::instance())
{ }

qint64 DailyContentService::dayOrdinal(const QDate &date)
{
    // 372 is 12 × 31, which gives every month 31 slots and keeps the order across month and year
    // ends. 31 January 2025 is 753362 and 1 February 753363. Shorter months leave gaps: 28
    // February is 753390 and 1 March 753394, so a list indexed by this number skips entries there.
    return qint64(date.year()) * 372 + date.month() * 31 + date.day();
}

WidgetDayContent DailyContentService::lordsDayContent(const QString &dateText)
{
    WidgetDayContent content;
    content.date = dateText;
    content.renderKind = WidgetRenderKind::lordsDay;
    content.title = QStringLiteral("The Lord's Day");
    content.body = QStringLiteral("This is the day which the LORD hath made. Rest from your labors and go up to worship with the "
                                  "people of God. (Psalm 118:24)");
    // The link names the KJV whatever translation the caller asked for, since this card does not
    // receive it.
    content.deepLink = QStringLiteral("/bible?book=psalms&chapter=118&verse=24&translation=kjv");
    return content;
}

WidgetDayContent DailyContentService::preparationContent(const QString &dateText)
{
    WidgetDayContent content;
    content.date = dateText;
    content.renderKind = WidgetRenderKind::sabbathPrep;
    content.title = QStringLiteral("Prepare for the Lord's Day");
    content.body = QStringLiteral("Prepare your heart and order your affairs beforehand, that you may keep the coming Lord\u2019s "
                                  "Day holy. (WCF 21.8)");
    content.deepLink = QStringLiteral("/confessions/westminster-confession?section=wcf-21.8");
    return content;
}

Task<WidgetDayContent> DailyContentService::contentForDay(QString catechismDocumentId, QString kind, QDateTime when,
    bool lordsDayAware, QString translationId, std::optional<PlanReading> planChapter, DailyVersePool pool, std::optional<qint64> salt,
    LordsDayWindow window, DailyVersePrefer versePrefer, qint64 votdShuffleOffset)
{
    // The date is taken once and passed on, so the card's date text and the selection cannot fall
    // on different days.
    const QDate date = when.date();
    const QString dateText = dateTextOf(date);
    if (lordsDayAware) {
        // Gets the full date and time together with the window, not just the day. Both special
        // cards return before the kind is looked at, so they replace a catechism card as well as a
        // verse.
        switch (m_lordsDay.stateFor(when, window)) {
        case LordsDayDisplayState::lordsDay:
            co_return lordsDayContent(dateText);
        case LordsDayDisplayState::sabbathPrep:
            co_return preparationContent(dateText);
        case LordsDayDisplayState::ordinary:
            break;
        }
    }
    if (kind == QLatin1String("catechism")) {
        auto catechism = catechismContent(dateText, date, catechismDocumentId, salt, votdShuffleOffset, pool, planChapter);
        co_return co_await catechism;
    }
    auto verse = verseContent(dateText, date, translationId, versePrefer, salt, votdShuffleOffset, pool, planChapter);
    co_return co_await verse;
}

Task<WidgetDayContent> DailyContentService::verseContent(QString dateText, QDate date, QString translationId,
    DailyVersePrefer prefer, std::optional<qint64> salt, qint64 offset, DailyVersePool pool, std::optional<PlanReading> planChapter)
{
    // Selection settles the reference first; the translation plays no part in it and matters only
    // when the text is resolved below.
    auto select = selectDailyVerseRef(m_pools, planChapter, date, dayOrdinal(date), pool, salt, prefer, offset);
    const DailyVerseRef reference = co_await select;
    auto resolve = resolveDailyVerse(m_texts, reference, translationId);
    const QString body = co_await resolve;
    WidgetDayContent content;
    content.date = dateText;
    content.renderKind = WidgetRenderKind::votd;
    content.title = reference.citation;
    content.body = body;
    // The link points at the first verse, even when the reference covers several.
    content.deepLink = QStringLiteral("/bible?book=%1&chapter=%2&verse=%3&translation=%4")
                           .arg(reference.bookId)
                           .arg(reference.chapter)
                           .arg(reference.verseStart)
                           .arg(translationId);
    co_return content;
}

Task<std::optional<WidgetDayContent>> DailyContentService::sectionOfTheDay(QString dateText, QDate date, QString documentId)
{
    auto load = m_confessions.loadDocument(documentId);
    const ConfessionDocument document = co_await load;
    // Held in a local because section below refers into this list until the card is filled.
    const QList<ConfessionSection> sections = document.sections();
    // This also keeps the modulus below from being zero.
    if (sections.isEmpty()) {
        co_return std::nullopt;
    }
    // floorMod keeps the index in 0..size-1 even for a negative ordinal. With 107 sections,
    // ordinal 753363 gives 753363 - 7040 × 107 = 83, the 84th section.
    const ConfessionSection &section = sections.at(qsizetype(floorMod(dayOrdinal(date), sections.size())));
    WidgetDayContent content;
    content.date = dateText;
    content.renderKind = WidgetRenderKind::catechism;
    content.label = section.label;
    content.question = document.headingFor(section);
    content.answer = section.text;
    content.source = document.meta.title;
    // Built from the id passed in, so after a fallback the link opens the document that was really
    // used.
    content.deepLink = QStringLiteral("/confessions/") + documentId + QStringLiteral("?section=") + section.id;
    co_return content;
}

Task<WidgetDayContent> DailyContentService::catechismContent(QString dateText, QDate date, QString documentId,
    std::optional<qint64> salt, qint64 offset, DailyVersePool pool, std::optional<PlanReading> planChapter)
{
    const QString shorter = QString::fromLatin1(kShorterCatechism);
    std::optional<WidgetDayContent> answer;
    // Tells a document that failed from one that loaded without sections: both leave answer empty,
    // but only a failure leads to the second attempt.
    bool failed = false;
    try {
        auto first = sectionOfTheDay(dateText, date, documentId);
        answer = co_await first;
    } catch (...) {
        // Only a flag is set here because C++ does not allow co_await inside a handler; the retry
        // has to happen after it.
        failed = true;
    }
    // When the requested document is the Shorter Catechism itself, a second attempt would repeat
    // the load that just failed. A document without sections skips this block and goes straight to
    // the verse.
    if (failed && documentId != shorter) {
        failed = false;
        try {
            auto second = sectionOfTheDay(dateText, date, shorter);
            answer = co_await second;
        } catch (...) {
            failed = true;
        }
    }
    if (answer) {
        co_return *answer;
    }
    // A document without sections, or a Shorter Catechism that failed too: the verse of
    // the day in the KJV.
    auto verse = verseContent(dateText, date, QStringLiteral("kjv"), DailyVersePrefer(), salt, offset, pool, planChapter);
    // Outside the try blocks, so a failure of the verse path reaches the caller.
    co_return co_await verse;
}
