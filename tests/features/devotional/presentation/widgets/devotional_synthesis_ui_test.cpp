/*
 * Drives the devotional synthesis step from the outside: the step flourish, the colour matching
 * game, the view and screen around it, and the translation picker. Mouse events are built by hand
 * and sent to widgets, while a rig answers the analysis at once and records which translation it
 * was asked for. Animation time comes from a manual ticker that moves when a test advances it, and
 * anything that arrives later is polled with waitFor. Feature views are installed before the
 * widgets that draw on them are built, and fixture members are declared so that whatever a widget
 * points to outlives it.
 */
#include "bootstrap/feature_views.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/application/devotional_synthesis_loader.h"
#include "features/devotional/presentation/screens/devotional_synthesis_screen.h"
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"
#include "features/devotional/presentation/widgets/devotional_synthesis_game.h"
#include "features/devotional/presentation/widgets/devotional_synthesis_view.h"
#include "features/devotional/presentation/widgets/devotional_translation_picker.h"
#include "features/devotional/synthesis_weight_fixture.h"
#include "generated_kjv_text.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/interpretive_sense_color.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/view_factory.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/errors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A loader over the generated KJV whose analysis answers at once with `reply`.
struct SynthesisUiRig
{
    // The reply is taken by value, so the coroutine frame holds its own copy and does not depend
    // on the caller's object while the task is pending.
    static Task<InterpretiveWeight> answer(InterpretiveWeight reply) { co_return reply; }

    // The lambda runs while loader is being initialised. That is the last member, so kjv, reply
    // and translations are already built when their addresses are taken. The generate callback
    // keeps this, so the rig has to stay at the same address for as long as the loader can call
    // it.
    SynthesisUiRig()
        : loader([this] {
            DevotionalSynthesisLoaderDeps deps;
            deps.bible = &kjv.json;
            deps.generate = [this](std::function<void(const InterpretiveWeight &)>, QString, QString, QString translation, bool) {
                // Recorded in a plain lambda before the coroutine is created, so an empty list
                // means that the analysis was never requested, not that it was requested and left
                // waiting.
                translations.append(translation);
                return answer(reply);
            };
            return deps;
        }())
    { }

    TestSupport::GeneratedKjvText kjv;
    // Each phrase is a literal piece of John 3:16 in the KJV, the verse that the view and screen
    // tests open.
    InterpretiveWeight reply
        = synthesisFixtureWeight({{"literal", "God so loved"}, {"symbolic", "the world"}, {"typological", "only begotten Son"}});
    QStringList translations;
    // Keep this member last: its initialiser uses the members above, and being destroyed first it
    // never outlives the text it points to.
    DevotionalSynthesisLoader loader;
};

// Delivers one event straight to the target and returns once it has been handled. Nothing is
// hit-tested, so the target gets the event even when the point lies outside its rectangle, which
// is what a drag needs after the pointer has left the swatch.
void sendSynthesisMouse(QWidget *target, QEvent::Type type, QPoint local)
{
    const QPoint global = target->mapToGlobal(local);
    // Qt reports the buttons still down after the event, so a release carries none while a press
    // or a move carries the left one.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Presses on the swatch, carries it over the row and lets go there.
void dragSwatchTo(DevotionalSynthesisGame &game, Color color, const QString &senseKey, bool release = true)
{
    // The ASSERT below ends just this helper, not the test that called it, so a missing swatch or
    // row shows up as a failure here and then in the caller's own checks.
    QWidget *swatch = game.swatchFor(color);
    QWidget *row = game.rowFor(senseKey);
    ASSERT_TRUE(swatch && row);
    const QPoint grip = swatch->rect().center();
    sendSynthesisMouse(swatch, QEvent::MouseButtonPress, grip);
    // All events of a drag go to the swatch that was pressed, as with Qt's implicit mouse grab, so
    // the centre of the row has to be expressed in the swatch's coordinates.
    const QPoint over = swatch->mapFromGlobal(row->mapToGlobal(row->rect().center()));
    // A first move of 20 pixels comes before the jump to the row, so the game sees the pointer
    // travel away from the grip before it arrives over the target.
    sendSynthesisMouse(swatch, QEvent::MouseMove, grip + QPoint(0, 20));
    sendSynthesisMouse(swatch, QEvent::MouseMove, over);
    // With release false the drag stays open and the caller must send the release itself, to the
    // same swatch.
    if (release) {
        sendSynthesisMouse(swatch, QEvent::MouseButtonRelease, over);
    }
}

// Gives a plain lambda a finished task to return, so the lambda does not have to be a coroutine
// itself.
Task<> synthesisUiDone()
{
    co_return;
}

// Press and release at the same point with no move between them, so the game takes it as a tap and
// not as a drag.
void tapSynthesis(QWidget *target)
{
    sendSynthesisMouse(target, QEvent::MouseButtonPress, target->rect().center());
    sendSynthesisMouse(target, QEvent::MouseButtonRelease, target->rect().center());
}

} // namespace

