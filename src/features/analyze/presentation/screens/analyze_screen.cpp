/*
 * Runs the Analyze hub through a state object that loads the home data and refreshes the view when
 * something it depends on changes. Changes in the query controller, the inline panel or the window
 * size request a build, while a change in the activity history starts a new load that requests a
 * build when it ends. A spinner fills the stack until the first data arrives, then the desktop or
 * the narrow body takes its place.
 */
#include "features/analyze/presentation/screens/analyze_screen.h"

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/data/analyze_asset_loaders.h"
#include "features/analyze/data/analyze_topic_of_day_source.h"
#include "features/analyze/data/analyze_verse_of_day_source.h"
#include "features/analyze/data/mock_analyze_repository.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QStackedLayout>
#include <QVBoxLayout>

AnalyzeScreenState::AnalyzeScreenState(AnalyzeScreen &screen, AnalyzeScreenDeps deps)
    : m_screen(screen)
    , m_deps(std::move(deps))
    , m_repository(m_deps.repository)
{
    fillBackground(&m_screen, AppColors::scaffold());
    m_stack = new QStackedLayout(&m_screen);
    m_progress = new QWidget;
    auto *centre = new QVBoxLayout(m_progress);
    centre->addWidget(new CircularProgress(36, 3, m_progress, m_deps.ticker), 0, Qt::AlignCenter);
    m_stack->addWidget(m_progress);

    // The controller and the inline panel affect only how the loaded data is shown, so they ask
    // for a build; new history alters the data itself and needs a reload.
    connect(&controller(), &AnalyzeQueryController::changed, this, [this] { markNeedsBuild(); });
    connect(&m_host, &AnalyzeInlinePanelHost::changed, this, [this] { markNeedsBuild(); });
    AnalysisActivityStore &history = m_deps.history ? *m_deps.history : AnalysisActivityStore::instance();
    connect(&history, &AnalysisActivityStore::changed, this, [this] { reload(); });
    reload();
}

AnalyzeScreenState::~AnalyzeScreenState()
{
    // Set first, so that a change signalled while the members are torn down no longer requests a
    // build.
    m_closing = true;
}

AnalyzeQueryController &AnalyzeScreenState::controller() const
{
    return m_deps.controller ? *m_deps.controller : AppStores::instance().analyzeQuery();
}

QString AnalyzeScreenState::mainTranslation() const
{
    return (m_deps.launch.translations ? *m_deps.launch.translations : AppStores::instance().translations()).translationId();
}

// Creates the repository on first use unless one was supplied, then keeps returning the same one.
const MockAnalyzeRepository &AnalyzeScreenState::repository()
{
    if (!m_repository) {
        BibleStudyStore *store = m_deps.launch.store;
        // Captures only the store pointer and reads the current snapshot at each lookup, so topics
        // added later are found. An unknown id gives no topic.
        AnalyzeStudyTopicLookup storeTopic = [store](const QString &id) -> std::optional<Topic> {
            const BibleStudyStore &study = store ? *store : AppStores::instance().study();
            for (const Topic &topic : study.currentSnapshot().topics) {
                if (topic.id == id) {
                    return topic;
                }
            }
            return std::nullopt;
        };
        m_repository = std::make_shared<MockAnalyzeRepository>(StarterClustersLoader(), ClassicVersesLoader(),
            std::make_shared<SharedAnalyzeVerseOfDaySource>(), std::make_shared<SharedAnalyzeTopicOfDaySource>(storeTopic),
            mainTranslation(), AnalyzeHomeDeps{m_deps.history, nullptr});
    }
    return *m_repository;
}

bool AnalyzeScreenState::showsProgress() const
{
    return m_stack->currentWidget() == m_progress;
}

void AnalyzeScreenState::reload()
{
    ++m_loads;
    fireAndForget(loadHome(), QStringLiteral("AnalyzeScreen"));
}

Task<> AnalyzeScreenState::loadHome()
{
    QPointer<AnalyzeScreenState> self(this);
    // Marks this load as the newest. If loads 1 and 2 overlap and 1 finishes last, its ticket 1 no
    // longer matches 2 and its older data is thrown away.
    const int ticket = ++m_loadTicket;
    // The repository outlives this load even if the screen goes.
    repository();
    std::shared_ptr<const MockAnalyzeRepository> keep = m_repository;
    auto loading = keep->loadHome();
    AnalyzeHomeData home = co_await loading;
    // Dropped once the screen has gone, and when a later load was started meanwhile.
    if (!self || m_closing || ticket != m_loadTicket) {
        co_return;
    }
    // The previous data stays in place until this point, so a reload does not bring the spinner
    // back.
    m_home = std::move(home);
    markNeedsBuild();
}

void AnalyzeScreenState::markNeedsBuild()
{
    if (m_closing) {
        return;
    }
    m_buildQueue.request();
}

void AnalyzeScreenState::build()
{
    if (m_closing) {
        return;
    }
    // A window narrowed below the desktop width closes its inline analysis after the frame.
    if (!AnalyzeInlinePanelHost::hasInlineHost(&m_screen) && m_host.panel()) {
        // Remembers which panel was open, as the close runs only after the frame. The width is
        // checked again then, since the window may have been widened in the meantime.
        const int generation = m_host.generation();
        QPointer<AnalyzeScreenState> self(this);
        FrameScheduler::instance().postFrame(this, [self, generation] {
            if (self && !AnalyzeInlinePanelHost::hasInlineHost(&self->m_screen)) {
                self->m_host.closeInline(generation);
            }
        });
    }
    if (!m_home) {
        m_stack->setCurrentWidget(m_progress);
        return;
    }
    const bool desktop = useDesktopShell(&m_screen);
    // The body is built anew only when the layout switches between desktop and narrow; otherwise
    // the existing one is just updated.
    if (m_bodyDesktop != desktop) {
        buildBody(desktop);
    }
    updateBody();
}

AnalyzeScreen::AnalyzeScreen(AnalyzeScreenDeps deps, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeScreen"));
    m_state = std::make_unique<AnalyzeScreenState>(*this, std::move(deps));
}

// The state is a member, so it is destroyed before the QWidget base deletes the child widgets it
// points to.
AnalyzeScreen::~AnalyzeScreen() = default;

// A new size may cross the desktop width, so the build has to choose the layout again and check
// the inline panel.
void AnalyzeScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_state->markNeedsBuild();
}
