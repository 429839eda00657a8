// vellumar-onboarding-harness [carousel|ring|tour|map] [--page N] [--theme ID] [--size WxH]
//   carousel: the greeting and the appearance slide paged over the backdrop, with the
//             dots; drag, the arrow keys or a horizontal wheel move between them.
//   ring:     the download ring unknown, at 46 % and done.
//   tour:     the feature tour --tour NAME (closing it quits); for the paths tour
//             --catechism opens on the catechism, --pick picks an answer.
//   map:      the reader demo's reference map; --statistics opens its radar, --only KIND
//             (parallel or allusion) leaves one kind on.
//   setup:    the devotional questionnaire on --page N; --choose K chooses option K there.
//   reminders: the reminders slide with "Verse of the day" and "Hymn of the day" chosen.
//   profile:  the profile step with a one-letter name and no e-mail.
// Theme picks are kept in memory only.

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/auth/application/auth_store.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/onboarding/presentation/screens/devotional_setup_screen.h"
#include "features/onboarding/presentation/screens/feature_tour_screen.h"
#include "features/onboarding/presentation/screens/profile_setup_screen.h"
#include "features/onboarding/presentation/widgets/devotional_setup_views.h"
#include "features/onboarding/presentation/widgets/feature_tour_slides.h"
#include "features/onboarding/presentation/widgets/reference_map_demo.h"
#include "features/onboarding/presentation/widgets/setup_progress_circle.h"
#include "features/onboarding/presentation/widgets/setup_progress_dots.h"
#include "features/onboarding/presentation/widgets/tour_slide_views.h"
#include "features/onboarding/presentation/widgets/welcome_appearance_slide.h"
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"
#include "features/onboarding/presentation/widgets/welcome_first_slide.h"
#include "features/onboarding/presentation/widgets/welcome_notifications_slide.h"
#include "features/onboarding/presentation/widgets/welcome_slide_transition.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "services/onboarding/welcome_carousel_memory.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/auth_text_field.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/reading_font.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/bool_notifier.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// The window's background in the current palette, as the root view paints it.
class HarnessWindow : public QWidget
{
protected:
    // The colour is read at each paint, so after a palette change an update() is enough to
    // recolour the window.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A see-through background colour would not cover the window, so the surface colour stands
        // in for it.
        painter.fillRect(rect(), toQColor(AppColors::background().isOpaque() ? AppColors::background() : AppColors::surface()));
    }
};

// Keeps the backdrop behind the column and the column centred, at most 960 px wide.
class HarnessCarouselFrame : public HarnessWindow
{
public:
    // Both pointers stay null until the builder sets them, which is why the resize handler tests
    // them. The widgets are children of the frame, and Qt deletes them with it.
    QWidget *backdrop = nullptr;
    QWidget *column = nullptr;

protected:
    // The frame has no layout, because the two widgets overlap. Their places are set here by hand
    // on each resize.
    void resizeEvent(QResizeEvent *) override
    {
        if (backdrop) {
            backdrop->setGeometry(rect());
        }
        if (column) {
            // A window 1400 wide gives a column of 960 starting at x = 220. One 800 wide gives the
            // full 800 at x = 0.
            const int w = std::min(width(), 960);
            column->setGeometry((width() - w) / 2, 0, w, height());
        }
    }
};