class DevotionalFlourishTest : public ::testing::Test
{
protected:
    // Passed to each card or overlay under test, so their animations stand still until a test
    // advances the time.
    ManualTickerProvider ticker;
};

TEST_F(DevotionalFlourishTest, TheCardCountsAStreakOfOneAndReportsOnce)
{
    // Set before the card is built, so that the card starts out animated.
    ScopedMotionPolicy motion(true);
    int done = 0;
    // The numbers are the streak before and after, the steps done before and after, and the day's
    // total: the streak goes from 0 to 1 while the tally stays at 0 of 3.
    DevotionalStepFlourishCard card(
        0, 1, 0, 0, 3, [&done] { ++done; }, nullptr, &ticker);
    card.resize(600, card.sizeHint().height());
    EXPECT_EQ(card.content()->fallbackNumber(), 0);
    EXPECT_EQ(card.content()->tallyText(), QStringLiteral("0/3 today"));
    EXPECT_DOUBLE_EQ(card.scale(), 0.8);
    ticker.advanceInFrames(500ms);
    EXPECT_EQ(card.content()->tallyText(), QStringLiteral("0/3 today")) << "done 0 stays at 0";
    // 500 ms and 760 ms make 1260 ms, by which time the count has reached its final number and the
    // callback has run.
    ticker.advanceInFrames(760ms);
    EXPECT_EQ(card.content()->fallbackNumber(), 1);
    EXPECT_EQ(card.content()->streakLineText(), QStringLiteral("1 day streak"));
    EXPECT_EQ(card.content()->tallyText(), QStringLiteral("0/3 today"));
    EXPECT_EQ(done, 1);
    // Advancing past the end must not report a second time.
    ticker.advanceInFrames(500ms);
    EXPECT_EQ(done, 1);
}

TEST_F(DevotionalFlourishTest, WithoutAnimationsTheCardIsFinalAtOnceAndStillTakesItsTime)
{
    ScopedMotionPolicy motion(false);
    int done = 0;
    DevotionalStepFlourishCard card(
        2, 3, 1, 2, 3, [&done] { ++done; }, nullptr, &ticker);
    EXPECT_EQ(card.content()->streakLineText(), QStringLiteral("3 day streak"));
    EXPECT_EQ(card.content()->tallyText(), QStringLiteral("2/3 today"));
    EXPECT_DOUBLE_EQ(card.scale(), 1);
    // The two steps pin the end down: nothing is reported at 1240 ms, and one report has come by
    // 1260 ms. The card keeps this time although it already shows its final state, so the caller's
    // timing is the same with and without animations.
    ticker.advance(1240ms);
    EXPECT_EQ(done, 0);
    ticker.advance(20ms);
    EXPECT_EQ(done, 1);
}

TEST_F(DevotionalFlourishTest, OneOverlayAtATimeAndClicksPassThrough)
{
    ScopedMotionPolicy motion(true);
    NavigatorWindow root(QSize(800, 600));
    // The navigator delivers its page later, so the button can't be given a parent before this
    // wait ends.
    ASSERT_TRUE(TestSupport::waitFor([&] { return root.page != nullptr; }));
    auto *button = new QPushButton(QStringLiteral("Beneath"), root.page);
    button->setGeometry(350, 280, 100, 40);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });

    showDevotionalStepFlourish(root.page, 2, 3, 3, &ticker);
    // A QPointer turns null when its widget is deleted, which lets the test tell a hidden overlay
    // from a destroyed one.
    QPointer<DevotionalStepFlourishView> first = currentDevotionalStepFlourish();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->content()->streakLineText(), QStringLiteral("2 day streak"));
    EXPECT_EQ(first->geometry(), root.navigator.overlayLayer()->rect());
    EXPECT_TRUE(first->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Replaces the first overlay part way through its run, not after it has ended by itself.
    ticker.advanceInFrames(300ms);
    showDevotionalStepFlourish(root.page, 1, 1, 3, &ticker);
    QPointer<DevotionalStepFlourishView> second = currentDevotionalStepFlourish();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(!first || first->isHidden()) << "the older one goes at once";
    // A deleteLater waits for the event loop, which does not run here, so the pending deletions
    // are flushed by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);

    // The window's pointer reaches the page beneath the overlay.
    QWidget *window = root.navigator.window();
    // childAt skips widgets that are transparent for mouse events. This lookup is what proves that
    // the overlay lets the pointer through, since the mouseClick below goes to the button
    // directly.
    QWidget *under = window->childAt(window->mapFromGlobal(button->mapToGlobal(button->rect().center())));
    EXPECT_EQ(under, button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    ticker.advanceInFrames(1700ms);
    EXPECT_FALSE(currentDevotionalStepFlourish());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);
}

