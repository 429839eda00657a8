/*
 * Turns what the user does on the Analyze tab into changes of the query controller's selection and
 * into launched analyses. Taps arrive through the callbacks of sectionActions() or the public
 * methods; those that open a picker or another screen run as coroutines, wait for the answer and
 * then change the selection. analyze() reads that selection back from the controller, so it has to
 * be set before the call. Functions set in m_deps take precedence over the app's own for launches,
 * picks and pushes.
 */
#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/presentation/screens/analyze_screen.h"
#include "features/analyze/presentation/widgets/analyze_passage_picker.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/scroll_bar_run.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using namespace std::chrono_literals;

// Past any selection, so the pick is always added.
constexpr int kAnalyzeAddSlot = 1048576;

// When no router is found for `context` the answer is an invalid QVariant, which runSeeAll() and
// runBrowseTopics() take as nothing chosen.
Task<QVariant> analyzeScreenPush(QWidget *context, QString location)
{
    AppRouter *router = routerOf(context);
    if (!router) {
        co_return QVariant();
    }
    const SharedFuture<QVariant> answer = router->pushForResult(location);
    co_return co_await answer;
}

// The arguments come by value because the coroutine outlives the call: the copies in its frame
// stay valid while the pushed screen is open. What that screen closes with is dropped.
Task<> analyzeScreenPushOnly(
    std::function<Task<QVariant>(QWidget *, QString)> push, QPointer<QWidget> screen, QString location)
{
    auto pushing = push ? push(screen, location) : analyzeScreenPush(screen, location);
    co_await pushing;
}

Task<> analyzeScreenSnack(QWidget *view, QString text)
{
    auto showing = SnackHost::show(view, SnackSpec{std::move(text), SnackDuration::standard});
    co_await showing;
}

} // namespace

void AnalyzeScreenState::analyze()
{
    // A copy, so the launch works on one fixed selection even if the controller changes during it.
    const AnalyzeQueryState state = controller().state();
    if (state.passages.isEmpty()) {
        return;
    }
    const AnalysisPresenter present = m_host.inlinePresenter(&m_screen);
    switch (state.mode()) {
    case AnalyzeMode::synthesis:
        if (m_deps.launchSynthesis) {
            m_deps.launchSynthesis(&m_screen, state.passages, state.referenceType, present);
        } else {
            fireAndForget(launchSynthesisAnalysis(&m_screen, m_deps.launch, state.passages, state.referenceType, present),
                QStringLiteral("AnalyzeScreen"));
        }
        break;
    // Reads passages 0 and 1, so this mode must mean that at least two are selected; their order
    // decides which is first and which second.
    case AnalyzeMode::reference:
        if (m_deps.launchReference) {
            m_deps.launchReference(&m_screen, state.passages.at(0), state.passages.at(1), state.referenceType, present);
        } else {
            fireAndForget(
                launchReferenceAnalysis(&m_screen, m_deps.launch, state.passages.at(0), state.passages.at(1), state.referenceType, present),
                QStringLiteral("AnalyzeScreen"));
        }
        break;
    case AnalyzeMode::verseWeight:
        if (m_deps.launchVerse) {
            m_deps.launchVerse(&m_screen, state.weightKind, state.passages.first(), present);
        } else {
            fireAndForget(launchVerseWeightAnalysis(&m_screen, m_deps.launch, state.weightKind, state.passages.first(), present),
                QStringLiteral("AnalyzeScreen"));
        }
        break;
    }
}

// Launches a pair as it stands, with its own reference type, and leaves the controller's selection
// alone, unlike analyze(), which works from that selection.
void AnalyzeScreenState::launchPair(const AnalysisPair &pair)
{
    const AnalysisPresenter present = m_host.inlinePresenter(&m_screen);
    if (m_deps.launchReference) {
        m_deps.launchReference(&m_screen, pair.first, pair.second, pair.type, present);
    } else {
        fireAndForget(launchReferenceAnalysis(&m_screen, m_deps.launch, pair.first, pair.second, pair.type, present),
            QStringLiteral("AnalyzeScreen"));
    }
}

void AnalyzeScreenState::pickSlot(int slot)
{
    fireAndForget(runPick(slot), QStringLiteral("AnalyzeScreen"));
}

void AnalyzeScreenState::addPassage()
{
    pickSlot(kAnalyzeAddSlot);
}

Task<> AnalyzeScreenState::runPick(int slot)
{
    QPointer<AnalyzeScreenState> self(this);
    auto picking = m_deps.pickPassage ? m_deps.pickPassage(&m_screen, mainTranslation()) : showPassagePicker(&m_screen, mainTranslation());
    const std::optional<PassageRef> picked = co_await picking;
    // `self` must be tested first: once the state object is gone, reading m_closing would touch
    // freed memory.
    if (!self || m_closing || !picked) {
        co_return;
    }
    AnalyzeQueryController &query = controller();
    // Worked out after the wait, since the selection may have changed while the picker was open.
    // With three passages, slot 1 replaces the second one; slot 3 or the add slot gives false and
    // adds.
    const bool replacing = slot < query.state().passages.size();
    // The slot being replaced goes along with the question, or -1 when adding. A yes leaves the
    // selection as it is and only tells the user.
    if (query.holds(*picked, replacing ? slot : -1)) {
        fireAndForget(analyzeScreenSnack(&m_screen, picked->label() + QStringLiteral(" is already in this analysis.")),
            QStringLiteral("AnalyzeScreen"));
        co_return;
    }
    if (replacing) {
        query.replacePassage(slot, *picked);
    } else {
        query.addPassage(*picked);
    }
}

