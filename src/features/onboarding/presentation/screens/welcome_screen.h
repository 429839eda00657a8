#pragma once

#include "features/onboarding/application/onboarding_samples.h"
#include "shared/widgets/screen_factory.h"
#include "utils/task.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class BibleStudyStore;
class BoolNotifier;
class LibraryBulkInstallController;
class OnboardingStore;
class OnboardingTelemetry;
class PageController;
class ReadingPreferencesStore;
class Scheduler;
class TickerProvider;
class WelcomeAppearanceSlide;
class WelcomeCarousel;
class WelcomeCarouselMemory;
class WelcomeFooter;
class WelcomeFrame;
class WelcomeLibrarySlide;

// Where the carousel reports what the user saw; the onboarding telemetry's by default.
struct WelcomeCarouselReports
{
    std::function<void(const QString &key, int index)> slideReached;
    std::function<void(const QString &step)> stepReached;
    std::function<void()> skippedTour;

    static WelcomeCarouselReports of(OnboardingTelemetry &telemetry);
};

// What the welcome screen works with; each left out is the app's own.
struct WelcomeScreenDeps
{
    OnboardingStore *onboarding = nullptr;
    OnboardingTelemetry *telemetry = nullptr;
    // The telemetry's reports when empty.
    std::optional<WelcomeCarouselReports> reports;
    WelcomeCarouselMemory *memory = nullptr;
    ReadingPreferencesStore *reading = nullptr;
    LibraryBulkInstallController *bulkInstall = nullptr;
    // The app's study store, looked up once a sample pack came, when left out.
    BibleStudyStore *study = nullptr;
    // The onboarding sample pack; the backend's "samples" bucket when empty.
    SamplePackFetch fetchSamples;
    // The whole library's size, the complete tier's estimate; the catalogues' when empty.
    std::function<Task<std::optional<qint64>>()> fetchTotalSize;
    Scheduler *scheduler = nullptr;
    TickerProvider *ticker = nullptr;
    // Opens a location, replacing the stack; the showing router's `go` when empty.
    std::function<void(const QString &location)> go;
};

// The first run at "/welcome": the greeting, "Make it yours" and "Add a free offline
// library?" paged over the tinted backdrop, with the dots, the primary button and "Skip
// setup" below. Every page is reported and remembered, so a screen built again opens
// where the user was. Every way off completes the intro.
class WelcomeScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAdvanceMs = 460;

    explicit WelcomeScreen(WelcomeScreenDeps deps = {}, QWidget *parent = nullptr);
    ~WelcomeScreen() override;

    const QStringList &slideKeys() const { return m_slideKeys; }
    int currentPage() const { return m_currentPage; }
    const QSet<int> &ownCallToActionPages() const { return m_ownCtaSlides; }
    PageController *pageController() const { return m_pageController; }
    BoolNotifier *downloadStarted() const { return m_downloadStarted; }
    WelcomeFrame *frame() const { return m_frame; }
    WelcomeCarousel *carousel() const { return m_carousel; }
    WelcomeFooter *footer() const { return m_footer; }
    // Null until the carousel built them.
    WelcomeAppearanceSlide *appearanceSlide() const;
    WelcomeLibrarySlide *librarySlide() const;

    // The primary button: the next page, or finishing on the last.
    void advance();
    // "Skip setup": on to the library slide, seen sliding in from its neighbour.
    void skipToLastSlide();

private:
    void reportPage(int index);
    void pageChanged(int index);
    void finishSetup(const QString &route);
    QWidget *buildSlide(int index);

    WelcomeScreenDeps m_deps;
    WelcomeCarouselReports m_reports;
    WelcomeCarouselMemory &m_memory;
    QStringList m_slideKeys;
    int m_currentPage = 0;
    int m_appearanceSlideIndex = -1;
    QSet<int> m_ownCtaSlides;
    PageController *m_pageController;
    BoolNotifier *m_downloadStarted;
    WelcomeFrame *m_frame = nullptr;
    WelcomeCarousel *m_carousel = nullptr;
    WelcomeFooter *m_footer = nullptr;
    QPointer<WelcomeAppearanceSlide> m_appearance;
    QPointer<WelcomeLibrarySlide> m_library;
};

// Registers the onboarding screens: the carousel at "/welcome", the devotional
// questionnaire and the profile step.
void registerOnboardingScreens(ScreenFactory &screens, OnboardingStore &onboarding);