// Members are initialised from top to bottom: the view slots first, then the senses and the motion
// policy, then the window and the game inside it. The window owns the game and is destroyed before
// solved and motion, which the game may still use until then.
class DevotionalSynthesisGameTest : public ::testing::Test
{
protected:
    DevotionalSynthesisGameTest()
    {
        // The window is given a size, a layout and a visible state here because the drags aim at
        // real row positions.
        window.resize(430, 900);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(game);
        window.show();
    }

    // Before the game, whose passage card comes through the study's view slot.
    struct FeatureViewsFirst
    {
        FeatureViewsFirst() { installFeatureViews(); }
    } featureViews;
    QList<DevotionalSenseItem> senses{{QStringLiteral("literal"), QStringLiteral("Literal"), 50},
        {QStringLiteral("symbolic"), QStringLiteral("Symbolic"), 30}, {QStringLiteral("typological"), QStringLiteral("Typological"), 20}};
    int solved = 0;
    ScopedMotionPolicy motion{false};
    QWidget window;
    QVBoxLayout *column = new QVBoxLayout(&window);
    // The phrase list pairs each piece of the verse with its right sense, so the literal colour
    // belongs on the literal row, and so on.
    DevotionalSynthesisGame *game = new DevotionalSynthesisGame(
        senses, QStringLiteral("John 3:16"), QStringLiteral("For God so loved the world, that he gave his only begotten Son"),
        {{QStringLiteral("God so loved"), QStringLiteral("literal")}, {QStringLiteral("the world"), QStringLiteral("symbolic")},
            {QStringLiteral("only begotten Son"), QStringLiteral("typological")}},
        [this] { ++solved; }, true, &window);
};

TEST_F(DevotionalSynthesisGameTest, DragsAndTapsLockTheRightSensesAndHandBackTheRest)
{
    const Color literal = interpretiveSenseColor(QStringLiteral("literal"));
    const Color symbolic = interpretiveSenseColor(QStringLiteral("symbolic"));
    const Color typological = interpretiveSenseColor(QStringLiteral("typological"));

    // While carried, the swatch's place shows faintly and the circle follows the pointer.
    dragSwatchTo(*game, literal, QStringLiteral("literal"), false);
    EXPECT_TRUE(game->isDragging());
    const QWidget *row = game->rowFor(QStringLiteral("literal"));
    // Both points are in the game's coordinates. The four pixels leave room for rounding when
    // positions are mapped between widgets.
    EXPECT_LT((game->carriedCentre() - QPointF(row->mapTo(game, row->rect().center()))).manhattanLength(), 4.0);
    // Finishes the open drag over the same row. One placement out of three fills the row without
    // checking the board, so the sense is assigned but not yet locked.
    sendSynthesisMouse(game->swatchFor(literal), QEvent::MouseButtonRelease,
        game->swatchFor(literal)->mapFromGlobal(row->mapToGlobal(row->rect().center())));
    EXPECT_FALSE(game->isDragging());
    EXPECT_TRUE(game->state().assignment(QStringLiteral("literal")));

    // Tap a swatch, then a row; the last placement checks the board.
    tapSynthesis(game->swatchFor(typological));
    // The first tap just selects the colour; the tap on the row is what places it.
    ASSERT_TRUE(game->state().selectedColor());
    tapSynthesis(game->rowFor(QStringLiteral("symbolic")));
    // This is the third placement, so the board is checked: literal is right and locks, while
    // symbolic and typological are swapped and both are handed back. Three rows less one locked
    // gives the 2 in the message.
    dragSwatchTo(*game, symbolic, QStringLiteral("typological"));
    EXPECT_TRUE(game->state().isLocked(QStringLiteral("literal")));
    EXPECT_FALSE(game->state().assignment(QStringLiteral("symbolic")));
    EXPECT_EQ(SnackHost::of(game).currentText(), QStringLiteral("2 still misplaced — the rest locked in!"));
    EXPECT_TRUE(game->hintLabel()->isHidden());

    // A locked row refuses the drop.
    dragSwatchTo(*game, symbolic, QStringLiteral("literal"));
    // A locked row is tracked by isLocked and has no open assignment, so an assignment here would
    // mean that the drop had been accepted.
    EXPECT_FALSE(game->state().assignment(QStringLiteral("literal")));

    dragSwatchTo(*game, symbolic, QStringLiteral("symbolic"));
    dragSwatchTo(*game, typological, QStringLiteral("typological"));
    // With literal locked, two correct drops fill the board again, and the callback runs once for
    // the whole game.
    EXPECT_EQ(solved, 1);
    EXPECT_TRUE(game->state().isSolved());
    EXPECT_TRUE(game->hintLabel()->isHidden());
}

class DevotionalSynthesisViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installFeatureViews();
        // A skip raised in SetUp also keeps the test body from running, so no test goes on without
        // the text.
        if (!rig.kjv.available()) {
            GTEST_SKIP() << "the generated KJV is missing";
        }
    }

    // The lambda copies the translation, so the view can ask for it after this call has returned.
    DevotionalSynthesisViewDeps deps(QString translation)
    {
        return DevotionalSynthesisViewDeps{&rig.loader, [translation] { return translation; }, &ticker};
    }

    ScopedMotionPolicy motion{false};
    ManualTickerProvider ticker;
    SynthesisUiRig rig;
};

TEST_F(DevotionalSynthesisViewTest, ALinkWithoutAVerseFailsAtOnceAndRetryFailsAlike)
{
    DevotionalSynthesisView view(
        QStringLiteral("/devotional/synthesis?book=john&chapter=3&level=1"), {}, nullptr, deps(QStringLiteral("kjv")));
    // There is no wait here: the error has to be in place as soon as the constructor returns.
    ASSERT_TRUE(view.errorView());
    EXPECT_EQ(view.errorView()->message(), QStringLiteral("Today's passage could not be resolved."));
    view.errorView()->retryButton()->click();
    // The retry may replace the error view, so the test waits for one and reads it afresh instead
    // of keeping the old pointer.
    ASSERT_TRUE(TestSupport::waitFor([&] { return view.errorView() != nullptr; }));
    EXPECT_EQ(view.errorView()->message(), QStringLiteral("Today's passage could not be resolved."));
    // The link fails before the analysis is requested, on the first attempt and on the retry.
    EXPECT_TRUE(rig.translations.isEmpty());
}

TEST_F(DevotionalSynthesisViewTest, TheTranslationNoteShowsOnlyWhenTheAnalysisReadsAnother)
{
    // The first case reads web but is analysed in bsb, so the note appears. In the second the
    // names differ in letter case alone, which counts as the same translation.
    const struct
    {
        const char *devotional;
        const char *analysed;
        bool note;
    } cases[] = {
        {"web", "bsb", true},
        {"KJV", "kjv", false},
    };
    for (const auto &c : cases) {
        int solved = 0;
        DevotionalSynthesisView view(
            QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=16-18"), [&solved] { ++solved; }, nullptr,
            deps(QString::fromLatin1(c.devotional)));
        ASSERT_TRUE(TestSupport::waitFor([&] { return view.game() != nullptr; })) << c.devotional;
        // The rig is shared by both cases and its list keeps growing, so the last entry is the one
        // that belongs to this case.
        EXPECT_EQ(rig.translations.last(), QString::fromLatin1(c.analysed));
        EXPECT_EQ(view.translationNote() != nullptr, c.note) << c.devotional;
        EXPECT_GE(view.game()->state().senses().size(), 2);
    }
}

class DevotionalSynthesisScreenTest : public DevotionalSynthesisViewTest
{
protected:
    // Returns a screen owned by root.page. The checks are EXPECT and not ASSERT because a fatal
    // assertion can't be used in a function that returns a value.
    DevotionalSynthesisScreen *open()
    {
        EXPECT_TRUE(TestSupport::waitFor([&] { return root.page != nullptr; }));
        DevotionalSynthesisScreenArgs args{QStringLiteral("john"), 3, 16, 1, false};
        auto *screen = new DevotionalSynthesisScreen(
            args, DevotionalSynthesisScreenDeps{&rig.loader, &store, [] { return QStringLiteral("kjv"); }, &ticker}, root.page);
        root.page->setLayout(new QVBoxLayout);
        root.page->layout()->addWidget(screen);
        EXPECT_TRUE(TestSupport::waitFor([&] { return screen->game() != nullptr; }));
        // Drags aim at the rows' places: wait until every row is shown below the one before
        // (a slow machine can hand over the game before its layout has run).
        EXPECT_TRUE(TestSupport::waitFor([&] {
            DevotionalSynthesisGame *game = screen->game();
            if (!game || !game->isVisible()) {
                return false;
            }
            // Starts below zero so that a first row at 0 passes. If no layout has run and all rows
            // sit at 0, the second row fails because 0 is not greater than 0, and the wait goes
            // on.
            int lastTop = -1;
            for (const DevotionalSenseItem &sense : game->state().senses()) {
                QWidget *row = game->rowFor(sense.key);
                if (!row || !row->isVisible() || row->mapTo(game, QPoint()).y() <= lastTop) {
                    return false;
                }
                lastTop = row->mapTo(game, QPoint()).y();
            }
            return true;
        }));
        return screen;
    }

