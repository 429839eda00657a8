/*
 * Starts the hub's analyses as coroutines that gather what a sheet needs and then await the sheet.
 * Where AnalyzeLaunchDeps carries a store, text source, topic lookup or open function, it is used
 * in place of the app's own. The widget can vanish while a read is suspended, so analyzeLaunchGone
 * is asked at the start and again after each read, before anything is shown. withAnalyzeLaunches
 * offers the same launches as chat callbacks that nobody awaits.
 */
#include "features/analyze/presentation/screens/analyze_launch.h"

#include "constants/bible_translations.h"
#include "features/analyze/application/analyze_launch_rules.h"
#include "features/study/presentation/widgets/analysis/multi_reference_weight_sheet.h"
#include "features/study/presentation/widgets/analysis/reference_weight_sheet.h"
#include "features/study/presentation/widgets/analysis/topic_verse_weight_sheet.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "services/topics/topic_scripture_queries.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QPointer>
#include <QWidget>

namespace {

QString analyzeLaunchMainTranslation(const AnalyzeLaunchDeps &deps)
{
    return (deps.translations ? *deps.translations : AppStores::instance().translations()).translationId();
}

BibleTextSource &analyzeLaunchText(const AnalyzeLaunchDeps &deps)
{
    return deps.text ? *deps.text : BibleTextSource::app();
}

// Takes deps by reference across a suspension, so the caller must keep it alive until the task
// ends; launchVerseWeightAnalysis does so by holding its own copy while it awaits.
Task<QSet<QString>> analyzeLaunchVerseTopics(const AnalyzeLaunchDeps &deps, QString bookId, int chapter, int verse)
{
    if (deps.verseTopicIds) {
        auto asking = deps.verseTopicIds(std::move(bookId), chapter, verse);
        co_return co_await asking;
    }
    // Lives in the coroutine frame, so it outlasts the lookup awaited below.
    const TopicScriptureQueries queries;
    auto lookup = queries.authoritativeTopicIdsForVerse(bookId, chapter, verse);
    co_return co_await lookup;
}

// The text is taken by value because the launch that starts the snack returns without waiting for
// it.
Task<> analyzeLaunchSnack(QWidget *view, QString text)
{
    auto showing = SnackHost::show(view, SnackSpec{std::move(text), SnackDuration::standard});
    co_await showing;
}

// The QPointer turns null when the widget is destroyed. A widget that still exists but is hidden
// also counts as gone, so no sheet opens over a screen the user has left.
bool analyzeLaunchGone(const QPointer<QWidget> &context)
{
    return !context || !context->isVisible();
}

} // namespace

// The interpretive kind reads the passage's text first, the topic kind the topics of its first
// verse. Both end silently if the view goes away meanwhile.
Task<> launchVerseWeightAnalysis(
    QWidget *context, AnalyzeLaunchDeps deps, WeightKind kind, PassageRef passage, AnalysisPresenter present)
{
    QPointer<QWidget> view(context);
    if (analyzeLaunchGone(view)) {
        co_return;
    }
    const QString main = analyzeLaunchMainTranslation(deps);
    if (kind == WeightKind::interpretive) {
        // The text is read in the translation that resolveAnalysisTranslation returns, which need
        // not be the main one; the sheet is given both.
        const QString analysis = resolveAnalysisTranslation(main);
        auto reading = analyzeLaunchText(deps).getVerseRange(
            passage.bookId, passage.chapter, passage.verseStart, analyzeLastVerse(passage), analysis);
        const QString text = co_await reading;
        if (analyzeLaunchGone(view)) {
            co_return;
        }
        InterpretiveSheetInputs inputs{passage.label(), text, analysis, main, passage.bookId, passage.chapter, passage.verseStart};
        if (deps.openInterpretive) {
            auto opening = deps.openInterpretive(view, std::move(inputs), std::move(present));
            co_await opening;
        } else {
            auto opening = showInterpretiveWeightSheet(view, std::move(inputs), std::move(present));
            co_await opening;
        }
        co_return;
    }

    auto asking = analyzeLaunchVerseTopics(deps, passage.bookId, passage.chapter, passage.verseStart);
    const QSet<QString> ids = co_await asking;
    if (analyzeLaunchGone(view)) {
        co_return;
    }
    const BibleStudyStore &store = deps.store ? *deps.store : AppStores::instance().study();
    const QList<TopicWeightInput> topics = analyzeTopicCandidates(store, passage.bookId, passage.chapter, passage.verseStart, ids);
    // With nothing to weigh, a snack takes the place of the sheet. It is not awaited, so the
    // launch ends at once.
    if (topics.isEmpty()) {
        fireAndForget(analyzeLaunchSnack(view, kAnalyzeNoTopicsText), QStringLiteral("AnalyzeLaunch"));
        co_return;
    }
    // Filled by position, so the order must follow the fields of TopicVerseWeightRequest. For John
    // 3:16 the chapter is 3 and the last value, firstVerse, is 16.
    TopicVerseWeightRequest request{passage.bookId, passage.chapter, passage.label(), topics, main, passage.verseStart};
    if (deps.openTopicWeight) {
        auto opening = deps.openTopicWeight(view, std::move(request), present);
        co_await opening;
    } else {
        auto opening = showTopicVerseWeightSheet(view, std::move(request), std::move(present));
        co_await opening;
    }
}

