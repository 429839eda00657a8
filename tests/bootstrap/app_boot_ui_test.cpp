/*
 * Boots the whole app inside the test process, on an in-memory preference store and an emulated
 * backend, and checks what the user would meet: the app or the failure screen in the window, and
 * the snacks, log lines and stored values behind them. The fixture sets up the process-wide
 * singletons and hands out an AppBootDeps, in which a test replaces boot steps by name through
 * stepBodies. A test then runs boot() to its end and, where it needs the phase after the first
 * frame, waits on the event loop until afterFirstFrameRuns() says so. Window, preferences and
 * singletons outlast one boot, so tests that boot several times in a loop swap the central widget
 * and clear or put back the stores between passes.
 */
#include "bootstrap/app_boot.h"

#include "boot_test_preferences.h"

#include "app/app_theme.h"
#include "app/boot_failure_app.h"
#include "app/main_window.h"
#include "app/vellumar_app.h"
#include "backend_emulator.h"
#include "data/local_bible_study_repository.h"
#include "features/study/presentation/screens/add_note_screen.h"
#include "routes/router.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/bible/translation_store.h"
#include "services/lifecycle/start_notices.h"
#include "services/onboarding/onboarding_store.h"
#include "services/preferences/kept_aside_values.h"
#include "services/preferences/lazy_preference_store.h"
#include "services/preferences/preference_store.h"
#include "services/preferences/sqlite_preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/kept_aside_dialog.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The tests seed this store before a boot and read it afterwards, so it plays the part of the
// disk. A test that installs another PreferenceStore instance has to put this one back before its
// own goes out of scope.
MemoryPreferenceStore &sharedPreferences()
{
    return bootTestPreferences();
}

// The promise is taken by value because a coroutine copies its parameters into its frame: the
// suspended step holds its own handle, and the task stays pending as long as nobody fulfils the
// promise.
Task<> never(Promise<void> promise)
{
    co_await promise.future();
}

Task<> done()
{
    co_return;
}

// The message is captured by copy, since the body runs during the boot, long after this call has
// returned. The thrown text comes back in the diagnostics behind the step's name, as in
// "onboardingFlag failed: unreadable".
BootStepBody failing(const QString &message)
{
    return syncStep([message] { throw StateError(message); });
}

class AppBootTest : public ::testing::Test
{
protected:
    // The notices and preferences are shared by the whole process, so what an earlier test left
    // there is dropped first. The emulator has to run before the client's config is built from its
    // address and key, and the client has to exist before the service is pointed at it.
    AppBootTest()
    {
        setLogEcho(false);
        StartNotices::instance().resetForTesting();
        sharedPreferences().clear();
        PreferenceStore::setInstance(&sharedPreferences());
        emulator.start();
        SupabaseClient::Deps deps;
        deps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
        deps.secrets = &secrets;
        client = std::make_unique<SupabaseClient>(deps);
        SupabaseService::instance().setClientForTesting(client.get());
        window.resize(1400, 900);
    }

    ~AppBootTest() override
    {
        // QMainWindow deletes the central widget it replaces, so the app's widget tree goes while
        // the service still has its client.
        window.setCentralWidget(new QWidget);
        SupabaseService::instance().setClientForTesting(nullptr);
        // Work the boot started without awaiting may still wait for this client's replies,
        // as it may in the app, where the client lives for the process.
        static std::vector<std::unique_ptr<SupabaseClient>> kept;
        // Moving the client into the static list leaves the member null, so the fixture's own
        // destruction frees nothing here; the list grows by one client per test.
        kept.push_back(std::move(client));
        // Signs the process out again: the tests seed keys that end in "user_1", the namespace of
        // a signed-out user, and a test that signed in would leave the next one reading another
        // account's keys.
        UserSession::setFromSupabaseUserId(std::nullopt);
        AppColors::resetToInitial();
        setLogEcho(true);
    }

    // The wiring of a test boot: the window, no update checks or link service, and no
    // daily surfaces (their one wiring per process would outlive this test's stores).
    AppBootDeps deps()
    {
        // The result points at the fixture's window, so an AppBoot made from it must not outlive
        // the test. Tests add to stepBodies before they construct the AppBoot.
        AppBootDeps d;
        d.window = &window;
        d.stepBodies.insert(QStringLiteral("dailySurfaces"), [] { return done(); });
        d.configureApp = [](VellumarAppDeps &app) {
            app.startServices = false;
            app.keepAwake = [](bool) {};
        };
        return d;
    }

    // A failed step is added after the timed ones, from the failures. With a supabase timeout the
    // timings give desktopWindow and orientation, and the failure adds supabase, so an exact
    // comparison also proves that no later step ran.
    static QStringList stepsRun(const BootDiagnostics &diagnostics)
    {
        QStringList steps = diagnostics.timings().keys();
        for (const BootFailure &failure : diagnostics.failures()) {
            steps << failure.step;
        }
        return steps;
    }

