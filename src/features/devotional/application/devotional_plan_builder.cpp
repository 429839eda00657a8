/*
 * Builds the list of steps for one level of the day's devotional. The level's type decides the
 * path: practice levels return fixed review steps at once, while the others first await the day's
 * content and derive link, citation and chapter from it. A fresh level then gets a single
 * scripture step and the remaining type gets three steps on the whole chapter. The content comes
 * through DevotionalDailyContent, which by default wraps the shared DailyContentService, so a
 * different source can be handed in through the builder's deps.
 */
#include "features/devotional/application/devotional_plan_builder.h"

#include "constants/bible_books.h"
#include "features/devotional/domain/devotional_levels.h"
#include "features/devotional/domain/devotional_links.h"
#include "features/devotional/domain/devotional_step_copy.h"
#include "l10n/devotional_strings.h"
#include "services/daily/daily_content_service.h"
#include "shared/navigation/route_locations.h"

namespace {

const QString kOpenBookIcon = QStringLiteral("menu_book");

// Sets the fields that the step kinds share. sourceLink is left alone here; build fills it in for
// the fresh step.
DevotionalStep devotionalPlanStep(QString id, DevotionalStepKind kind, QString title, QString subtitle, int minutes, QString icon,
    QString route, std::optional<QString> detail = std::nullopt)
{
    DevotionalStep step;
    step.id = std::move(id);
    step.kind = kind;
    step.title = std::move(title);
    step.subtitle = std::move(subtitle);
    step.minutes = minutes;
    step.icon = std::move(icon);
    step.route = std::move(route);
    step.detail = std::move(detail);
    return step;
}

// The day's chapter read again, looked at closer and reflected on a second time. These
// texts are the same in both languages.
QList<DevotionalStep> legendarySteps(
    int level, const QString &chapterCitation, const QString &chapterLink, const QString &link, const std::optional<QString> &passageId)
{
    // The id goes into a query: encoded, so that it stays one value.
    const QString reflectRoute = passageId ? addNoteLocation(*passageId, true) : QStringLiteral("/add-note?instant=1");
    // "&hard=1" is appended to the finished synthesis link, which therefore has to carry a query
    // already. The ids are made from base id and level, so they must stay in line with the ones
    // devotionalLevelProgress asks the store about.
    return {
        devotionalPlanStep(devotionalLevelStepId(QStringLiteral("scripture"), level), DevotionalStepKind::scripture,
            QStringLiteral("Legendary Read"), chapterCitation, 5, kOpenBookIcon, chapterLink),
        devotionalPlanStep(devotionalLevelStepId(QStringLiteral("synthesis"), level), DevotionalStepKind::synthesis,
            QStringLiteral("Legendary Synthesis"), QStringLiteral("A closer look at ") + chapterCitation, 3, QStringLiteral("balance"),
            synthesisLink(link, level) + QStringLiteral("&hard=1")),
        devotionalPlanStep(devotionalLevelStepId(QStringLiteral("reflect"), level), DevotionalStepKind::reflect,
            QStringLiteral("Reflect Again"), QStringLiteral("A second reflection on ") + chapterCitation, 2, QStringLiteral("edit_note"),
            reflectRoute),
    };
}

} // namespace

// The source is created on the first call and shared from then on; it keeps working on the one
// DailyContentService instance it was given.
DevotionalDailyContent &DevotionalDailyContent::instance()
{
    static DailyContentServiceSource source(DailyContentService::instance());
    return source;
}

DailyContentServiceSource::DailyContentServiceSource(DailyContentService &service)
    : m_service(service)
{ }

// The request is taken by value, so the coroutine owns its own copy for as long as the inner task
// is awaited, whatever the caller does with the original.
Task<WidgetDayContent> DailyContentServiceSource::contentForDay(DevotionalContentRequest request)
{
    auto content = m_service.contentForDay(request.catechismSourceId, request.kind, request.when, request.lordsDayAware,
        request.translationId, request.chapter, request.pool, request.salt, request.window, {}, request.shuffleOffset);
    co_return co_await content;
}

DevotionalPlanBuilder &DevotionalPlanBuilder::instance()
{
    static DevotionalPlanBuilder builder;
    return builder;
}

DevotionalPlanBuilder::DevotionalPlanBuilder()
    : DevotionalPlanBuilder(DevotionalPlanBuilderDeps{})
{ }

// Empty deps, as the default constructor passes them, select the shared content source.
DevotionalPlanBuilder::DevotionalPlanBuilder(DevotionalPlanBuilderDeps deps)
    : m_content(deps.content ? *deps.content : DevotionalDailyContent::instance())
{ }