    // Drops each sense's own colour on its row, so the board is right at the first check.
    void solve(DevotionalSynthesisGame &game)
    {
        for (const DevotionalSenseItem &sense : game.state().senses()) {
            dragSwatchTo(game, interpretiveSenseColor(sense.key), sense.key);
        }
    }

    FakeClock clock{QDateTime(QDate(2026, 4, 29), QTime(10, 0))};
    MemoryPreferenceStore prefs;
    DevotionalStreakStore store{DevotionalStoreDeps{&prefs, &clock}};
    // Declared last and so destroyed first, taking the screen with it while the store, the
    // preferences and the inherited rig and ticker still exist.
    NavigatorWindow root{QSize(1400, 900)};
};

TEST_F(DevotionalSynthesisScreenTest, SolvingAsTheDaysFirstStepRaisesTheFlourish)
{
    TestSupport::runTask(store.initialize());
    DevotionalSynthesisScreen *screen = open();
    ASSERT_TRUE(screen->game());
    EXPECT_EQ(screen->header()->title(), QStringLiteral("Interpretive Analysis"));
    solve(*screen->game());
    ASSERT_TRUE(TestSupport::waitFor([&] { return SnackHost::of(screen).currentText() == DevotionalSynthesisScreen::kSolved; }))
        << SnackHost::of(screen).currentText().toStdString() << " solved=" << screen->game()->state().isSolved();
    EXPECT_TRUE(store.isStepDone(QStringLiteral("synthesis")));
    ASSERT_TRUE(currentDevotionalStepFlourish());
    EXPECT_EQ(currentDevotionalStepFlourish()->content()->streakLineText(), QStringLiteral("1 day streak"));
    // The current overlay is reached through a free function and not through the fixture, so it is
    // dismissed before the ticker it runs on goes away.
    dismissDevotionalStepFlourish();
}

TEST_F(DevotionalSynthesisScreenTest, SolvingAStepDoneTodayShowsOnlyTheSnackBar)
{
    TestSupport::runTask(store.initialize());
    // With the step already marked, solving the game again is not the day's first completion.
    TestSupport::runTask(store.setStepDone(QStringLiteral("synthesis")));
    DevotionalSynthesisScreen *screen = open();
    solve(*screen->game());
    ASSERT_TRUE(TestSupport::waitFor([&] { return SnackHost::of(screen).currentText() == DevotionalSynthesisScreen::kSolved; }));
    // Checked after the snack bar has appeared, when the screen has already reacted to the solved
    // game.
    EXPECT_FALSE(currentDevotionalStepFlourish());
}

TEST(DevotionalTranslationPickerTest, OpensTheSheetForWholeCanonTranslationsWithTheAudioNote)
{
    struct Asked
    {
        QString title;
        bool audioNote = false;
        bool wholeCanon = false;
        TranslationStore *store = nullptr;
    };
    // Left empty until the sheet is requested, so a sheet that never opened differs from one
    // opened with false flags.
    std::optional<Asked> asked;
    ViewFactory<TranslationSheetView>::install([&asked](QWidget *, TranslationStore *store, BibleTextSource *, AppRouter *, QString title,
                                                   bool audioNote, bool wholeCanon) -> Task<> {
        asked = Asked{title, audioNote, wholeCanon, store};
        return synthesisUiDone();
    });
    MemoryPreferenceStore prefs;
    TranslationStore translations(prefs);
    QWidget context;
    TestSupport::runTask(pickDevotionalTranslation(
        &context, DevotionalTranslationPickerDeps{&translations, nullptr}, QStringLiteral("Devotional translation")));
    // The app's sheet goes back into the slot for the tests after this one.
    installFeatureViews();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->title, QStringLiteral("Devotional translation"));
    EXPECT_TRUE(asked->audioNote);
    EXPECT_TRUE(asked->wholeCanon);
    EXPECT_EQ(asked->store, &translations);
}