    // The order of these members matters: paths is built first and destroyed last, so its scope
    // covers the emulator, the client and the window.
    TestSupport::ScopedAppPaths paths;
    BackendEmulator emulator;
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    MainWindow window;
};

} // namespace

TEST_F(AppBootTest, ABackendStartSlowerThanTenSecondsShowsTheFailureScreenAndRunsNoLaterStep)
{
    // Time moves only through advance(), so the ten-second limit is tested without waiting for it.
    FakeScheduler scheduler;
    AppBootDeps d = deps();
    d.scheduler = &scheduler;
    Promise<void> never_;
    d.stepBodies.insert(QStringLiteral("supabase"), [never_] { return never(never_); });
    AppBoot boot(d);
    // The boot is started and left suspended rather than run to its end, because it cannot finish
    // until the fake time reaches the limit.
    auto booting = TestSupport::start(boot.boot());
    // 9999 ms must leave the boot waiting and one more millisecond, 10000 in all, must end it;
    // together they pin the limit exactly.
    scheduler.advance(9999ms);
    EXPECT_FALSE(booting.isReady());
    scheduler.advance(1ms);
    ASSERT_TRUE(booting.isReady());
    EXPECT_FALSE(TestSupport::resultOf(booting));

    ASSERT_NE(boot.failureScreen(), nullptr);
    EXPECT_EQ(window.centralWidget(), boot.failureScreen());
    const QList<QLabel *> lines = boot.failureScreen()->detailLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0]->text(), QStringLiteral("supabase timed out"));
    // The line's colour has to be the theme's secondary text colour, written with its alpha as
    // #AARRGGBB, which is the form the label's style sheet is searched for.
    EXPECT_TRUE(lines[0]->styleSheet().contains(toQColor(AppColors::textSecondary()).name(QColor::HexArgb)));
    EXPECT_EQ(stepsRun(*boot.diagnostics()),
        (QStringList{QStringLiteral("desktopWindow"), QStringLiteral("orientation"), QStringLiteral("supabase")}));
    EXPECT_TRUE(boot.stores().onboarding == nullptr) << "no session store was made";
}

TEST_F(AppBootTest, AFailingOnboardingFlagRunsEveryLaterStepThenShowsTheFailureScreen)
{
    AppBootDeps d = deps();
    // Unlike the backend timeout, this failure does not stop the sequence: the later steps still
    // run and may report their own trouble, but boot() still answers false and the failure screen
    // takes the window.
    d.stepBodies.insert(QStringLiteral("onboardingFlag"), failing(QStringLiteral("unreadable")));
    AppBoot boot(d);
    EXPECT_FALSE(TestSupport::runTask(boot.boot()));
    ASSERT_NE(boot.failureScreen(), nullptr);
    const QStringList steps = stepsRun(*boot.diagnostics());
    for (const char *step :
        {"authStore", "bibleLocation", "translation", "bibleIndex", "studyData", "studyDataListeners", "sessionLifecycle", "router"}) {
        EXPECT_TRUE(steps.contains(QString::fromLatin1(step))) << step;
    }
    ASSERT_EQ(boot.diagnostics()->failures().size(), 1);
    EXPECT_EQ(boot.diagnostics()->failures()[0].describe(), QStringLiteral("onboardingFlag failed: unreadable"));
}

TEST_F(AppBootTest, OnlyNonCriticalFailuresStartTheAppWithTheWarningsLogged)
{
    AppBootDeps d = deps();
    d.stepBodies.insert(QStringLiteral("hymnStorage"), failing(QStringLiteral("no manifest")));
    d.stepBodies.insert(QStringLiteral("orientation"), failing(QStringLiteral("no screen")));
    // The capture has to exist before the boot starts, because the first warning is logged while
    // the steps run.
    LogCapture log;
    AppBoot boot(d);
    EXPECT_TRUE(TestSupport::runTask(boot.boot()));
    ASSERT_NE(boot.app(), nullptr);
    EXPECT_EQ(window.centralWidget(), boot.app());
    EXPECT_TRUE(log.contains(QStringLiteral("[boot] orientation failed: no screen")));
    EXPECT_TRUE(log.contains(QStringLiteral("[boot] hymnStorage failed: no manifest")));
    // The doubled backslash makes this a literal backslash followed by n: the summary is logged as
    // one line with its breaks escaped. Orientation comes first although it was replaced second,
    // so the order is that of the steps and not of the insertions.
    EXPECT_TRUE(
        log.contains(QStringLiteral("[boot] completed with warnings:\\norientation failed: no screen\\nhymnStorage failed: no manifest")))
        << log.linesStartingWith(QStringLiteral("[boot]")).join(QLatin1Char('|')).toStdString();
}