QList<DevotionalStep> DevotionalPlanBuilder::practiceSteps(int level)
{
    const QString subtitle = QStringLiteral("Review decks");
    const QString detail = QStringLiteral("Tap Continue and answer the review card — spaced repetition keeps what you have learned fresh.");
    // devotionalLevelProgress counts only ids from devotionalLevelBaseIds, so a base id changed
    // here has to be changed there as well, or finishing the step would not count.
    const struct
    {
        const char *baseId;
        const char *title;
        const char *icon;
    } rows[] = {
        {"practice-catechism", "Catechism Practice", "history_edu"},
        {"practice-scripture", "Scripture Memory", "menu_book"},
        {"practice-vocab", "Original Words", "translate"},
    };
    QList<DevotionalStep> steps;
    for (const auto &row : rows) {
        // The route is empty for these steps; what to do is told by the detail text instead.
        steps.append(devotionalPlanStep(devotionalLevelStepId(QString::fromLatin1(row.baseId), level), DevotionalStepKind::practice,
            QString::fromLatin1(row.title), subtitle, 2, QString::fromLatin1(row.icon), QString(), detail));
    }
    return steps;
}

Task<QList<DevotionalStep>> DevotionalPlanBuilder::build(std::optional<PlanReading> chapter, QString catechismSourceId, int level,
    QDateTime date, DevotionalProfile profile, QString translationId, StudyLanguage language) const
{
    // The day is counted in local time, so a moment given in UTC late in the evening may already
    // belong to the next local day.
    const QDateTime local = date.toLocalTime();
    const DevotionalLevelType type = devotionalLevelType(level);
    // Decided before the content is asked for, so practice levels never wait on it and use none of
    // the chapter, profile or translation arguments.
    if (type == DevotionalLevelType::practice) {
        co_return practiceSteps(level);
    }
    const bool fresh = type == DevotionalLevelType::fresh;
    const std::optional<qint64> salt = profile.votdShuffleSalt();

    // A salted walk is moved along the shuffle for the later fresh levels; an unsalted one
    // reads a later day instead. Never both: the content takes its day from `when`.
    DevotionalContentRequest request;
    request.catechismSourceId = catechismSourceId;
    // Level 1 is moved by 0 either way. Unsalted, fresh level 3 reads 2 × kFreshDayStride days
    // ahead; salted, it keeps today's date and gets a shuffle offset of 2 × kFreshShuffleStride
    // below. The cast to qint64 comes before the multiplication, so the product is not computed as
    // an int.
    request.when = salt || !fresh ? local : local.addDays(qint64(level - 1) * kFreshDayStride);
    request.translationId = translationId;
    request.chapter = chapter;
    request.pool = profile.votdPool();
    request.salt = salt;
    request.shuffleOffset = salt && fresh ? qint64(level - 1) * kFreshShuffleStride : 0;
    auto asking = m_content.contentForDay(request);
    const WidgetDayContent content = co_await asking;

    // Content without a link opens the plain reader, so the links derived below always start from
    // a non-empty one.
    const QString link = content.deepLink.isEmpty() ? QStringLiteral("/bible") : content.deepLink;
    const std::optional<QString> passageId = passageIdFromBibleLink(link);
    const bool spanish = DevotionalStrings::forLanguage(language).isSpanish();
    const QString citation
        = !content.title.isEmpty() ? content.title : (spanish ? QStringLiteral("el pasaje de hoy") : QStringLiteral("today's passage"));
    const QString chapterLink = chapterLinkOf(link);
    const QString chapterCitation = chapterCitationOf(citation);
    const DevotionalScriptureDepth depth = scriptureDepth(profile.depth, chapterCitation, chapterLink, citation, link);

    // Practice has already returned, so what is left here is the legendary type. It takes the
    // chapter's link and citation and leaves the profile's depth out of account.
    if (!fresh) {
        co_return legendarySteps(level, chapterCitation, chapterLink, link, passageId);
    }
    // Depth sets the citation, minutes and route together, so the three describe the same stretch
    // of text. An empty body becomes no detail rather than an empty one.
    DevotionalStep step = devotionalPlanStep(devotionalLevelStepId(QStringLiteral("scripture"), level), DevotionalStepKind::scripture,
        DevotionalStepCopy::scriptureTitle(profile.faithStage, language), localizeCitation(depth.citation, language), depth.minutes,
        kOpenBookIcon, depth.route, content.body.isEmpty() ? std::nullopt : std::optional<QString>(content.body));
    // The route may lead to what the depth chose, so the day's own link is kept beside it.
    step.sourceLink = link;
    co_return QList<DevotionalStep>{step};
}
