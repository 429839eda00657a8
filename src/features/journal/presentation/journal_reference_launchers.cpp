/*
 * Connects a sermon's references to the screens and player they open. The free functions turn a
 * JournalReference into what a view or the reader takes; app() wraps them in callbacks, and
 * withDefaults() fills the gaps of a partly set JournalRefLaunchers with those. The callbacks that
 * open views start their task and return at once, while playRecording hands its task back, because
 * _listenFrom needs the result to report a failure.
 */
#include "features/journal/presentation/journal_reference_launchers.h"

#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_references_rules.h"
#include "models/featured_verse.h"
#include "models/letters/letter_scripture_ref.h"
#include "services/bible/translation_store.h"
#include "services/navigation/location_navigator.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/feature_views/analyze_views.h"
#include "shared/widgets/feature_views/letter_views.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"

#include <QPointer>
#include <QWidget>

namespace {

const QString kJournalRefsTag = QStringLiteral("JournalReferences");

// The view's router as the reader's openers take it: a location replaces the current one.
class JournalRefNavigator final : public LocationNavigator
{
public:
    explicit JournalRefNavigator(AppRouter &router)
        : m_router(router)
    { }
    // Only the location is passed on; the second argument is dropped.
    void go(const QString &location, const QVariant &) override { m_router.go(location); }

private:
    AppRouter &m_router;
};

} // namespace

// Does nothing for a null context or one without a router. The navigator lives on this stack
// frame, so it must not be kept beyond the call to openBibleAt.
void openJournalRefInBible(QWidget *context, const JournalReference &reference)
{
    AppRouter *router = context ? routerOf(context) : nullptr;
    if (!router) {
        return;
    }
    JournalRefNavigator navigator(*router);
    openBibleAt(navigator, reference.bookId, reference.chapter, reference.verseStart);
}

// The reference is taken by value because the task can outlast the caller's own object; the
// callbacks in app() receive theirs by const reference.
Task<> previewJournalRef(QWidget *context, JournalReference reference)
{
    LetterScriptureRef ref;
    ref.bookId = reference.bookId;
    ref.chapterStart = reference.chapter;
    ref.verseStart = reference.verseStart;
    ref.verseEnd = reference.verseEnd;
    // Read once, when the sheet is asked for, from the app-wide store.
    QString translationId = AppStores::instance().translations().translationId();
    auto showing = ViewFactory<LetterScripturePreviewSheetView>::make(context, std::move(ref), std::move(translationId));
    co_await showing;
}

Task<> interpretiveWeightForRef(QWidget *context, JournalReference reference)
{
    auto launching = ViewFactory<AnalyzeInterpretiveLaunchView>::make(context, _passage(reference));
    co_await launching;
}

Task<> referenceWeightForRef(QWidget *context, JournalReference source, JournalReference target)
{
    auto launching = ViewFactory<AnalyzeThematicPairLaunchView>::make(context, _passage(source), _passage(target));
    co_await launching;
}

// The limit is applied before the passages are counted, and their order is kept: eight references
// with a limit of six give the first six. Duplicates are not removed, so the same reference given
// twice counts as a pair.
Task<> analyzeJournalRefs(QWidget *context, QList<JournalReference> references)
{
    QList<PassageRef> passages;
    for (qsizetype i = 0; i < references.size() && i < kJournalRefsMaxPicks; ++i) {
        passages.append(_passage(references[i]));
    }
    if (passages.size() < 2) {
        co_return;
    }
    if (passages.size() == 2) {
        auto launching = ViewFactory<AnalyzeThematicPairLaunchView>::make(context, passages[0], passages[1]);
        co_await launching;
        co_return;
    }
    auto launching = ViewFactory<AnalyzeThematicSynthesisLaunchView>::make(context, std::move(passages));
    co_await launching;
}

// The callbacks capture nothing and look up stores and routers when called, so the struct can be
// copied freely and built before any view exists.
JournalRefLaunchers JournalRefLaunchers::app()
{
    JournalRefLaunchers launchers;
    launchers.openInBible = [](QWidget *context, const JournalReference &reference) { openJournalRefInBible(context, reference); };
    launchers.preview = [](QWidget *context, const JournalReference &reference) {
        fireAndForget(previewJournalRef(context, reference), kJournalRefsTag);
    };
    launchers.interpretive = [](QWidget *context, const JournalReference &reference) {
        fireAndForget(interpretiveWeightForRef(context, reference), kJournalRefsTag);
    };
    launchers.referenceWeight = [](QWidget *context, const JournalReference &source, const JournalReference &target) {
        fireAndForget(referenceWeightForRef(context, source, target), kJournalRefsTag);
    };
    launchers.analyze = [](QWidget *context, const QList<JournalReference> &references) {
        fireAndForget(analyzeJournalRefs(context, references), kJournalRefsTag);
    };
    // Returns the task instead of detaching it, so the caller can await whether playing worked.
    launchers.playRecording = [](JournalEntry entry, std::chrono::milliseconds position) {
        return playJournalRecording(AppStores::instance().audio(), std::move(entry), position);
    };
    launchers.push = [](QWidget *context, const QString &route) {
        if (AppRouter *router = context ? routerOf(context) : nullptr) {
            router->push(route);
        }
    };
    return launchers;
}

// Works on a copy and leaves this object unchanged. With only `preview` set, that one is kept and
// the other six come from app(). Calling an empty std::function throws, so callers that fill in
// part of the struct need this first.
JournalRefLaunchers JournalRefLaunchers::withDefaults() const
{
    JournalRefLaunchers filled = *this;
    const JournalRefLaunchers defaults = app();
    if (!filled.openInBible) {
        filled.openInBible = defaults.openInBible;
    }
    if (!filled.preview) {
        filled.preview = defaults.preview;
    }
    if (!filled.interpretive) {
        filled.interpretive = defaults.interpretive;
    }
    if (!filled.referenceWeight) {
        filled.referenceWeight = defaults.referenceWeight;
    }
    if (!filled.analyze) {
        filled.analyze = defaults.analyze;
    }
    if (!filled.playRecording) {
        filled.playRecording = defaults.playRecording;
    }
    if (!filled.push) {
        filled.push = defaults.push;
    }
    return filled;
}

// The launchers are taken by value, which keeps the callback alive while its task runs.
Task<> _listenFrom(QWidget *context, JournalRefLaunchers launchers, JournalEntry entry, JournalReference reference)
{
    // The widget may be destroyed while the recording is being started; the QPointer then turns
    // null, where the raw pointer would dangle.
    const QPointer<QWidget> view(context);
    // The timestamp is in seconds: 95 becomes 95000 ms, and a reference without one plays from the
    // start.
    const std::chrono::milliseconds position = std::chrono::seconds(reference.timestamp.value_or(0));
    auto playing = launchers.playRecording(std::move(entry), position);
    const bool played = co_await playing;
    if (!played && view && view->isVisible()) {
        SnackSpec spec;
        spec.text = kJournalRecordingFailedText;
        spec.duration = SnackDuration::standard;
        auto showing = SnackHost::show(view, std::move(spec));
        co_await showing;
    }
}