// One study collection that does not decode costs only itself: it is set aside under its
// backup key, the critical study step passes, the app starts with the other collections,
// and "Try again" is never needed.
TEST_F(AppBootTest, ADamagedStudyValueStartsTheAppWithTheOtherCollections)
{
    // A well-formed collection beside the damaged one, to show that the damage does not spread: it
    // has to load as one passage and stay stored unchanged.
    const QString passages = QStringLiteral(R"([{"id":"john_3_16","reference":{"book":"john","chapter":3,"verseStart":16},)"
                                            R"("text":"For God so loved the world","translationId":"kjv","verses":[]}])");
    // The values fail in different ways: a list cut inside a string, bytes that are not JSON, JSON
    // that parses but is an object where a list belongs, and no text at all.
    for (const QString &damaged : {QStringLiteral("[{\"id\":\"mark-1\",\"type\":\"highl"), QStringLiteral("\x01\x02garbage"),
             QStringLiteral("{\"mark-1\":{}}"), QString()}) {
        SCOPED_TRACE(damaged.toStdString());
        // Without this the copy kept by the previous pass would still lie under the "_damaged_v1"
        // key that is checked below.
        sharedPreferences().clear();
        sharedPreferences().setBool(OnboardingStore::kIntroCompletedKey, true);
        sharedPreferences().setString(QStringLiteral("bible_passages_user_1"), passages);
        sharedPreferences().setString(QStringLiteral("bible_markups_user_1"), damaged);
        LogCapture log;
        AppBoot boot(deps());
        ASSERT_TRUE(TestSupport::runTask(boot.boot()));
        ASSERT_NE(boot.app(), nullptr);
        EXPECT_EQ(boot.failureScreen(), nullptr);
        // Other steps may fail without stopping the app, so the test does not ask for an empty
        // list, only that studyData is not on it.
        for (const BootFailure &failure : boot.diagnostics()->failures()) {
            EXPECT_NE(failure.step, QStringLiteral("studyData"));
        }
        ASSERT_NE(boot.stores().study, nullptr);
        EXPECT_EQ(boot.stores().study->currentSnapshot().passages.size(), 1);
        EXPECT_TRUE(boot.stores().study->currentSnapshot().markups.isEmpty());
        EXPECT_EQ(sharedPreferences().getString(QStringLiteral("bible_markups_user_1_damaged_v1")), damaged);
        EXPECT_EQ(sharedPreferences().getString(QStringLiteral("bible_passages_user_1")), passages);
        EXPECT_FALSE(log.linesStartingWith(QStringLiteral("[LocalBibleStudyRepository] bible_markups_user_1 does not decode")).isEmpty())
            << log.lines().join(QLatin1Char('|')).toStdString();
        // The app is removed from the shared window before this pass's boot, which holds the
        // stores it works on, goes out of scope.
        window.setCentralWidget(new QWidget);
    }
}

