/*
 * Gathers what is known of a track's hymn and opens the chat with it. The steps run one after
 * another: catalogue, then topics, then the chat, with a check after each load that the view is
 * still on screen. A failed load is logged and becomes an empty result, so the chat can still open
 * with less context.
 */
#include "features/hymns/presentation/hymn_assistant_question.h"

#include "features/hymns/application/hymn_assistant_context.h"
#include "services/hymns/hymn_data_service.h"
#include "services/topics/topic_associations_service.h"
#include "shared/widgets/feature_views/ai_chat_views.h"
#include "shared/widgets/view_factory.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QWidget>

namespace {

// No value means either that the associations are not there after loading or that they lack this
// hymn; hymnAssistantTopics turns both into an empty list. The ids are copied out, so the result
// does not depend on the service's map.
Task<std::optional<QStringList>> appHymnTopicIds(QString hymnId)
{
    TopicAssociationsService &topics = TopicAssociationsService::instance();
    auto loading = topics.ensureLoaded();
    co_await loading;
    const std::optional<QHash<QString, QStringList>> &byHymn = topics.hymnTopicIds();
    if (!byHymn) {
        co_return std::nullopt;
    }
    const auto it = byHymn->constFind(hymnId);
    if (it == byHymn->constEnd()) {
        co_return std::nullopt;
    }
    co_return QStringList(it.value());
}

// deps is held by reference across the await, so the caller must keep it alive until the task
// ends. askAssistantAboutHymn does so by taking its own deps by value and awaiting the result. An
// unknown id and a failed load both give no hymn.
Task<std::optional<Hymn>> hymnAssistantCatalogHymn(const HymnAssistantDeps &deps, QString hymnId)
{
    try {
        auto loading = deps.loadCatalog ? deps.loadCatalog() : HymnDataService::instance().loadCatalog();
        const HymnLibrary library = co_await loading;
        for (const Hymn &hymn : library.hymns) {
            if (hymn.id == hymnId) {
                co_return hymn;
            }
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[HymnAssistant] catalogue failed: ") + errorMessage(error));
    }
    co_return std::nullopt;
}

Task<QStringList> hymnAssistantTopics(const HymnAssistantDeps &deps, QString hymnId)
{
    try {
        auto reading = deps.topicIds ? deps.topicIds(hymnId) : appHymnTopicIds(hymnId);
        const std::optional<QStringList> ids = co_await reading;
        co_return hymnAssistantTopicNames(ids.value_or(QStringList()));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[HymnAssistant] topics failed: ") + errorMessage(error));
    }
    co_return QStringList();
}

// The QPointer turns null when the widget is destroyed; isVisible also rules out one that lives on
// but is hidden, itself or through a parent.
bool hymnAssistantStillShown(const QPointer<QWidget> &context)
{
    return context && context->isVisible();
}

} // namespace

Task<> askAssistantAboutHymn(QPointer<QWidget> context, HymnTrack track, HymnAssistantDeps deps)
{
    const QString hymnId = hymnAssistantHymnId(track);
    auto finding = hymnAssistantCatalogHymn(deps, hymnId);
    const std::optional<Hymn> hymn = co_await finding;
    // The view may have closed while the catalogue loaded; a chat must not open over
    // whatever replaced it.
    if (!hymnAssistantStillShown(context)) {
        co_return;
    }
    auto naming = hymnAssistantTopics(deps, hymnId);
    const QStringList topics = co_await naming;
    // Checked again because loading the topics is a second wait in which the view can go away.
    if (!hymnAssistantStillShown(context)) {
        co_return;
    }
    const HymnAssistantQuestion asked = hymnAssistantQuestion(track, hymn, topics);
    auto showing = deps.showChat ? deps.showChat(context, asked.context, asked.question)
                                 : ViewFactory<AiChatSheetView>::make(context, asked.context, asked.question);
    // Not inside a try: unlike the loads above, an error from the chat is not turned into an empty
    // result.
    co_await showing;
}
