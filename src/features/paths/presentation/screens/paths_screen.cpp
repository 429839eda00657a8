/*
 * Shows either the trivia hub or the list of paths in a catechism set, under a shared header and
 * mode switch. buildBody() swaps the two when the mode changes. For the list, watchSet() follows
 * the right set, reloadSet() starts a load, loadSet() awaits it and showList() puts the result on
 * the page. Progress and preference changes enter again at watchSet(), and a generation number
 * drops loads that a newer one has overtaken.
 */
#include "features/paths/presentation/screens/paths_screen.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/presentation/screens/trivia_book_journey_screen.h"
#include "features/paths/presentation/widgets/path_list_views.h"
#include "features/paths/presentation/widgets/paths_home_cards.h"
#include "features/paths/presentation/widgets/quiz_streak_report.h"
#include "features/settings/application/catechism_sources.h"
#include "models/feature_tour.h"
#include "services/preferences/widget_preferences_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/feature_views/devotional_views.h"
#include "shared/widgets/hideable_header.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/study_language_scope.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kPathsColumnMaxWidth = 760;
constexpr int kPathsStreakChipSize = 40;

// Takes the spec by value so that the coroutine's frame owns it for as long as the hint is
// awaited.
Task<> pathsShowHint(QWidget *context, SnackSpec spec)
{
    co_await SnackHost::show(context, std::move(spec));
}

} // namespace