// A notes list cut in half: its whole notes load and show on their verses, the whole
// value is kept aside, and once the window shows one snack says so; its action lists the
// copy by what it held.
TEST_F(AppBootTest, AHalfCutNotesListShowsItsWholeNotesAndTheSnackOpensTheCopy)
{
    sharedPreferences().clear();
    sharedPreferences().setBool(OnboardingStore::kIntroCompletedKey, true);
    BibleStudySnapshot saved;
    // Makes three notes, on verses 16, 17 and 18, each with one appearance that ties it to its
    // verse. Ids and times differ by verse, so a mixed-up pair would show in the comparisons.
    for (int verse = 16; verse <= 18; ++verse) {
        VerseNote note;
        note.id = QStringLiteral("vnote-%1").arg(verse);
        note.title = QStringLiteral("On verse %1").arg(verse);
        note.content = QStringLiteral("Note on John 3:%1").arg(verse);
        note.createdAt = 1700000000000 + verse;
        saved.verseNotes.append(note);
        saved.verseNoteAppearances.append(VerseNoteAppearance{
            QStringLiteral("vapp-%1").arg(verse), note.id, {VerseRef{QStringLiteral("john"), 3, verse}}, note.createdAt});
    }
    // Saving through the repository gives the exact text the app itself would store; only then can
    // the cut fall at a known place in it.
    LocalBibleStudyRepository(&sharedPreferences()).saveNow(saved);
    const QString key = QStringLiteral("bible_verse_notes_user_1");
    const QString whole = sharedPreferences().getString(key).value_or(QString());
    // The text searched for is 16 characters long, so keeping 20 leaves the third note's id and
    // four characters after it. The first two notes stay whole and the list has no closing
    // bracket.
    const QString cut = whole.left(whole.indexOf(QStringLiteral("{\"id\":\"vnote-18\"")) + 20);
    sharedPreferences().setString(key, cut);
    // KeptAsideValues is one object for the process, so whatever earlier tests set aside is marked
    // as told before this boot adds its own copy.
    KeptAsideValues::instance().markAnnounced();

    AppBoot boot(deps());
    window.show();
    ASSERT_TRUE(TestSupport::runTask(boot.boot()));
    ASSERT_NE(boot.app(), nullptr);
    BibleStudyStore &study = *boot.stores().study;
    // mid(0, 2) is the notes on verses 16 and 17, compared field by field with what was saved; the
    // half note on 18 must not appear in any form.
    EXPECT_EQ(study.currentSnapshot().verseNotes, saved.verseNotes.mid(0, 2));
    for (int verse : {16, 17}) {
        const QList<VerseNoteOnVerse> shown = study.getVerseNoteAppearancesForVerse(QStringLiteral("john"), 3, verse);
        ASSERT_EQ(shown.size(), 1) << verse;
        EXPECT_EQ(shown.first().note.content, QStringLiteral("Note on John 3:%1").arg(verse));
    }
    EXPECT_EQ(sharedPreferences().getString(key + QStringLiteral("_damaged_v1")), cut);

    SnackHost &snacks = SnackHost::of(boot.app());
    // The snack is not up yet when boot() returns, so the event loop has to run until it shows.
    ASSERT_TRUE(TestSupport::waitFor([&] { return snacks.isShowing(); }));
    EXPECT_EQ(snacks.currentText(), kKeptAsideSnackText);
    QAbstractButton *show = nullptr;
    // The action is found by its text, since the snack may hold other buttons.
    for (QAbstractButton *button : snacks.findChildren<QAbstractButton *>()) {
        if (button->text() == kKeptAsideSnackAction) {
            show = button;
        }
    }
    ASSERT_NE(show, nullptr);
    TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("boot_kept_aside_snack"));
    show->click();
    KeptAsideDialog *dialog = nullptr;
    // The lambda assigns dialog and tests it in one go, so the pointer is set once the wait
    // succeeds. The short pump that follows lets the dialog settle before it is read and drawn.
    ASSERT_TRUE(TestSupport::waitFor([&] { return (dialog = window.findChild<KeptAsideDialog *>()) != nullptr; }));
    TestSupport::pumpEventsFor(300ms);
    ASSERT_EQ(dialog->copies().size(), 1);
    EXPECT_EQ(KeptAsideDialog::titleOf(dialog->copies().first()), QStringLiteral("Verse notes"));
    TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("boot_kept_aside_dialog"));
    window.setCentralWidget(new QWidget);

    // The next start reads the notes again, keeps nothing new, and still tells of the copy
    // the user has neither saved nor discarded.
    AppBoot again(deps());
    ASSERT_TRUE(TestSupport::runTask(again.boot()));
    ASSERT_NE(again.app(), nullptr);
    // This start set nothing aside, so there is nothing unannounced; the snack below can only come
    // from the copy still stored under "_damaged_v1".
    EXPECT_EQ(KeptAsideValues::instance().unannounced(), 0);
    EXPECT_FALSE(sharedPreferences().contains(key + QStringLiteral("_damaged_v2")));
    SnackHost &later = SnackHost::of(again.app());
    ASSERT_TRUE(TestSupport::waitFor([&] { return later.isShowing(); }));
    EXPECT_EQ(later.currentText(), kKeptAsideSnackText);
    window.setCentralWidget(new QWidget);
}

TEST_F(AppBootTest, AFreshProfileStartsAtWelcomeAndAnOnboardedOneAtTheReaderInTheShell)
{
    struct Case
    {
        const char *name;
        bool onboarded;
        QString location;
    };
    for (const Case &c : {Case{"fresh", false, QStringLiteral("/welcome")}, Case{"onboarded", true, QStringLiteral("/bible")}}) {
        SCOPED_TRACE(c.name);
        sharedPreferences().clear();
        // The fresh case leaves the flag unset after the clear, and that alone decides between the
        // welcome page and the reader.
        if (c.onboarded) {
            sharedPreferences().setBool(OnboardingStore::kIntroCompletedKey, true);
        }
        AppBoot boot(deps());
        window.show();
        ASSERT_TRUE(TestSupport::runTask(boot.boot()));
        ASSERT_NE(boot.app(), nullptr);
        // Only the start of the location is compared, so the reader may add its own path or query
        // after "/bible".
        EXPECT_TRUE(boot.app()->router().location().startsWith(c.location)) << boot.app()->router().location().toStdString();
        ASSERT_TRUE(TestSupport::waitFor([&] { return boot.afterFirstFrameRuns() == 1; }));
        TestSupport::pumpEventsFor(100ms);
        TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("boot_%1_1400").arg(QString::fromLatin1(c.name)));
        window.resize(900, 800);
        TestSupport::pumpEventsFor(100ms);
        TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("boot_%1_900").arg(QString::fromLatin1(c.name)));
        // The next case draws its first picture at 1400 pixels wide in the same window.
        window.resize(1400, 900);
        window.setCentralWidget(new QWidget);
    }
}