// Builds the carousel around one PageController, which the backdrop, the slide transitions and the
// dots all follow. `reading` and `memory` are held by reference in the lambdas, so both must
// outlive the frame. `page` goes to the controller, the page view and the dots alike, so that they
// start in agreement.
QWidget *buildCarousel(ReadingPreferencesStore &reading, WelcomeCarouselMemory &memory, int page)
{
    const QList<QString> keys = {QStringLiteral("welcome"), QStringLiteral("appearance"), QStringLiteral("library_setup")};
    auto *frame = new HarnessCarouselFrame;
    auto *controller = new PageController(page, frame);
    // Starts false, and nothing in this harness sets it, so the backdrop is not told of a
    // download.
    auto *downloadStarted = new BoolNotifier(false, frame);
    frame->backdrop = new WelcomeBackdrop(controller, keys, downloadStarted, frame);
    frame->column = new QWidget(frame);
    auto *layout = new QVBoxLayout(frame->column);
    layout->setContentsMargins(0, 0, 0, 0);
    // The slide is made inside a page builder, while the pageChanged handler below needs to reach
    // it. The shared pointer keeps this slot alive after the function returns, and the QPointer in
    // it reads null before the slide exists and after it is deleted.
    auto appearance = std::make_shared<QPointer<WelcomeAppearanceSlide>>();
    QList<PageView::PageBuilder> builders;
    builders << [controller] { return new WelcomeSlideTransition(controller, 0, new WelcomeFirstSlide); };
    builders << [controller, &reading, &memory, page, appearance] {
        // The same test as in the pageChanged handler, applied to the opening page, because that
        // handler is connected after the page view is built and hears of later changes.
        auto *slide = new WelcomeAppearanceSlide(reading, memory, page == 1);
        *appearance = slide;
        // The index has to match the builder's place in the list, here 1, as the transition is
        // told which page of the controller it belongs to.
        return new WelcomeSlideTransition(controller, 1, slide);
    };
    auto *pages = new PageView(builders, page, frame->column);
    // The controller exists before the page view because the builders capture it, so the two are
    // joined afterwards.
    controller->attach(pages);
    layout->addWidget(pages, 1);
    // The number of dots comes from the builder list, so a slide added there gets its dot without
    // a change here.
    auto *dots = new SetupProgressDots(int(builders.size()), page, frame->column);
    layout->addSpacing(24);
    layout->addWidget(dots);
    layout->addSpacing(32);
    // The dots listen to the position and the appearance slide to the page, two separate signals
    // of the controller.
    QObject::connect(controller, &PageController::positionChanged, dots, &SetupProgressDots::setPage);
    QObject::connect(controller, &PageController::pageChanged, frame, [appearance](int current) {
        if (*appearance) {
            (*appearance)->setActive(current == 1);
        }
    });
    // What the root view does on a theme change: the whole window takes the palette.
    QObject::connect(&reading, &ReadingPreferencesStore::changed, frame, [&reading, frame] {
        // The palette changes first, because the repaints asked for below read their colours from
        // AppColors.
        AppColors::applyPalette(BibleThemePalette::byId(reading.themeId()));
        // findChildren() searches the whole tree, so nested widgets are repainted too. It leaves
        // out the frame itself, which is why that gets an update of its own.
        for (QWidget *child : frame->findChildren<QWidget *>()) {
            child->update();
        }
        frame->update();
    });
    // With the focus on the page view, the arrow keys work without a click first.
    pages->setFocus();
    return frame;
}

// The ring stands on the download stage's dark layer, as on the library page.
class HarnessDarkStage : public QWidget
{
protected:
    // The base colour goes down first and the dark layer over it. In the other order the fill
    // would hide the layer.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(AppColors::background().isOpaque() ? AppColors::background() : AppColors::surface()));
        WelcomeBackdrop::paintDarkLayer(painter, rect(), 1.0);
    }
};

// Shows three states of the ring side by side. The stretch at each end of the row keeps them
// centred as the window grows.
QWidget *buildRings()
{
    auto *window = new HarnessDarkStage;
    auto *row = new QHBoxLayout(window);
    row->setSpacing(48);
    row->addStretch();
    // An empty optional means the progress isn't known, which is different from a progress of 0.
    row->addWidget(new SetupProgressCircle(false, std::nullopt, window));
    // Progress is a fraction, so 46 % is passed as 0.46 and a finished ring as 1.0.
    row->addWidget(new SetupProgressCircle(false, 0.46, window));
    row->addWidget(new SetupProgressCircle(true, 1.0, window));
    row->addStretch();
    return window;
}

// Opens one tour. `catechism` and `pick` have an effect just where the first slide is the paths
// slide.
QWidget *buildTour(const QString &name, bool catechism, bool pick)
{
    FeatureTourScreenDeps deps;
    deps.canPop = [] { return true; };
    // No page lies beneath the tour, so going back ends the program.
    deps.pop = [] { QApplication::quit(); };
    // A name that isn't known opens the bible tour. That differs from leaving --tour out, where
    // the option's default "topics" is looked up.
    auto *screen = new FeatureTourScreen(FeatureTours::byName(name).value_or(FeatureTour::bible), deps);
    // The cast gives null for another kind of slide, so the two options are passed over without an
    // error.
    if (auto *paths = qobject_cast<FeatureTourPathsSlide *>(screen->slide(0))) {
        if (pick) {
            // When both options are set, the answer is picked before the slide changes to the
            // catechism.
            paths->pick(QStringLiteral("The fourth day"));
        }
        if (catechism) {
            paths->setMode(PathsMode::catechism);
        }
    }
    return screen;
}