PathsScreen::PathsScreen(PathsScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_columnBox(new QWidget(this))
    , m_column(new QVBoxLayout(m_columnBox))
{
    AppStores &stores = AppStores::instance();
    // Each collaborator left null is taken from the app. This must come before the header and body
    // are built, since both use these pointers without testing them.
    if (!m_deps.streak) {
        m_deps.streak = &stores.devotionalStreak();
    }
    if (!m_deps.progress) {
        m_deps.progress = &stores.pathProgressStoreProvider();
    }
    if (!m_deps.widget) {
        m_deps.widget = &stores.widgetPreferences();
    }
    if (!m_deps.paths) {
        m_deps.paths = &stores.pathsForSetProvider();
    }
    if (!m_deps.mode) {
        m_deps.mode = &pathsModeProvider();
    }
    if (!m_deps.language) {
        m_deps.language = &stores.pathsLanguageProvider();
    }
    if (!m_deps.telemetry) {
        m_deps.telemetry = &PathsTelemetry::instance();
    }
    if (!m_deps.bottomNav) {
        m_deps.bottomNav = &stores.bottomNav();
    }
    // The hub navigates with the page's router unless it was given its own.
    if (!m_deps.trivia.router) {
        m_deps.trivia.router = m_deps.router;
    }
    setObjectName(QStringLiteral("PathsScreen"));
    fillBackground(this, AppColors::scaffold());
    // The scope is set before buildHeader(), because the header pills read their language from it
    // as they are made.
    StudyLanguageScope::set(this, m_deps.language->language());

    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The header must come first: it fills places 0 and 1 of the column, and buildBody() inserts
    // the mode switch at place 2.
    buildHeader();
    buildBody();

    connect(m_deps.mode, &PathsModeValue::changed, this, &PathsScreen::buildBody);
    connect(m_deps.language, &PathsLanguageProvider::changed, this, [this] {
        StudyLanguageScope::set(this, m_deps.language->language());
        m_header->setTitle(pathsPageTitle(language()));
        rebuildHeaderActions();
        // The set's paths announce their reload in the new language themselves.
        if (m_hub) {
            // The mode itself has not changed, so buildBody() would return early. Clearing the
            // built mode makes it create the hub again in the new language.
            m_builtMode.reset();
            buildBody();
        } else {
            scheduleList();
        }
    });
    connect(m_deps.streak, &DevotionalStreakStore::changed, this, [this] {
        if (m_chips) {
            QWidget *fresh = ViewFactory<DevotionalStreakChipsView>::make(
                std::max(0, m_deps.streak->currentStreak()), kPathsStreakChipSize, m_headerRow);
            if (fresh) {
                // replaceWidget hands back the old layout item, which the caller must delete. The
                // old chips widget is not deleted with it and goes separately.
                delete m_headerRow->layout()->replaceWidget(m_chips, fresh);
                m_chips->deleteLater();
                m_chips = fresh;
            }
        }
    });
    connect(m_deps.progress, &PathProgressStore::changed, this, [this] {
        // Progress also takes part in choosing the set shown, so the set is checked before the
        // list is redrawn.
        watchSet();
        scheduleList();
    });
    connect(m_deps.widget, &WidgetPreferencesStore::changed, this, &PathsScreen::watchSet);

    // The page's opening counts with the mode it opened in.
    m_deps.telemetry->pageOpened(mode());
}

PathsScreen::~PathsScreen()
{
    // Closes the visit that pageOpened() began at the end of the constructor.
    m_deps.telemetry->pageLeft();
}

PathsMode PathsScreen::mode() const
{
    return m_deps.mode->mode();
}

StudyLanguage PathsScreen::language() const
{
    return m_deps.language->language();
}

AppRouter *PathsScreen::router() const
{
    // Looked up on each call and not stored, so it follows the place the screen has in the widget
    // tree at that time.
    return m_deps.router ? m_deps.router : routerOf(this);
}

void PathsScreen::buildHeader()
{
    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(20, 12, 20, 4);
    m_header = new PageHeader(pathsPageTitle(language()), 28, nullptr, new FeatureTourButton(FeatureTour::paths));
    headerColumn->addWidget(m_header);
    m_column->addWidget(new HideableHeader(header, *m_deps.bottomNav));

    m_headerRow = new QWidget(m_columnBox);
    auto *row = new QHBoxLayout(m_headerRow);
    row->setContentsMargins(20, 4, 20, 8);
    row->setSpacing(8);
    m_chips = ViewFactory<DevotionalStreakChipsView>::make(std::max(0, m_deps.streak->currentStreak()), kPathsStreakChipSize, m_headerRow);
    // The factory may give no chips; the row then starts with its stretch, and later streak
    // changes are skipped.
    if (m_chips) {
        row->addWidget(m_chips, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    m_actions = makeHeaderActions();
    if (m_actions) {
        row->addWidget(m_actions, 0, Qt::AlignVCenter);
        // Both members point to the same widget, so rebuildHeaderActions() must move them
        // together.
        m_customize = m_actions;
    }
    m_column->addWidget(m_headerRow);
}

QWidget *PathsScreen::makeHeaderActions()
{
    const QPointer<PathsScreen> self(this);
    return ViewFactory<DevotionalHeaderActionsView>::make(
        [self] {
            if (self) {
                self->_showStreakReport();
            }
        },
        [self] {
            if (self) {
                self->customize();
            }
        },
        m_headerRow);
}

void PathsScreen::rebuildHeaderActions()
{
    // The pills take their words from the language in scope when they are made.
    QWidget *fresh = makeHeaderActions();
    // Without both an old and a new widget there is nothing to swap. The fresh one has no place in
    // the layout then and is deleted at once.
    if (!fresh || !m_actions) {
        delete fresh;
        return;
    }
    delete m_headerRow->layout()->replaceWidget(m_actions, fresh);
    // The press that changed the language may still be in hand: the old pills go after it.
    m_actions->hide();
    m_actions->deleteLater();
    m_actions = fresh;
    m_customize = fresh;
}

void PathsScreen::chooseMode(PathsMode mode)
{
    // The body is not rebuilt here directly: the mode's changed signal runs buildBody(). The
    // choice is then stored and reported.
    m_deps.mode->setMode(mode);
    rememberPathsMode(mode, m_deps.prefs);
    m_deps.telemetry->modeShown(mode);
}

void PathsScreen::customize()
{
    // One button serves both modes and opens the settings sheet that belongs to the mode on
    // screen.
    if (mode() == PathsMode::trivia) {
        fireAndForget(showTriviaSettingsSheet(this, m_deps.triviaSheet), QStringLiteral("[PathsScreen] trivia settings"));
    } else {
        fireAndForget(showPathsSettingsSheet(this, m_deps.pathsSheet), QStringLiteral("[PathsScreen] paths settings"));
    }
}

void PathsScreen::_showStreakReport()
{
    fireAndForget(showQuizStreakReport(this, *m_deps.streak), QStringLiteral("[PathsScreen] streak report"));
}

void PathsScreen::setBody(QWidget *body)
{
    // The old body leaves the column before the new one is added at the end with all the spare
    // height.
    retireLaidContent(m_column, m_body);
    m_body = body;
    m_column->addWidget(body, 1);
}

void PathsScreen::buildBody()
{
    const PathsMode shown = mode();
    // A change signal that brings no new mode stops here, which keeps the present body and its
    // scroll position.
    if (m_builtMode == shown) {
        return;
    }
    m_builtMode = shown;
    const QPointer<PathsScreen> self(this);
    if (m_switch) {
        m_column->removeWidget(m_switch);
        // A tap on this very switch can lead here through chooseMode(), so it is deleted only
        // after its callback has returned.
        m_switch->deleteLater();
    }
    m_switch = new PathsModeSwitch(shown, [self](PathsMode mode) {
        if (self) {
            self->chooseMode(mode);
        }
    });
    auto *switchBox = new QWidget;
    auto *switchRow = new QVBoxLayout(switchBox);
    switchRow->setContentsMargins(20, 0, 20, 8);
    switchRow->addWidget(m_switch);
    m_column->insertWidget(2, switchBox);
    m_switch->setParent(switchBox);
    // The switch's own box goes with it on the next swap.
    connect(m_switch, &QObject::destroyed, switchBox, &QObject::deleteLater);

    // The list goes with the body about to be replaced, so the pointer is dropped first.
    m_list = nullptr;
    if (shown == PathsMode::trivia) {
        // The catechism list is not loaded while the hub shows.
        if (m_set) {
            // The set is shared and may live on after the reset below. Without the disconnect its
            // changes would still call reloadSet() while the hub shows.
            disconnect(m_set.get(), nullptr, this, nullptr);
        }
        m_set.reset();
        m_setId.clear();
        m_paths.reset();
        m_hub = new TriviaHub(m_deps.trivia);
        setBody(m_hub);
    } else {
        m_hub = nullptr;
        setBody(pathsCentredSpinner());
        // m_set is empty at this point, so the call subscribes to the set and starts its load.
        watchSet();
    }
    applyWidth();
}

void PathsScreen::watchSet()
{
    if (mode() != PathsMode::catechism) {
        return;
    }
    // The set depends on both the progress store and the chosen catechism source, which is why
    // changes in either lead to this method.
    const QString setId = pathsShownSetId(*m_deps.progress, m_deps.widget->catechismSourceId());
    // Progress changes often while the set stays the same; this return saves a reload each time.
    if (m_set && m_setId == setId) {
        return;
    }
    if (m_set) {
        disconnect(m_set.get(), nullptr, this, nullptr);
    }
    m_setId = setId;
    m_set = m_deps.paths->watch(setId);
    connect(m_set.get(), &PathsOfSet::changed, this, &PathsScreen::reloadSet);
    // The connection tells only of later changes, so the first load is started by hand.
    reloadSet();
}

void PathsScreen::reloadSet()
{
    m_paths.reset();
    m_setFailed = false;
    m_list = nullptr;
    setBody(pathsCentredSpinner());
    // Each load gets the next generation number. If load 4 starts while load 3 is still out, the
    // result of 3 no longer matches and is dropped.
    fireAndForget(loadSet(m_set, ++m_generation), QStringLiteral("[PathsScreen] paths"));
}

// The shared pointer is passed by value, so the set stays alive during the await even when m_set
// has moved on to another.
Task<> PathsScreen::loadSet(std::shared_ptr<PathsOfSet> set, int generation)
{
    const QPointer<PathsScreen> self(this);
    auto loading = set->value();
    std::optional<QList<StudyPath>> paths;
    try {
        paths = co_await loading;
    } catch (const std::exception &error) {
        // The error is only logged here. The paths stay empty, which sets m_setFailed below.
        qWarning("[PathsScreen] %s could not be loaded: %s", qPrintable(set->setId()), error.what());
    }
    // The guarded pointer must be tested first, as m_generation can be read only while the screen
    // exists.
    if (!self || generation != m_generation) {
        co_return;
    }
    m_paths = paths;
    m_setFailed = !paths;
    showList();
}

void PathsScreen::scheduleList()
{
    if (mode() != PathsMode::catechism) {
        return;
    }
    m_listQueue.request();
}

void PathsScreen::showList()
{
    // A load that finishes after a switch to trivia can still have the current generation. It ends
    // here, so the list does not replace the hub.
    if (mode() != PathsMode::catechism) {
        return;
    }
    m_list = nullptr;
    if (m_setFailed || !m_paths) {
        setBody(pathsCentredMessage(pathsSetLoadFailed(language())));
        return;
    }
    setBody(_pathList(*m_paths, m_setId));
}

PathTileState PathsScreen::_stateOf(const StudyPath &path, int activeIndex) const
{
    return pathsTileState(path, *m_deps.progress, activeIndex);
}

PathsContinueMode PathsScreen::_continueMode(const QString &setId, int count, const std::optional<StudyPath> &active) const
{
    return pathsContinueMode(*m_deps.progress, setId, count, active);
}

QWidget *PathsScreen::_pathList(const QList<StudyPath> &paths, const QString &setId)
{
    const StudyLanguage lang = language();
    if (paths.isEmpty()) {
        // Clears the plan so that nothing from a list shown earlier remains.
        m_plan = PathsListPlan();
        return pathsCentredMessage(pathsSetEmpty(lang));
    }
    // The card and the tiles are read from this one plan, so they agree on which path is active.
    m_plan = pathsListPlan(paths, *m_deps.progress, setId);
    const QPointer<PathsScreen> self(this);

    auto *list = new LazyRowList;
    list->setObjectName(QStringLiteral("pathsList"));
    list->setContentMargins(shellContentPadding(this, 20, 8, 20, 24).toMargins());

    auto *top = new QWidget;
    auto *topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(0, 0, 0, 16);
    topColumn->setSpacing(16);
    topColumn->addWidget(new PathsIntro);
    const int count = int(paths.size());
    // Path numbers count from 1 and the list from 0. With 10 paths, an active index of 11 is held
    // to 10 and reads entry 9, and 0 is held to 1 and reads entry 0. The early return for an empty
    // list keeps the clamp's range valid.
    const StudyPath active = paths.at(std::clamp(m_plan.activeIndex, 1, count) - 1);
    PathsContinueInputs card;
    card.path = active;
    card.progress = m_deps.progress->progressFor(active.id());
    card.mode = m_plan.continueMode;
    card.setLabel = catechismSourceLabel(setId, lang);
    // Without a callback the card has no tap action; the plan decides when that is so.
    if (m_plan.continueTaps()) {
        card.onTap = [self, active] {
            if (self) {
                self->_open(active);
            }
        };
    }
    topColumn->addWidget(new PathsContinueCard(std::move(card)));
    list->setHeader(top);

    const QList<PathTileState> tiles = m_plan.tiles;
    list->setRows(
        count,
        [self, paths, tiles](int i) -> QWidget * {
            if (!self) {
                return nullptr;
            }
            const StudyPath &path = paths.at(i);
            PathListTileInputs inputs;
            inputs.path = path;
            inputs.state = tiles.at(i);
            inputs.progress = self->m_deps.progress->progressFor(path.id());
            inputs.isFirst = i == 0;
            inputs.isLast = i == paths.size() - 1;
            // The bounds are tested before the neighbour is read, so the first row has no done
            // path before it and the last none after it. For states done, done, locked, the middle
            // row gets previousDone true and nextDone false.
            inputs.previousDone = i > 0 && tiles.at(i - 1) == PathTileState::done;
            inputs.nextDone = i + 1 < paths.size() && tiles.at(i + 1) == PathTileState::done;
            // path is captured as a copy, so the tap does not depend on the list the reference
            // came from.
            inputs.onTap = [self, path, state = inputs.state] {
                if (self) {
                    self->_tap(path, state);
                }
            };
            return new PathListTile(std::move(inputs));
        },
        120, 0);
    m_list = list;
    return list;
}

void PathsScreen::_tap(const StudyPath &path, PathTileState state)
{
    // A locked path only explains itself; every other state opens the session.
    if (state == PathTileState::locked) {
        _lockedHint(path);
        return;
    }
    _open(path);
}

void PathsScreen::_open(const StudyPath &path)
{
    if (AppRouter *r = router()) {
        // The set on screen names the route; the path's own set id is used when no set is being
        // watched. Without a router the tap does nothing.
        r->push(pathsSessionRoute(m_setId.isEmpty() ? path.setId : m_setId, path.index));
    }
}

void PathsScreen::_lockedHint(const StudyPath &path)
{
    SnackSpec spec;
    // The hint is given the number of the path before: for locked path 4 it receives 3.
    spec.text = pathsLockedHint(path.index - 1, language());
    spec.duration = SnackDuration::brief;
    fireAndForget(pathsShowHint(this, std::move(spec)), QStringLiteral("[PathsScreen] hint"));
}

void PathsScreen::applyWidth()
{
    // Two pages side by side take the whole width; one page keeps a readable column.
    const bool twoPages = m_deps.trivia.twoPages ? m_deps.trivia.twoPages() : triviaShowsTwoPages(this);
    const int maxWidth = twoPages ? width() : std::min(width(), kPathsColumnMaxWidth);
    // The column is centred by hand, as it sits in no layout. A page 1000 wide with one column
    // gives it 760 and starts it at 120; one 400 wide gives it all 400 from 0.
    m_columnBox->setGeometry((width() - maxWidth) / 2, 0, maxWidth, height());
}

void PathsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

void registerPathsScreens(ScreenFactory &screens)
{
    // The screen is made without arguments, so its constructor takes every collaborator from the
    // app.
    screens.registerScreen(QStringLiteral("PathsScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new PathsScreen; });
    // The book journey screen is registered along with this one, so a single call covers both.
    registerTriviaBookJourneyScreen(screens);
}