// Polishing every page again under the style sheet takes nothing from the first frame of
// a reader that shows nothing the sheet styles: the sheet comes with the phase after it.
TEST_F(AppBootTest, TheHeldStyleSheetFollowsTheReadersFirstFrame)
{
    // Whether the application had its sheet when the window's first widget painted.
    class FirstPaintWatch : public QObject
    {
    public:
        std::optional<bool> sheetAtFirstPaint;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The filter sits on the application and so sees the events of every object; the
            // checks let through only the first paint that goes to a widget. Later paints leave
            // the recorded answer alone.
            if (event->type() == QEvent::Paint && !sheetAtFirstPaint && watched->isWidgetType()) {
                sheetAtFirstPaint = !qApp->styleSheet().isEmpty();
            }
            // Returning false passes the event on, so watching does not stop the painting.
            return false;
        }
    };
    sharedPreferences().setBool(OnboardingStore::kIntroCompletedKey, true);
    // The sheet is emptied first, so that any sheet found at the first paint was set by this boot
    // and not left over from before it.
    qApp->setStyleSheet(QString());
    AppTheme::holdStyleSheet();
    FirstPaintWatch watch;
    qApp->installEventFilter(&watch);
    AppBoot boot(deps());
    ASSERT_TRUE(TestSupport::runTask(boot.boot()));
    ASSERT_NE(boot.app(), nullptr);
    // This is the condition for holding the sheet back: if a shown widget were styled by it, the
    // first frame would already need it.
    EXPECT_FALSE(AppTheme::styleSheetStylesAnyShownIn(&window));
    ASSERT_TRUE(TestSupport::waitFor([&] { return boot.afterFirstFrameRuns() == 1; }));
    qApp->removeEventFilter(&watch);
    // An empty optional means that no widget painted while the filter was installed; the test
    // stops here, as reading the value below would be undefined.
    ASSERT_TRUE(watch.sheetAtFirstPaint.has_value());
    EXPECT_FALSE(*watch.sheetAtFirstPaint);
    EXPECT_EQ(qApp->styleSheet(), AppTheme::build()->styleSheet);
    // The other tests of this program run without the application's sheet, as before.
    qApp->setStyleSheet(QString());
}

// The slower phase takes nothing from the first frame: its first step runs once the root
// view has painted.
TEST_F(AppBootTest, ThePhaseAfterTheFirstFrameStartsOnceTheRootViewHasPainted)
{
    sharedPreferences().setBool(OnboardingStore::kIntroCompletedKey, true);
    AppBootDeps d = deps();
    LogCapture log;
    // Three answers are told apart: unset when the step did not run, false when it ran before the
    // first frame and true when it ran after. The pointer is shared because the body is copied
    // into the boot while the test keeps reading the value.
    auto paintedBefore = std::make_shared<std::optional<bool>>();
    // The body looks at the log at the moment the step starts, so a "[startup] first frame" line
    // found there must have been written earlier. The log is captured by reference and is declared
    // before the boot, so it outlives it.
    d.stepBodies.insert(QStringLiteral("hymnLibrary"), [paintedBefore, &log] {
        *paintedBefore = !log.linesStartingWith(QStringLiteral("[startup] first frame")).isEmpty();
        return done();
    });
    AppBoot boot(d);
    window.show();
    ASSERT_TRUE(TestSupport::runTask(boot.boot()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return boot.afterFirstFrameRuns() == 1; }));
    ASSERT_TRUE(paintedBefore->has_value());
    EXPECT_TRUE(**paintedBefore) << log.linesStartingWith(QStringLiteral("[startup]")).join(QLatin1Char('|')).toStdString();
}

TEST_F(AppBootTest, TryAgainReplacesTheFailureScreenAndRunsTheAfterFirstFramePhaseOnce)
{
    // Counts the runs of the studyData body, the step that is made to fail in this test.
    int routerAttempts = 0;
    AppBootDeps d = deps();
    // The router fails twice, then builds.
    AppBootDeps *dp = &d;
    Q_UNUSED(dp);
    // Copies of the body share this one count. It is read before it is raised, so the runs that
    // see 0 and 1 fail and the run that sees 2 goes through.
    auto failTwice = std::make_shared<int>(0);
    d.stepBodies.insert(QStringLiteral("studyData"), [failTwice, &routerAttempts]() -> Task<> {
        ++routerAttempts;
        if ((*failTwice)++ < 2) {
            // The inner lambda contains no co_await or co_return, so it is a plain function and
            // not a coroutine: the error leaves the call of the body itself, before any Task
            // exists, and the boot has to record that as a failure too.
            return []() -> Task<> { throw StateError(QStringLiteral("study data unreadable")); }();
        }
        return done();
    });
    AppBoot boot(d);
    EXPECT_FALSE(TestSupport::runTask(boot.boot()));
    BootFailureApp *screen = boot.failureScreen();
    ASSERT_NE(screen, nullptr);
    // Kept as a bare pointer, only to compare identity after the retries: the same address means
    // the store was loaded again and not replaced.
    BibleStudyStore *study = boot.stores().study.get();

    screen->retryButton()->click();
    EXPECT_FALSE(screen->retryButton()->isVisible());
    ASSERT_TRUE(TestSupport::waitFor([&] { return boot.attempts() == 2 && !screen->isRetrying(); }));
    EXPECT_EQ(boot.failureScreen(), screen) << "a failed retry keeps the screen";
    // isVisibleTo asks about the button relative to the screen, so the answer does not depend on
    // whether the window is shown.
    EXPECT_TRUE(screen->retryButton()->isVisibleTo(screen));

    screen->retry();
    ASSERT_TRUE(TestSupport::waitFor([&] { return boot.app() != nullptr; }));
    EXPECT_EQ(window.centralWidget(), boot.app());
    EXPECT_EQ(boot.stores().study.get(), study) << "the retry loads the same stores again";
    ASSERT_TRUE(TestSupport::waitFor([&] { return boot.afterFirstFrameRuns() == 1; }));
    // Gives a wrongly scheduled second run of the phase time to happen before the count is read
    // again.
    TestSupport::pumpEventsFor(100ms);
    EXPECT_EQ(boot.afterFirstFrameRuns(), 1);
    // The first boot and two retries make three runs.
    EXPECT_EQ(routerAttempts, 3);
}

