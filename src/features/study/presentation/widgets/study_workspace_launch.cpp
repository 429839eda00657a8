/*
 * Turns a request from a passage view into an open analysis sheet or a topic lookup, using an
 * injected replacement from StudyWorkspaceDeps where one is set and the app's own service
 * otherwise. The launch coroutines build the arguments first, pass them to a small chooser that
 * picks the injected opener or the standard sheet, and then await the task it returns.
 */
#include "features/study/presentation/widgets/study_workspace_launch.h"

#include "features/study/application/add_reference_rules.h"
#include "features/study/presentation/widgets/analysis/multi_reference_weight_sheet.h"
#include "features/study/presentation/widgets/analysis/reference_weight_sheet.h"
#include "features/study/presentation/widgets/analysis/topic_verse_weight_sheet.h"
#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "services/topics/topic_scripture_queries.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/router_scope.h"

BibleStudyStore &StudyWorkspaceDeps::studyStore() const
{
    return store ? *store : AppStores::instance().study();
}

QString StudyWorkspaceDeps::translationId() const
{
    // Both branches yield a reference, so the store itself is used and not copied. The id is read
    // anew on each call, so a later launch sees a changed translation.
    return (translations ? *translations : AppStores::instance().translations()).translationId();
}

AppRouter *StudyWorkspaceDeps::routerFor(const QWidget *view) const
{
    return router ? router : routerOf(view);
}

namespace {

// A coroutine, so that the queries object and the by-value bookId stay in its frame until the
// lookup has finished.
Task<QSet<QString>> workspaceTopicBackbone(QString bookId, int chapter, int verse)
{
    const TopicScriptureQueries queries;
    auto lookup = queries.authoritativeTopicIdsForVerse(bookId, chapter, verse);
    co_return co_await lookup;
}

} // namespace

Task<QSet<QString>> StudyWorkspaceDeps::lookUpTopicBackbone(QString bookId, int chapter, int verse) const
{
    if (topicBackbone) {
        return topicBackbone(std::move(bookId), chapter, verse);
    }
    return workspaceTopicBackbone(std::move(bookId), chapter, verse);
}

Task<> StudyWorkspaceDeps::openTopicWeighing(QWidget *context, TopicVerseWeightRequest request) const
{
    if (openTopicWeight) {
        return openTopicWeight(context, std::move(request));
    }
    return showTopicVerseWeightSheet(context, std::move(request));
}

namespace {

// A plain function that only hands on the task. The callers are coroutines holding deps by value,
// so an injected callable stays alive in their frame for as long as they await its task.
Task<> openStudyPairSheet(QWidget *context, const StudyWorkspaceDeps &deps, ReferenceWeightArgs args)
{
    if (deps.openPairAnalysis) {
        return deps.openPairAnalysis(context, std::move(args));
    }
    return showReferenceWeightSheet(context, std::move(args));
}

Task<> openStudySynthesisSheet(QWidget *context, const StudyWorkspaceDeps &deps, MultiReferenceWeightArgs args)
{
    if (deps.openSynthesis) {
        return deps.openSynthesis(context, std::move(args));
    }
    return showMultiReferenceWeightSheet(context, std::move(args));
}

} // namespace

Task<> launchStudyPairAnalysis(
    QWidget *context, StudyWorkspaceDeps deps, BiblePassage source, BiblePassage target, ReferenceType type)
{
    auto opening = openStudyPairSheet(context, deps, referenceWeightArgs(type, source, target, deps.translationId(), deps.text));
    co_await opening;
}

Task<> launchStudySynthesis(
    QWidget *context, StudyWorkspaceDeps deps, QList<StudyLaunchPair> pairs, QString mode, BiblePassage source)
{
    auto opening = openStudySynthesisSheet(context, deps, studySynthesisArgs(pairs, mode, source, deps.translationId(), deps.text));
    co_await opening;
}

Task<> runStudySelection(QWidget *context, StudyWorkspaceDeps deps, QString passageId, QList<ReferenceLink> links,
    QStringList selectedIds, std::function<void()> clear)
{
    // The plan is complete before clear() runs, so emptying the selection cannot change what is
    // opened.
    const StudyRunPlan plan = planStudyRun(passageId, links, selectedIds, deps.studyStore(), deps.translationId(), deps.text);
    if (std::holds_alternative<StudyRunNothing>(plan)) {
        co_return;
    }
    // Cleared first, so that closing the sheet comes back to an empty selection.
    if (clear) {
        clear();
    }
    if (const auto *pair = std::get_if<ReferenceWeightArgs>(&plan)) {
        auto opening = openStudyPairSheet(context, deps, *pair);
        co_await opening;
    } else {
        // StudyRunNothing has returned above and the pair did not match, so std::get finds the
        // synthesis arguments here; it would throw on another alternative.
        auto opening = openStudySynthesisSheet(context, deps, std::get<MultiReferenceWeightArgs>(plan));
        co_await opening;
    }
}
