/*
 * Listens to the home's stores and turns their changes into builds of the page. Signals go through
 * markNeedsBuild, which gathers the requests of one turn into a single build(), while the screen
 * calls build() directly for its first layout or a new width class. A build settles the shape and
 * the language and then hands over to _devotionalBody, which composes the page or updates it.
 * Sheets and the welcome back run as tasks that nobody waits for here, so they can still be open
 * when later builds run.
 */
#include "features/devotional/presentation/screens/devotional_screen_state.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/application/devotional_telemetry.h"
#include "features/devotional/data/devotional_sync.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/presentation/widgets/devotional_settings.h"
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"
#include "services/bible_canon.h"
#include "services/lifecycle/app_lifecycle.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"
#include "shared/widgets/study_language_scope.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QTimer>

namespace {

const QString kDevotionalHomeContext = QStringLiteral("DevotionalScreen");

} // namespace

// m_plans and m_mode are read through m_deps, so m_deps has to be declared before them in the
// class. Nothing is built here; the first build is the screen's call.
DevotionalScreenState::DevotionalScreenState(DevotionalScreen &screen, DevotionalScreenDeps deps)
    : QObject(&screen)
    , m_screen(screen)
    , m_deps(std::move(deps))
    , m_plans(m_deps.plans ? *m_deps.plans : DevotionalFinishCardPlans::of(AppStores::instance().devotionalPlanProvider()))
    , m_mode(profile().profile().readingMode)
{
    connect(&streak(), &DevotionalStreakStore::changed, this, &DevotionalScreenState::markNeedsBuild);
    // Only a change of the reading mode rebuilds; the plan start dates are read as they
    // stand when the gate is built.
    connect(&profile(), &DevotionalProfileStore::changed, this, [this] {
        const ScriptureReadingMode mode = profile().profile().readingMode;
        if (mode != m_mode) {
            m_mode = mode;
            markNeedsBuild();
        }
    });
    connect(&readingPlan(), &DevotionalReadingPlanStore::changed, this, &DevotionalScreenState::markNeedsBuild);
    connect(&languageProvider(), &DevotionalLanguageProvider::changed, this, &DevotionalScreenState::markNeedsBuild);
    // Reports for other days or levels are dropped. The key is worked out at each report, so the
    // filter moves on with the date.
    m_plans.watch(this, [this](const QString &dayKey, int level) {
        if (level == 1 && dayKey == todayKey()) {
            markNeedsBuild();
        }
    });
    AppLifecycle &lifecycle = m_deps.lifecycle ? *m_deps.lifecycle : AppLifecycle::instance();
    // This path does not look at m_returnCelebrationChecked, which limits only the attempt made
    // from build().
    connect(&lifecycle, &AppLifecycle::stateChanged, this, [this](AppLifecycleState state) {
        if (state == AppLifecycleState::resumed) {
            fireAndForget(_maybeShowReturnCelebration(QPointer<DevotionalScreenState>(this)), kDevotionalHomeContext);
        }
    });
    if (m_deps.pageOpened) {
        m_deps.pageOpened();
    } else {
        DevotionalTelemetry::instance().pageOpened();
    }
}

DevotionalScreenState::~DevotionalScreenState() = default;

// Looked up at each call rather than kept; the accessors below follow the same pattern.
DevotionalStreakStore &DevotionalScreenState::streak() const
{
    return m_deps.streak ? *m_deps.streak : AppStores::instance().devotionalStreak();
}

DevotionalProfileStore &DevotionalScreenState::profile() const
{
    return m_deps.profile ? *m_deps.profile : AppStores::instance().devotionalProfile();
}

DevotionalReadingPlanStore &DevotionalScreenState::readingPlan() const
{
    return m_deps.readingPlan ? *m_deps.readingPlan : AppStores::instance().devotionalReadingPlan();
}

DevotionalLanguageProvider &DevotionalScreenState::languageProvider() const
{
    return m_deps.language ? *m_deps.language : AppStores::instance().devotionalLanguageProvider();
}

BibleCanon &DevotionalScreenState::canon() const
{
    return m_deps.canon ? *m_deps.canon : BibleCanon::instance();
}

QDateTime DevotionalScreenState::now() const
{
    return (m_deps.clock ? *m_deps.clock : Clock::system()).now();
}

QString DevotionalScreenState::todayKey() const
{
    return devotionalDateKey(now());
}

// The window's width counts, not the screen's, which may be only a part of it. Before the screen
// has a parent, window() is the screen itself.
int DevotionalScreenState::windowWidth() const
{
    const QWidget *window = m_screen.window();
    return window ? window->width() : m_screen.width();
}

