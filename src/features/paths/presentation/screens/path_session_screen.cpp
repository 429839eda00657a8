/*
 * Sets up the session screen and loads its run. The constructor shows a spinner and starts load(),
 * which readies the stores, loads the document, plans the path, builds the questions and finds the
 * place to resume, then calls rebuild(). Load errors and refusals go through fail(), which shows a
 * message instead. Leaving and replacing the screen use the injected callbacks first and the
 * surrounding router otherwise.
 */
#include "features/paths/presentation/screens/path_session_screen.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/path_questions.h"
#include "features/paths/application/path_session_plan.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/review/application/review_store.h"
#include "l10n/paths_strings.h"
#include "models/confession_document.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// Fills the collaborators left empty, so the screen can use them without testing. The sources,
// close and replaceLocation functions may stay empty, as their callers choose the fallback when
// they run.
PathSessionDeps pathSessionDepsOrApp(PathSessionDeps deps)
{
    AppStores &stores = AppStores::instance();
    if (!deps.progress) {
        deps.progress = &stores.pathProgressStoreProvider();
    }
    if (!deps.review) {
        deps.review = &stores.review();
    }
    if (!deps.telemetry) {
        deps.telemetry = &PathsTelemetry::instance();
    }
    if (!deps.streak) {
        deps.streak = &stores.devotionalStreak();
    }
    if (!deps.language) {
        deps.language = &stores.pathsLanguageProvider();
    }
    if (!deps.loadDocument) {
        deps.loadDocument = [](QString setId, StudyLanguage language) { return loadPathsDocument(std::move(setId), language); };
    }
    if (!deps.buildQuestions) {
        deps.buildQuestions = [](StudyPath path, ConfessionDocument document, int runs, PathQuestionSources sources) {
            return buildPathQuestions(std::move(path), std::move(document), runs, std::move(sources));
        };
    }
    return deps;
}

} // namespace

PathSessionScreen::PathSessionScreen(QString setId, int index, PathSessionDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_setId(std::move(setId))
    , m_index(index)
    , m_deps(pathSessionDepsOrApp(std::move(deps)))
{
    setObjectName(QStringLiteral("PathSessionScreen"));
    fillBackground(this, AppColors::scaffold());
    m_content = new QWidget(this);
    auto *centre = new QHBoxLayout(m_content);
    centre->setContentsMargins(0, 8, 0, 0);
    auto *column = new QWidget;
    column->setMaximumWidth(720);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    centre->addStretch(1);
    // The large stretch gives the column nearly all the width until it reaches its maximum of 720;
    // the side stretches share the rest. At a width of 1000 each side gets 140.
    centre->addWidget(column, 1000);
    centre->addStretch(1);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // The top row and the body have separate holders, so a streak change can swap the row without
    // touching the question.
    m_topHolder = new QVBoxLayout;
    stack->addLayout(m_topHolder);
    m_bodyHolder = new QVBoxLayout;
    stack->addLayout(m_bodyHolder, 1);
    connect(m_deps.streak, &DevotionalStreakStore::changed, this, &PathSessionScreen::rebuildTopRow);
    // m_loading starts as true, so this first call shows the spinner. Both holders must exist by
    // now.
    rebuild();
    fireAndForget(load(), QStringLiteral("PathSession"));
}

PathSessionScreen::~PathSessionScreen() = default;

StudyLanguage PathSessionScreen::language() const
{
    return m_deps.language->language();
}

bool PathSessionScreen::onQuestion() const
{
    // False while loading, after an error and once the index has reached the end, when the
    // completion is shown.
    return !m_loading && !m_error && m_path && m_questionIndex < m_questions.size();
}

void PathSessionScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The content sits in no layout of this widget, so its size is set by hand.
    m_content->setGeometry(rect());
}

