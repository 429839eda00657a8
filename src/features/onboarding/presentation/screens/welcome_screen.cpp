/*
 * Runs the paged first-run carousel and registers the onboarding screens with the factory. The
 * list of slide keys sets the page order, and the slides, labels and reports are looked up from
 * it. One page controller is shared by the backdrop, the carousel and the footer; a page change
 * comes back to pageChanged(), which reports it, remembers it and brings the footer and the
 * appearance slide in line. The primary button on the last page and the library slide's finish
 * callback both end in finishSetup(), which hands the completion a guarded way out.
 */
#include "features/onboarding/presentation/screens/welcome_screen.h"

#include "features/onboarding/domain/welcome_slide_keys.h"
#include "features/onboarding/presentation/screens/devotional_setup_screen.h"
#include "features/onboarding/presentation/screens/profile_setup_screen.h"
#include "features/onboarding/presentation/widgets/welcome_appearance_slide.h"
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "features/onboarding/presentation/widgets/welcome_first_slide.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_library_slide.h"
#include "features/onboarding/presentation/widgets/welcome_notifications_slide.h"
#include "services/library/library_bulk_install_controller.h"
#include "services/library/library_starter_kit.h"
#include "services/onboarding/onboarding_completion.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "services/onboarding/welcome_carousel_memory.h"
#include "services/study_pack/sample_pack_service.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/router_scope.h"
#include "utils/async.h"
#include "utils/bool_notifier.h"
#include "utils/curves.h"

#include <QApplication>
#include <QVBoxLayout>

#include <algorithm>

WelcomeCarouselReports WelcomeCarouselReports::of(OnboardingTelemetry &telemetry)
{
    // The reports hold a plain pointer, so the telemetry must outlive them. Their order in the
    // braces has to match the struct's fields.
    OnboardingTelemetry *reporter = &telemetry;
    return {
        [reporter](const QString &key, int index) { reporter->slideReached(key, index); },
        [reporter](const QString &step) { reporter->stepReached(step); },
        [reporter] { reporter->skippedTour(); },
    };
}

namespace {

// The study store, the scheduler, the ticker and `go` stay as they came: the study store is looked
// up inside the sample job, and finishSetup() falls back to the router without a `go`.
WelcomeScreenDeps withAppDefaults(WelcomeScreenDeps deps)
{
    if (!deps.onboarding) {
        deps.onboarding = &AppStores::instance().onboarding();
    }
    if (!deps.telemetry) {
        deps.telemetry = &OnboardingTelemetry::instance();
    }
    if (!deps.memory) {
        deps.memory = &AppStores::instance().welcomeCarouselMemory();
    }
    if (!deps.reading) {
        deps.reading = &AppStores::instance().reading();
    }
    if (!deps.bulkInstall) {
        deps.bulkInstall = &AppStores::instance().libraryBulkInstall();
    }
    if (!deps.fetchSamples) {
        deps.fetchSamples = [] { return SamplePackService::instance().fetchOnboardingPack(); };
    }
    if (!deps.fetchTotalSize) {
        // The kit services are made when the size is asked for, not when the screen is built.
        deps.fetchTotalSize = [] { return fetchLibraryTotalSizeBytes(makeAppKitServices(&AppStores::instance().assetPacks())); };
    }
    return deps;
}

} // namespace