QWidget *DevotionalScreenState::context() const
{
    return &m_screen;
}

// Climbs from route to route, and one that is not current is enough for false. With no route
// around the home the loop never starts and the answer is true.
bool DevotionalScreenState::isOnTop() const
{
    // A page above the home on any navigator up the tree covers it (the session is pushed
    // on the shell's navigator, over the tab the home is the root of).
    const QWidget *view = &m_screen;
    while (Route *route = Route::of(view)) {
        if (!route->isCurrent()) {
            return false;
        }
        // The climb goes on from the navigator; from the same view Route::of would find the same
        // route again and the loop would not end.
        view = route->navigator();
        if (!view) {
            break;
        }
    }
    return true;
}

// Compares with the shape of the last build and leaves m_shape alone; build() is what takes the
// new one over.
bool DevotionalScreenState::shapeChangedForWindow() const
{
    return devotionalHomeShapeFor(windowWidth()) != m_shape;
}

// Three signals in one turn give one build: the first sets the flag and starts the timer, the
// other two return early.
void DevotionalScreenState::markNeedsBuild()
{
    if (m_buildQueued) {
        return;
    }
    m_buildQueued = true;
    QTimer::singleShot(0, this, [this] {
        // A direct build() in the meantime has cleared the flag, so the waiting timer does
        // nothing.
        if (m_buildQueued) {
            build();
        }
    });
}

void DevotionalScreenState::build()
{
    // Cleared first, so that a change reported during this build can queue another.
    m_buildQueued = false;
    ++m_buildCount;
    DevotionalStreakStore &streaks = streak();
    // Tried once per state and not before the streak has loaded. The flag is set when the attempt
    // is posted, so later builds do not post it again.
    if (streaks.isLoaded() && !m_returnCelebrationChecked) {
        m_returnCelebrationChecked = true;
        QPointer<DevotionalScreenState> self(this);
        FrameScheduler::instance().postFrame(this, [self] { fireAndForget(_maybeShowReturnCelebration(self), kDevotionalHomeContext); });
    }
    if (m_mode == ScriptureReadingMode::canonical) {
        DevotionalReadingPlanStore &plan = readingPlan();
        if (plan.activeBookId()) {
            const QString key = todayKey();
            // The key is remembered before the call is posted, so twenty builds in one day post
            // one call, and the first build after midnight posts the next.
            if (key != m_lastPinnedDayKey) {
                m_lastPinnedDayKey = key;
                QPointer<DevotionalReadingPlanStore> pinned(&plan);
                FrameScheduler::instance().postFrame(this, [pinned, key] {
                    if (pinned) {
                        pinned->ensurePinnedFor(key);
                    }
                });
            }
        }
        _detectBookFinish();
    }
    const auto [done, total] = devotionalHomeProgress(streaks);
    m_shape = devotionalHomeShapeFor(windowWidth());
    const StudyLanguage language = languageProvider().language();
    // The views take their texts when they are made, so a new language needs a new page even if
    // the shape is the same.
    if (language != m_language) {
        m_language = language;
        m_composed = false;
    }
    setStudyLanguageScope(&m_screen, m_language);
    _devotionalBody(done, total);
}

// The slot is tested too, as a walk may be kept inside a hidden one. isHidden is about the widget
// itself, so the answer does not depend on the window being on screen.
bool DevotionalScreenState::showsWalk() const
{
    return m_walk && !m_walk->isHidden() && m_stepSlot && !m_stepSlot->isHidden();
}

bool DevotionalScreenState::showsSkeleton() const
{
    return m_skeleton && !m_skeleton->isHidden() && m_stepSlot && !m_stepSlot->isHidden();
}

// Counts the progress at the moment of the tap instead of using the last build's numbers.
void DevotionalScreenState::_openStats()
{
    const auto [done, total] = devotionalHomeProgress(streak());
    auto opening = m_deps.sheets.stats ? m_deps.sheets.stats(context(), done, streak(), total)
                                       : showDevotionalStatsSheet(context(), done, streak(), total);
    fireAndForget(std::move(opening), kDevotionalHomeContext);
}

void DevotionalScreenState::_openSettings()
{
    auto opening = m_deps.sheets.settings ? m_deps.sheets.settings(context()) : showDevotionalSettingsSheet(context());
    fireAndForget(std::move(opening), kDevotionalHomeContext);
}

// Hands the task on instead of awaiting it, so this function touches nothing of the state once it
// has returned.
Task<> DevotionalScreenState::_pull()
{
    if (m_deps.pull) {
        return m_deps.pull();
    }
    return DevotionalSync::instance().pullAndMerge();
}