Task<> PathSessionScreen::load()
{
    QPointer<PathSessionScreen> self = this;
    // The stores are held in locals, since they are used after awaits during which the screen may
    // be destroyed. For the same reason self is tested before members are touched again.
    PathProgressStore *progress = m_deps.progress;
    ReviewStore *review = m_deps.review;
    // Progress decides which path is open and where it resumes, so the store must be ready before
    // it is read.
    if (!progress->isInitialized()) {
        co_await progress->initialize();
    }
    if (!review->isLoaded()) {
        co_await review->initialize();
    }
    if (!self) {
        co_return;
    }
    const StudyLanguage language = this->language();
    const PathsStrings &strings = PathsStrings::forLanguage(language);
    // A local copy, because the catch block logs it even when the screen is gone.
    const QString setId = m_setId;
    const int index = m_index;
    try {
        ConfessionDocument document = co_await m_deps.loadDocument(setId, language);
        if (!self) {
            co_return;
        }
        const QList<StudyPath> paths = buildPaths(document, language);
        // Points into paths, which lives in the coroutine's frame until load() ends.
        const StudyPath *found = nullptr;
        for (const StudyPath &path : paths) {
            if (path.index == index) {
                found = &path;
            }
        }
        const bool completed = found && progress->progressFor(found->id()).completed;
        const PathSessionPlan plan = planPathSession(paths, index, progress->activeIndex(setId, int(paths.size())), completed, language);
        // A refusal brings its own message; any other failed plan gets the general one.
        if (plan.refusal) {
            fail(*plan.refusal);
            co_return;
        }
        if (plan.failed()) {
            fail(strings.pathNotBuilt);
            co_return;
        }
        const StudyPath path = *plan.path;
        const int runs = int(progress->progressFor(path.id()).runs);
        QList<PathQuestion> questions = co_await m_deps.buildQuestions(path, std::move(document), runs, sources(language));
        if (!self) {
            co_return;
        }
        // Progress is read afresh after the await, as it may have changed while the questions were
        // being built.
        const PathSessionResume resume = pathSessionResume(progress->progressFor(path.id()), int(questions.size()));
        // There is no await between these assignments and rebuild(), so no other event sees a
        // half-filled session.
        m_path = path;
        m_nextPath = plan.nextPath;
        m_questions = std::move(questions);
        m_questionIndex = resume.questionIndex;
        m_correct = resume.correct;
        m_loading = false;
        rebuild();
        // A run without questions is not reported as started and saves no place.
        if (!m_questions.isEmpty()) {
            m_deps.telemetry->pathStarted();
            co_await progress->advance(path.id(), resume.questionIndex, resume.correct, int(m_questions.size()));
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[PathSession] ") + setId + QStringLiteral(" could not be built: ") + QString::fromUtf8(error.what()));
        if (self) {
            fail(strings.pathNotBuilt);
        }
    }
}

void PathSessionScreen::fail(QString message)
{
    // Loading must end first: rebuild() tests it before the error and would otherwise keep the
    // spinner.
    m_loading = false;
    m_error = std::move(message);
    rebuild();
}

void PathSessionScreen::closeScreen()
{
    if (m_deps.close) {
        m_deps.close();
    } else if (AppRouter *router = routerOf(this)) {
        router->pop();
    }
}

void PathSessionScreen::replaceWith(const QString &location)
{
    if (m_deps.replaceLocation) {
        m_deps.replaceLocation(location);
    } else if (AppRouter *router = routerOf(this)) {
        router->pushReplacement(location);
    }
}

void registerPathSessionScreens(ScreenFactory &screens, PathSessionDeps deps)
{
    // The lambda keeps a copy of deps for every screen it makes. A route without an index opens
    // path 1.
    screens.registerScreen(QStringLiteral("PathSessionScreen"), [deps](const RouteMatch &match, AppRouter &) -> QWidget * {
        const RouteArgument *setId = match.argument(QStringLiteral("setId"));
        const RouteArgument *index = match.argument(QStringLiteral("index"));
        return new PathSessionScreen(setId ? setId->value.toString() : QString(), index ? index->value.toInt() : 1, deps);
    });
}