// A database the disk cannot read fails every attempt the same way, though nothing says
// the file itself is damaged: from the second failure on, the screen offers a fresh
// profile, which moves the database aside under a dated name (its bytes as they were) and
// starts on an empty one.
TEST_F(AppBootTest, ADatabaseThatFailsTheSameWayTwiceOffersAFreshProfileThatKeepsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.sqlite"));
    QByteArray unreadable;
    // A fixed pattern instead of random bytes, so every run sees the same file: the values lie
    // between 0 and 250 and begin with 13 and 151, which is not how an SQLite file begins.
    for (int i = 0; i < 8192; ++i) {
        unreadable.append(char((i * 7919 + 13) % 251));
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(unreadable);
    }
    const LazyPreferenceStore::Opener sqlite = LazyPreferenceStore::sqliteFile(path);
    // The size stands for the bad file: while 8192 bytes lie at the path, each opening throws the
    // same error. Once the file has been moved away the size reads as 0 and the real opener makes
    // a new database there.
    LazyPreferenceStore lazy([&]() -> std::unique_ptr<PreferenceStore> {
        if (QFileInfo(path).size() == unreadable.size()) {
            throw StateError(QStringLiteral("[Preferences] journal mode failed: disk I/O error"));
        }
        return sqlite();
    });
    PreferenceStore::setInstance(&lazy);
    // The fixed local time decides the name of the file moved aside: 3 May 2026 at 10:21:07 gives
    // "20260503-102107".
    FakeClock clock(QDateTime(QDate(2026, 5, 3), QTime(10, 21, 7), Qt::LocalTime));
    AppBootDeps d = deps();
    d.preferences = &lazy;
    d.preferencesPath = path;
    d.clock = &clock;
    {
        AppBoot boot(d);
        EXPECT_FALSE(TestSupport::runTask(boot.boot()));
        BootFailureApp *screen = boot.failureScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->freshStartButton()->isVisibleTo(screen)) << "not after one failure";
        screen->retry();
        ASSERT_TRUE(TestSupport::waitFor([&] { return boot.attempts() == 2 && !screen->isRetrying(); }));
        ASSERT_EQ(boot.failureScreen(), screen);
        // The offer depends on the same failure coming twice, not merely on two attempts.
        EXPECT_EQ(boot.sameFailures(), 2);
        EXPECT_TRUE(screen->freshStartButton()->isVisibleTo(screen));
        EXPECT_EQ(screen->freshStartButton()->text(), BootFailureApp::kFreshProfile);
        window.show();
        TestSupport::pumpEventsFor(50ms);
        TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("boot_failure_fresh_profile"));

        screen->freshStartButton()->click();
        ASSERT_TRUE(TestSupport::waitFor([&] { return boot.app() != nullptr; }));
        const QString kept = dir.filePath(QStringLiteral("preferences-damaged-20260503-102107.sqlite"));
        QFile moved(kept);
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        EXPECT_EQ(moved.readAll(), unreadable) << "nothing is deleted";
        EXPECT_TRUE(lazy.isOpen());
        lazy.setString(QStringLiteral("probe"), QStringLiteral("fresh"));
        // A second store opened on the same path reads the value back, which shows that the write
        // reached the new file and not just the lazy store's memory.
        EXPECT_EQ(SqlitePreferenceStore(path).getString(QStringLiteral("probe")), QStringLiteral("fresh"));
        window.setCentralWidget(new QWidget);
    }
    // The lazy store is local to this test, so the process-wide instance must stop pointing at it
    // before it is destroyed.
    PreferenceStore::setInstance(&sharedPreferences());
}