// Members are initialised in the order the class declares them. m_deps must stay ahead of
// m_reports and m_memory, which dereference the pointers withAppDefaults() filled in.
WelcomeScreen::WelcomeScreen(WelcomeScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(withAppDefaults(std::move(deps)))
    , m_reports(m_deps.reports ? *m_deps.reports : WelcomeCarouselReports::of(*m_deps.telemetry))
    , m_memory(*m_deps.memory)
    , m_slideKeys(welcomeSlideKeys())
{
    setObjectName(QStringLiteral("WelcomeScreen"));
    // The remembered page is forced into the present list: with three slides a stored 5 opens page
    // 2 and a stored -1 opens page 0. This relies on the list holding at least one key.
    m_currentPage = std::clamp(m_memory.page(), 0, int(m_slideKeys.size()) - 1);
    m_appearanceSlideIndex = int(m_slideKeys.indexOf(QStringLiteral("appearance")));
    const int library = int(m_slideKeys.indexOf(QStringLiteral("library_setup")));
    // indexOf() gives -1 for a key that is not in the list, and that must not enter the set as a
    // page.
    if (library >= 0) {
        m_ownCtaSlides.insert(library);
    }
    m_pageController = new PageController(m_currentPage, this);
    m_downloadStarted = new BoolNotifier(false, this);

    auto *backdrop = new WelcomeBackdrop(m_pageController, m_slideKeys, m_downloadStarted);
    QList<PageView::PageBuilder> slides;
    // Builders are handed over rather than widgets, so a slide is made when its builder is called.
    // The index is captured by value, as the loop variable is gone by then.
    for (int i = 0; i < m_slideKeys.size(); ++i) {
        slides << [this, i] { return buildSlide(i); };
    }
    // The footer comes before the carousel, which takes the difference between the footer's two
    // heights as an argument.
    m_footer = new WelcomeFooter(
        m_pageController, m_currentPage, int(m_slideKeys.size()), [this] { advance(); }, [this] { skipToLastSlide(); }, m_ownCtaSlides,
        welcomePrimaryLabel(m_slideKeys.value(m_currentPage)), nullptr, m_deps.ticker);
    m_carousel = new WelcomeCarousel(
        m_pageController, [this](int page) { pageChanged(page); }, slides, nullptr, m_deps.ticker,
        m_footer->expandedHeight() - m_footer->collapsedHeight(), m_ownCtaSlides);
    m_frame = new WelcomeFrame(backdrop, m_carousel, m_footer, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    // Opening on a page is not a change of page, so the first one is reported here and later ones
    // in pageChanged().
    reportPage(m_currentPage);
    m_carousel->pages()->setFocus();
}

WelcomeScreen::~WelcomeScreen() = default;

WelcomeAppearanceSlide *WelcomeScreen::appearanceSlide() const
{
    return m_appearance;
}

WelcomeLibrarySlide *WelcomeScreen::librarySlide() const
{
    return m_library;
}

// Slides are chosen by key, not by position, so the list can be reordered without touching this.
// The two remembered slides are held in QPointers, which turn null again if a slide is deleted.
QWidget *WelcomeScreen::buildSlide(int index)
{
    const QString key = m_slideKeys.value(index);
    if (key == QLatin1String("appearance")) {
        // A slide built while another page is current starts inactive; pageChanged() switches it
        // on when its page arrives.
        auto *slide = new WelcomeAppearanceSlide(
            *m_deps.reading, m_memory, m_currentPage == m_appearanceSlideIndex, nullptr, m_deps.ticker, m_deps.scheduler);
        m_appearance = slide;
        return slide;
    }
    if (key == QLatin1String("notifications")) {
        WelcomeNotificationsSlideDeps notifications;
        notifications.ticker = m_deps.ticker;
        return new WelcomeNotificationsSlide(notifications);
    }
    if (key == QLatin1String("library_setup")) {
        WelcomeLibrarySlideDeps library;
        library.controller = m_deps.bulkInstall;
        library.scheduler = m_deps.scheduler;
        library.ticker = m_deps.ticker;
        library.fetchTotalSize = m_deps.fetchTotalSize;
        // Copied into locals so that the sample job captures them instead of the screen, and does
        // not depend on the screen's lifetime.
        BibleStudyStore *study = m_deps.study;
        SamplePackFetch fetch = m_deps.fetchSamples;
        library.sampleJob = [study, fetch] {
            return installOnboardingSamples(
                fetch, [study]() -> BibleStudyStore & { return study ? *study : AppStores::instance().study(); });
        };
        library.finish = [this](const QString &route) { finishSetup(route); };
        // The backdrop was given this same notifier in the constructor, which is how a download
        // started on the slide reaches it.
        auto *slide = new WelcomeLibrarySlide(library, [this] { m_downloadStarted->setValue(true); });
        m_library = slide;
        return slide;
    }
    // Any other key ends here, also the empty one that value() returns for an index outside the
    // list.
    return new WelcomeFirstSlide(nullptr, m_deps.ticker);
}

void WelcomeScreen::reportPage(int index)
{
    const QString key = m_slideKeys.value(index);
    // A setup step is reported by its key alone, any other slide with its index too. Either
    // function may be empty; a step without its report is not passed to slideReached instead.
    if (isSetupStepKey(key)) {
        if (m_reports.stepReached) {
            m_reports.stepReached(key);
        }
    } else if (m_reports.slideReached) {
        m_reports.slideReached(key, index);
    }
}

void WelcomeScreen::pageChanged(int index)
{
    // The footer's actions are about to fade out under the slide's own: the focus leaves
    // them for the pages rather than jumping into the slide.
    if (m_ownCtaSlides.contains(index) && m_footer->isAncestorOf(QApplication::focusWidget())) {
        m_carousel->pages()->setFocus();
    }
    reportPage(index);
    m_memory.setPage(index);
    // Stored even when the appearance slide does not exist yet: buildSlide() compares this page to
    // decide whether a new one starts active.
    m_currentPage = index;
    m_footer->setCurrentPage(index);
    m_footer->setLabel(welcomePrimaryLabel(m_slideKeys.value(index)));
    if (m_appearance) {
        m_appearance->setActive(index == m_appearanceSlideIndex);
    }
}

// m_currentPage is not moved here but in pageChanged(), when the controller's move arrives. With
// three slides, pages 0 and 1 page on and page 2 finishes.
void WelcomeScreen::advance()
{
    const int last = int(m_slideKeys.size()) - 1;
    if (m_currentPage < last) {
        m_pageController->animateToPage(m_currentPage + 1, kAdvanceMs, Curves::easeInOutCubic());
        return;
    }
    runGuarded([this] { finishSetup(QStringLiteral("/bible")); }, QStringLiteral("WelcomeScreen"));
}

void WelcomeScreen::skipToLastSlide()
{
    const int last = int(m_slideKeys.size()) - 1;
    // On the last page there is nothing to skip, so this returns before the skip is reported.
    if (m_currentPage >= last) {
        return;
    }
    if (m_reports.skippedTour) {
        m_reports.skippedTour();
    }
    // The jump leaves one page to slide over: from page 0 with the last at 3 it goes to 2 and
    // animates to 3. From 2 the difference is 1, and it animates straight away.
    if (last - m_currentPage > 1) {
        m_pageController->jumpToPage(last - 1);
    }
    m_pageController->animateToPage(last, kAdvanceMs, Curves::easeInOutCubic());
}

void WelcomeScreen::finishSetup(const QString &route)
{
    // Completing the intro can take this screen down, so both callbacks hold a guarded pointer.
    // `go` reads it without a test of its own and must therefore be called only while stillShown()
    // is true.
    QPointer<WelcomeScreen> self(this);
    IntroExit exit;
    exit.stillShown = [self] { return !self.isNull(); };
    exit.go = [self, route] {
        if (self->m_deps.go) {
            self->m_deps.go(route);
        } else if (AppRouter *router = routerOf(self)) {
            // The router may have reached the route already, and going there again would replace
            // the stack a second time.
            if (router->location() != route) {
                router->go(route);
            }
        }
    };
    // A flag that cannot be stored throws before any navigation: the carousel stays.
    finishIntroFromCarousel(*m_deps.telemetry, m_memory, *m_deps.onboarding, exit);
}

void registerOnboardingScreens(ScreenFactory &screens, OnboardingStore &onboarding)
{
    // The factory keeps the lambda after this call returns, so the store is held guarded; once it
    // is gone the route shows a placeholder.
    QPointer<OnboardingStore> store(&onboarding);
    screens.registerScreen(QStringLiteral("WelcomeScreen"), [store](const RouteMatch &match, AppRouter &router) -> QWidget * {
        if (!store) {
            return new PlaceholderScreen(match);
        }
        WelcomeScreenDeps deps;
        deps.onboarding = store;
        QPointer<AppRouter> shown(&router);
        deps.go = [shown](const QString &location) {
            // Leaving the intro replaces the stack; the flag's redirect may be there already.
            if (shown && shown->location() != location) {
                shown->go(location);
            }
        };
        return new WelcomeScreen(deps);
    });
    // Registered for the routes the redirect always sends on; complete wherever shown.
    screens.registerScreen(QStringLiteral("DevotionalSetupScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        DevotionalSetupScreenDeps deps;
        QPointer<AppRouter> shown(&router);
        deps.go = [shown](const QString &location) {
            if (shown) {
                shown->go(location);
            }
        };
        return new DevotionalSetupScreen(deps);
    });
    screens.registerScreen(QStringLiteral("ProfileSetupScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        ProfileSetupScreenDeps deps;
        QPointer<AppRouter> shown(&router);
        // The profile step calls this after an awaited save, when the router may no longer exist;
        // the guarded pointer then turns the call into nothing.
        deps.go = [shown](const QString &location) {
            if (shown) {
                shown->go(location);
            }
        };
        return new ProfileSetupScreen(deps);
    });
}