void AnalyzeScreenState::scrollToTop()
{
    if (m_scroll && m_scrollRun) {
        m_scrollRun->run(m_scroll->verticalScrollBar(), 0, 320ms, Curves::easeOutCubic());
    }
}

// Opens the list named by `kind` and analyses what the user picks there. `kind` both ends the path
// and decides which type of answer is accepted.
Task<> AnalyzeScreenState::runSeeAll(QString kind)
{
    QPointer<AnalyzeScreenState> self(this);
    const QString location = QStringLiteral("/analyze/see-all/") + kind;
    auto pushing = m_deps.push ? m_deps.push(&m_screen, location) : analyzeScreenPush(&m_screen, location);
    const QVariant value = co_await pushing;
    // A value arriving after the screen closed is dropped.
    if (!self || m_closing || !value.isValid()) {
        co_return;
    }
    AnalyzeQueryController &query = controller();
    // Type and kind must both fit: a FeaturedVerse from the "pairs" list, say, matches no branch
    // and leaves the selection, the scroll position and the panel untouched.
    if (value.canConvert<AnalysisPair>() && kind == QStringLiteral("pairs")) {
        const AnalysisPair pair = value.value<AnalysisPair>();
        query.setPair(pair.first, pair.second, pair.type);
    } else if (value.canConvert<FeaturedVerse>() && kind == QStringLiteral("verses")) {
        query.setSingle(value.value<FeaturedVerse>().passage);
    } else if (value.canConvert<StarterCluster>() && kind == QStringLiteral("clusters")) {
        query.setCluster(value.value<StarterCluster>().refs);
    } else {
        co_return;
    }
    scrollToTop();
    analyze();
}

void AnalyzeScreenState::seeAllPairs()
{
    fireAndForget(runSeeAll(QStringLiteral("pairs")), QStringLiteral("AnalyzeScreen"));
}

void AnalyzeScreenState::seeAllVerses()
{
    fireAndForget(runSeeAll(QStringLiteral("verses")), QStringLiteral("AnalyzeScreen"));
}

void AnalyzeScreenState::seeAllClusters()
{
    fireAndForget(runSeeAll(QStringLiteral("clusters")), QStringLiteral("AnalyzeScreen"));
}

// Only selects the chosen verse and scrolls up; no analysis starts here. An invalid answer needs
// no check of its own, because it does not convert to a HeavyVerse.
Task<> AnalyzeScreenState::runBrowseTopics()
{
    QPointer<AnalyzeScreenState> self(this);
    const QString location = QStringLiteral("/analyze/browse-topics");
    auto pushing = m_deps.push ? m_deps.push(&m_screen, location) : analyzeScreenPush(&m_screen, location);
    const QVariant value = co_await pushing;
    if (!self || m_closing || !value.canConvert<HeavyVerse>()) {
        co_return;
    }
    controller().setSingle(value.value<HeavyVerse>().passage);
    scrollToTop();
}

// The callbacks for the hub's sections come in three sorts. Featured and topic verses, classic
// pairs and starter clusters set the selection and analyse at once; heavy verses and recent verses
// or clusters only set it; a recent pair is launched without touching it.
AnalyzeContextualActions AnalyzeScreenState::sectionActions()
{
    AnalyzeContextualActions actions;
    actions.top.onFeaturedVerse = [this](const FeaturedVerse &verse) {
        // A verse of several passages goes in as a cluster, so that all of them are selected and
        // not `passage` alone.
        if (verse.isMultiPassage()) {
            controller().setCluster(verse.allPassages());
        } else {
            controller().setSingle(verse.passage);
        }
        scrollToTop();
        analyze();
    };
    actions.top.onTopicVerse = [this](const FeaturedTopicVerse &topic) {
        controller().setSingle(topic.passage, WeightKind::topic);
        scrollToTop();
        analyze();
    };
    actions.top.onHeavyVerse = [this](const HeavyVerse &verse) {
        controller().setSingle(verse.passage);
        scrollToTop();
    };
    actions.top.onBrowseTopics = [this] { fireAndForget(runBrowseTopics(), QStringLiteral("AnalyzeScreen")); };
    actions.onClassicPair = [this](const AnalysisPair &pair) {
        controller().setPair(pair.first, pair.second, pair.type);
        scrollToTop();
        analyze();
    };
    actions.onStarterCluster = [this](const StarterCluster &cluster) {
        controller().setCluster(cluster.refs);
        scrollToTop();
        analyze();
    };
    actions.history.onVerse = [this](const RecentVerse &verse) {
        controller().setSingle(verse.passage);
        scrollToTop();
    };
    actions.history.onCluster = [this](const RecentCluster &cluster) {
        controller().setCluster(cluster.refs);
        scrollToTop();
    };
    actions.history.onPair = [this](const RecentAnalysis &pair) { launchPair(pair.pair); };
    // My Analyses changes the selection itself; nothing comes back.
    actions.history.onSeeAll = [this] {
        fireAndForget(
            analyzeScreenPushOnly(m_deps.push, &m_screen, QStringLiteral("/analyze/my-analyses")), QStringLiteral("AnalyzeScreen"));
    };
    actions.onSeeAllPairs = [this] { seeAllPairs(); };
    actions.onSeeAllVerses = [this] { seeAllVerses(); };
    actions.onSeeAllClusters = [this] { seeAllClusters(); };
    return actions;
}