// `only` is read inside the statistics branch, so --only without --statistics changes nothing.
QWidget *buildMap(bool statistics, const QString &only)
{
    auto *window = new HarnessWindow;
    auto *layout = new QHBoxLayout(window);
    auto *demo = new ReferenceMapDemo(window);
    demo->setMaximumWidth(460);
    layout->addWidget(demo);
    if (statistics) {
        // The tab is switched before face() is asked for, since the cast below succeeds only when
        // the face shown is the radar.
        demo->setTab(ReferenceMapDemo::Tab::statistics);
        if (auto *radar = qobject_cast<StatisticsRadarView *>(demo->face())) {
            // The kind toggled is the one to hide: "allusion" switches parallel off and so leaves
            // allusion on. This relies on both being on at the start. Another value, or none,
            // toggles nothing.
            if (only == QLatin1String("allusion")) {
                radar->_toggle(_FilterKind::parallel);
            } else if (only == QLatin1String("parallel")) {
                radar->_toggle(_FilterKind::allusion);
            }
        }
    }
    return window;
}

// A press and release at the centre of `view`, as a pointer gives them.
void tapCentre(QWidget *view)
{
    // The centre is in the view's own coordinates, so the view needs its final size before this is
    // called.
    const QPointF centre(view->width() / 2.0, view->height() / 2.0);
    const QPointF global = view->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers at once and doesn't take ownership, so the event can live on the stack
    // and the press is handled before the release is made.
    QApplication::sendEvent(view, &press);
    // The button is still the left one, but the set of buttons held is empty, because Qt reports
    // the state after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
}

// Stands in for saving: the task finishes without doing anything. The co_return is needed, as it
// is what makes this function a coroutine and gives the caller a Task.
Task<> savedNowhere()
{
    co_return;
}

// Opens the questionnaire, then moves to `page` and taps option `pick` once the event loop runs.
// The screen gets a pointer to the store, so the store must outlive it.
QWidget *buildSetup(DevotionalProfileStore &store, int page, int pick)
{
    DevotionalSetupScreenDeps deps;
    deps.store = &store;
    // The profile is dropped, so finishing the questionnaire saves nothing through this call.
    deps.save = [](DevotionalProfile) { return savedNowhere(); };
    deps.stepReached = [](const QString &) {};
    deps.go = [](const QString &location) { qInfo("go %s", qPrintable(location)); };
    auto *screen = new DevotionalSetupScreen(deps);
    // The first wait starts counting now but can't fire until main() runs the event loop, after
    // the window is shown. The screen is the context of both timers, so closing it cancels them
    // and the captured pointer isn't used afterwards.
    QTimer::singleShot(300, screen, [screen, page, pick] {
        screen->pageController()->jumpToPage(page);
        // A second wait lets the new page be laid out, because tapCentre() works from the card's
        // size.
        QTimer::singleShot(200, screen, [screen, page, pick] {
            // The question can be null. The index counts from 0 and must lie inside the list: with
            // three cards, 2 taps the last, while 3 and the default -1 tap nothing.
            if (DevotionalSetupQuestion *question = screen->question(page); question && pick >= 0 && pick < question->cards().size()) {
                tapCentre(question->cards()[pick]);
            }
        });
    });
    return screen;
}

// Puts the slide in a plain window and switches two reminders on through the slide's own toggle,
// so the slide and the store both take the change.
QWidget *buildReminders(ReminderPreferencesStore &store)
{
    auto *window = new HarnessWindow;
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    WelcomeNotificationsSlideDeps deps;
    deps.store = &store;
    auto *slide = new WelcomeNotificationsSlide(deps, window);
    layout->addWidget(slide);
    for (const char *id : {"votd", "hymn"}) {
        // Each id has to be one that reminderChoiceById() knows, because its result is
        // dereferenced at once. The toggle returns a task, and this function can't await it, so it
        // is started and left to finish.
        fireAndForget(slide->_toggle(*reminderChoiceById(QString::fromUtf8(id))));
    }
    return window;
}

QWidget *buildProfile(AuthStore &auth)
{
    ProfileSetupScreenDeps deps;
    deps.auth = &auth;
    deps.stepReached = [](const QString &) {};
    // There is no router here, so the place the screen would go to is logged.
    deps.go = [](const QString &location) { qInfo("go %s", qPrintable(location)); };
    auto *screen = new ProfileSetupScreen(deps);
    // One letter is enough to show how the step treats a very short name. The e-mail is left as
    // the screen sets it.
    screen->nameField()->setText(QStringLiteral("A"));
    return screen;
}

} // namespace