// A preference file that cannot be read (random bytes, a database cut short) or that holds
// nothing starts the app at once on a fresh store, with no failure screen: the file is kept
// aside under a dated name, its bytes as they were, and the window says so once.
TEST_F(AppBootTest, ADamagedOrEmptyPreferenceFileIsKeptAsideAndTheAppStartsOnAFreshOne)
{
    QByteArray random;
    for (int i = 0; i < 8192; ++i) {
        random.append(char((i * 7919 + 13) % 251));
    }
    QByteArray database;
    {
        QTemporaryDir scratch;
        const QString made = scratch.filePath(QStringLiteral("made.sqlite"));
        {
            // The inner scope closes the store before the file is read, so that its bytes are
            // complete. 200 values of 200 characters make a database of many pages.
            SqlitePreferenceStore store(made);
            for (int i = 0; i < 200; ++i) {
                store.setString(QStringLiteral("key-%1").arg(i), QString(200, QLatin1Char('x')));
            }
        }
        QFile file(made);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        database = file.readAll();
        ASSERT_GT(database.size(), 100);
    }
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool empty;
    };
    // The first 100 bytes of an SQLite file are its header, so the cut file still names itself a
    // database but has no content behind that. The last field chooses which wording of the notice
    // is expected.
    const Case cases[] = {{"random bytes", random, false}, {"cut to 100 bytes", database.left(100), false}, {"empty", {}, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A notice is said once per run of the program, so each case needs a clean slate to be
        // able to say its own.
        StartNotices::instance().resetForTesting();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.sqlite"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        FakeClock clock(QDateTime(QDate(2026, 5, 3), QTime(10, 21, 7), Qt::LocalTime));
        // Here the opener itself gets the clock, because it moves the bad file aside and dates the
        // copy while opening, without a failed boot in between.
        LazyPreferenceStore lazy(LazyPreferenceStore::sqliteFile(path, &clock));
        PreferenceStore::setInstance(&lazy);
        AppBootDeps d = deps();
        d.preferences = &lazy;
        d.preferencesPath = path;
        d.clock = &clock;
        {
            AppBoot boot(d);
            window.show();
            const bool booted = TestSupport::runTask(boot.boot());
            // The summary is printed only if diagnostics exist, so a boot that broke off early
            // still gives a readable test failure.
            ASSERT_TRUE(booted) << (boot.diagnostics() ? boot.diagnostics()->summary().toStdString() : std::string());
            ASSERT_NE(boot.app(), nullptr) << "no failure screen";
            // One attempt shows that the recovery happened inside the opening and not through a
            // retry.
            EXPECT_EQ(boot.attempts(), 1);
            const QString kept = dir.filePath(QStringLiteral("preferences-damaged-20260503-102107.sqlite"));
            QFile moved(kept);
            ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
            EXPECT_EQ(moved.readAll(), c.bytes) << "nothing is deleted";
            lazy.setString(QStringLiteral("probe"), QStringLiteral("fresh"));
            EXPECT_EQ(SqlitePreferenceStore(path).getString(QStringLiteral("probe")), QStringLiteral("fresh"));

            SnackHost &snacks = SnackHost::of(boot.app());
            ASSERT_TRUE(TestSupport::waitFor([&] { return snacks.isShowing(); }));
            EXPECT_EQ(snacks.currentText(), LazyPreferenceStore::freshStartNotice(kept, c.empty));
            if (c.empty) {
                TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("boot_preferences_kept_aside"));
            }
            EXPECT_EQ(snacks.queued(), 0) << "said once";
            // The snack stays until closed, and the window is the next case's too.
            snacks.hideCurrent();
            window.setCentralWidget(new QWidget);
        }
        // Runs after the boot's scope has ended and before lazy and the temporary folder are
        // destroyed at the end of the pass.
        PreferenceStore::setInstance(&sharedPreferences());
    }
}

// A stored sign-in that cannot be read is dropped, and the window says so once, after the
// first frame, rather than only in the log.
TEST_F(AppBootTest, AnUnreadableSavedSignInIsSaidOnScreenOnce)
{
    sharedPreferences().clear();
    sharedPreferences().setBool(OnboardingStore::kIntroCompletedKey, true);
    StartNotices::instance().resetForTesting();
    // JSON that breaks off inside the token. The restore below runs before any window content
    // exists, so its notice has to wait in StartNotices until the boot can show it.
    TestSupport::runTask(secrets.write(SupabaseClient::kSessionSecretKey, QStringLiteral("{\"access_token\": \"cut")));
    // What the boot step "supabase" does with the app's own client.
    TestSupport::runTask(client->restoreSession());
    EXPECT_FALSE(client->isSignedIn());
    EXPECT_FALSE(secrets.peek(SupabaseClient::kSessionSecretKey)) << "the unreadable copy is dropped";

    AppBoot boot(deps());
    window.show();
    ASSERT_TRUE(TestSupport::runTask(boot.boot()));
    ASSERT_NE(boot.app(), nullptr);
    SnackHost &snacks = SnackHost::of(boot.app());
    ASSERT_TRUE(TestSupport::waitFor([&] { return snacks.isShowing(); }));
    EXPECT_EQ(snacks.currentText(), SupabaseClient::kUnreadableSessionNotice);
    TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("boot_unreadable_sign_in"));
    window.setCentralWidget(new QWidget);

    // Another restore of another unreadable copy in the same run says nothing more.
    TestSupport::runTask(secrets.write(SupabaseClient::kSessionSecretKey, QStringLiteral("not json")));
    TestSupport::runTask(client->restoreSession());
    // The second bad copy differs from the first, yet nothing is queued: the notice counts once
    // per run, not once per copy.
    EXPECT_TRUE(StartNotices::instance().pending().isEmpty());
}