Task<> launchReferenceAnalysis(QWidget *context, AnalyzeLaunchDeps deps, PassageRef first, PassageRef second,
    AnalyzeHub::ReferenceType type, AnalysisPresenter present)
{
    QPointer<QWidget> view(context);
    if (analyzeLaunchGone(view)) {
        co_return;
    }
    const QString main = analyzeLaunchMainTranslation(deps);
    // Only the second passage's text is read here; the first goes into the arguments as a
    // reference alone. Unlike the interpretive launch, this one reads in the main translation.
    auto reading = analyzeLaunchText(deps).getVerseRange(second.bookId, second.chapter, second.verseStart, analyzeLastVerse(second), main);
    const QString text = co_await reading;
    if (analyzeLaunchGone(view)) {
        co_return;
    }
    ReferenceWeightArgs args = analyzeReferenceArgs(first, second, text, type, main);
    if (deps.openReference) {
        auto opening = deps.openReference(view, std::move(args), present);
        co_await opening;
    } else {
        auto opening = showReferenceWeightSheet(view, std::move(args), std::move(present));
        co_await opening;
    }
}

Task<> launchSynthesisAnalysis(
    QWidget *context, AnalyzeLaunchDeps deps, QList<PassageRef> passages, AnalyzeHub::ReferenceType type, AnalysisPresenter present)
{
    QPointer<QWidget> view(context);
    // Nothing is awaited before the sheet opens, so this single check is enough. An empty list
    // ends the launch without a message.
    if (analyzeLaunchGone(view) || passages.isEmpty()) {
        co_return;
    }
    MultiReferenceWeightArgs args = analyzeSynthesisArgs(passages, type, analyzeLaunchMainTranslation(deps));
    if (deps.openSynthesis) {
        auto opening = deps.openSynthesis(view, std::move(args), present);
        co_await opening;
    } else {
        auto opening = showMultiReferenceWeightSheet(view, std::move(args), std::move(present));
        co_await opening;
    }
}

// Fills only the callbacks that are still empty, so one set by the caller stays. Each lambda holds
// its own copy of deps, because it can run long after this function has returned and more than
// once.
AiChatInsightLaunches withAnalyzeLaunches(AiChatInsightLaunches launches, AnalyzeLaunchDeps deps)
{
    const QString tag = QStringLiteral("AiChatInsightChips");
    if (!launches.interpretive) {
        launches.interpretive = [deps, tag](QWidget *context, PassageRef passage) {
            fireAndForget(launchVerseWeightAnalysis(context, deps, WeightKind::interpretive, std::move(passage)), tag);
        };
    }
    if (!launches.compare) {
        launches.compare = [deps, tag](QWidget *context, PassageRef source, PassageRef target) {
            // The callback carries no reference type, so a comparison is launched as thematic, and
            // the synthesis below likewise.
            fireAndForget(
                launchReferenceAnalysis(context, deps, std::move(source), std::move(target), AnalyzeHub::ReferenceType::thematic), tag);
        };
    }
    if (!launches.synthesis) {
        launches.synthesis = [deps, tag](QWidget *context, QList<PassageRef> passages) {
            fireAndForget(launchSynthesisAnalysis(context, deps, std::move(passages), AnalyzeHub::ReferenceType::thematic), tag);
        };
    }
    return launches;
}