int main(int argc, char **argv)
{
    // As the app does: the reader demo's sample hymn plays through the FFmpeg media
    // backend, Qt 6.4's GStreamer one crashing without plugins Debian leaves out.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        // A value already set in the environment is kept, so another backend can be tried from the
        // shell. This comes before QApplication, well ahead of any media player.
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumar"));
    // Needs the QApplication above, as Qt's font database can't be used without one.
    warmFontDatabase();
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("scene"), QStringLiteral("carousel or ring"));
    QCommandLineOption pageOption(
        QStringLiteral("page"), QStringLiteral("The page the carousel opens on."), QStringLiteral("N"), QStringLiteral("0"));
    QCommandLineOption themeOption(
        QStringLiteral("theme"), QStringLiteral("The palette id to start with."), QStringLiteral("ID"), QStringLiteral("peach"));
    QCommandLineOption tourOption(
        QStringLiteral("tour"), QStringLiteral("The tour to show."), QStringLiteral("NAME"), QStringLiteral("topics"));
    QCommandLineOption sizeOption(
        QStringLiteral("size"), QStringLiteral("The window's size."), QStringLiteral("WxH"), QStringLiteral("1400x900"));
    QCommandLineOption catechismOption(QStringLiteral("catechism"), QStringLiteral("The paths tour opens on the catechism."));
    QCommandLineOption pickOption(QStringLiteral("pick"), QStringLiteral("The paths tour's question is answered."));
    QCommandLineOption statisticsOption(QStringLiteral("statistics"), QStringLiteral("The map opens on its radar."));
    QCommandLineOption onlyOption(QStringLiteral("only"), QStringLiteral("The one kind the radar shows."), QStringLiteral("KIND"));
    // The default -1 fails the range test in buildSetup(), so no option is chosen. Text that isn't
    // a number reads as 0 and chooses the first.
    QCommandLineOption pickIndexOption(QStringLiteral("choose"), QStringLiteral("The option the questionnaire's page chooses."),
        QStringLiteral("K"), QStringLiteral("-1"));
    parser.addOption(pageOption);
    parser.addOption(themeOption);
    for (const QCommandLineOption &option :
        {tourOption, sizeOption, catechismOption, pickOption, statisticsOption, onlyOption, pickIndexOption}) {
        parser.addOption(option);
    }
    parser.addHelpOption();
    parser.process(app);

    // The stores below keep their values in this one. It is declared first and so destroyed last.
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading(prefs);
    // The id goes into the store and the palette is then chosen from what the store holds, so the
    // two agree from the start. No handler is connected yet, so the first palette is applied here
    // directly.
    reading.setThemeId(parser.value(themeOption));
    AppColors::applyPalette(BibleThemePalette::byId(reading.themeId()));
    WelcomeCarouselMemory memory;
    ReminderPreferencesStore reminders(&prefs);
    DevotionalProfileStore devotional(DevotionalStoreDeps{&prefs, nullptr, nullptr});
    AuthStore auth;

    // Both registrations come before a scene is built, so that its widgets find the views when
    // they are made.
    installFeatureViews();
    TourSlideViews::registerBuiltInViews();
    // The carousel is the default, and the last branch below also opens it for a scene name that
    // isn't known.
    const QString scene = parser.positionalArguments().value(0, QStringLiteral("carousel"));
    QWidget *window = nullptr;
    if (scene == QLatin1String("ring")) {
        window = buildRings();
    } else if (scene == QLatin1String("tour")) {
        window = buildTour(parser.value(tourOption), parser.isSet(catechismOption), parser.isSet(pickOption));
    } else if (scene == QLatin1String("setup")) {
        // --page is shared: it is the questionnaire's page here and the opening page in the
        // carousel. Text that isn't a number gives page 0.
        window = buildSetup(devotional, parser.value(pageOption).toInt(), parser.value(pickIndexOption).toInt());
    } else if (scene == QLatin1String("reminders")) {
        window = buildReminders(reminders);
    } else if (scene == QLatin1String("profile")) {
        window = buildProfile(auth);
    } else if (scene == QLatin1String("map")) {
        window = buildMap(parser.isSet(statisticsOption), parser.value(onlyOption));
    } else {
        window = buildCarousel(reading, memory, parser.value(pageOption).toInt());
    }
    window->setWindowTitle(QStringLiteral("Vellumar onboarding harness"));
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    // Width and height are checked apart, so "x700" keeps the width of 1400 and takes the height
    // of 700.
    window->resize(size.value(0).toInt() > 0 ? size.value(0).toInt() : 1400, size.value(1).toInt() > 0 ? size.value(1).toInt() : 900);
    window->show();
    const int code = app.exec();
    // The window has no parent to delete it, and its widgets point at the stores above. It has to
    // go before those locals do.
    delete window;
    return code;
}