TEST_F(AppBootTest, ASessionRestoredAfterTheAuthStoreStepStillSwitchesTheNamespace)
{
    const QString email = QStringLiteral("late@example.com");
    const QString password = QStringLiteral("correct horse battery");
    emulator.createUser(email, password);
    AppBootDeps d = deps();
    // A bare pointer is enough for the step, since the fixture keeps the client alive even after
    // the test.
    SupabaseClient *c = client.get();
    // The restore lands while the stores load: the lifecycle is not listening yet.
    d.stepBodies.insert(QStringLiteral("orphanCleanup"), [c, email, password]() -> Task<> {
        // The values go in as parameters and not as captures: a coroutine lambda's captures live
        // in the closure, a temporary that is gone once the call returns, while its parameters are
        // copied into the frame and survive the suspension.
        return [](SupabaseClient *target, QString mail, QString secret) -> Task<> {
            auto signingIn = target->signInWithPassword(mail, secret);
            co_await signingIn;
        }(c, email, password);
    });
    // Something stored for the signed-out user, so that the migration has a key to move.
    sharedPreferences().setString(QStringLiteral("journal_entries_v1_user_1"), QStringLiteral("[]"));
    AppBoot boot(d);
    ASSERT_TRUE(TestSupport::runTask(boot.boot()));
    const QString userId = client->currentUserId();
    ASSERT_FALSE(userId.isEmpty());
    // The switch may finish only after boot() has returned, so the namespace is waited for and not
    // read at once.
    ASSERT_TRUE(TestSupport::waitFor([&] { return UserSession::currentNamespace() == QStringLiteral("user_") + userId; }));
    ASSERT_NE(currentUserSessionLifecycle(), nullptr);
    // The namespace changes before the rest of the work is known to be done; idle() becomes ready
    // once the lifecycle has finished, and only then is the moved key looked for.
    ASSERT_TRUE(TestSupport::waitUntilReady(currentUserSessionLifecycle()->idle(), 10s));
    // The migration moved the signed-out data into the account, and the journal reread it there.
    EXPECT_TRUE(sharedPreferences().contains(QStringLiteral("journal_entries_v1_user_") + userId));
}

TEST_F(AppBootTest, ANoteTypedJustBeforeANormalQuitIsThereAfterARestart)
{
    sharedPreferences().clear();
    sharedPreferences().setBool(OnboardingStore::kIntroCompletedKey, true);
    {
        AppBoot boot(deps());
        window.show();
        ASSERT_TRUE(TestSupport::runTask(boot.boot()));
        ASSERT_NE(boot.app(), nullptr);
        boot.app()->router().go(QStringLiteral("/add-note?passageId=john_3_16"));
        AddNoteScreen *screen = nullptr;
        // The route builds its screen through the event loop, and the keys need an editor that
        // exists and is visible, so all of it is waited for together.
        ASSERT_TRUE(TestSupport::waitFor([&] {
            screen = window.findChild<AddNoteScreen *>();
            return screen && screen->editor() && screen->isVisible();
        }));
        QTest::keyClicks(screen->editor()->textEdit(), QStringLiteral("Typed just before quitting"));
        TestSupport::pumpEventsFor(100ms);
        TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("app_add_note_1400"));
        TestSupport::saveScreenGrab(&window, QStringLiteral("app_add_note_1400"));
        window.resize(420, 860);
        TestSupport::pumpEventsFor(100ms);
        TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("app_add_note_420"));
        TestSupport::saveScreenGrab(&window, QStringLiteral("app_add_note_420"));
        window.resize(1400, 900);
        // What the app does once its event loop has ended, in main's order.
        boot.shutDown();
        PreferenceStore::setInstance(nullptr);
    }
    // The same memory store comes back, as the file on disk would after a restart; the new boot
    // shares nothing else with the first one's study store.
    PreferenceStore::setInstance(&sharedPreferences());

    AppBoot restarted(deps());
    ASSERT_TRUE(TestSupport::runTask(restarted.boot()));
    ASSERT_NE(restarted.stores().study, nullptr);
    const std::optional<StudyNote> note = restarted.stores().study->getNoteForPassage(QStringLiteral("john_3_16"));
    ASSERT_TRUE(note);
    // The note is compared as plain text without outer white space, so the test does not depend on
    // how the editor's formatting is stored.
    EXPECT_EQ(plainTextProjection(note->content).trimmed(), QStringLiteral("Typed just before quitting"));
    window.setCentralWidget(new QWidget);
}
