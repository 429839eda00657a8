/*
 * Checks the navigator's route stack: which pages are painted, when a push gets its answer, who
 * may refuse a pop, and where the keyboard focus goes. A push returns a future that the matching
 * pop fulfils at once, while the route's view stays for its exit transition and is deleted later.
 * Tests therefore look at the stack straight after a pop, but advance the manual ticker and
 * deliver deferred deletions before counting widgets. Small builders supply labelled pages, popups
 * and pages of line edits.
 */
#include "shared/widgets/navigator.h"

#include "test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// With the default of 0 ms a page enters and leaves without a transition, so tests that care only
// about the stack need not advance the frames. A given duration applies to both directions.
PageRoute *page(const QString &name, std::chrono::milliseconds duration = 0ms)
{
    auto *route = new PageRoute([name](PageRoute &) { return new QLabel(name); });
    route->setName(name);
    route->setTransitionDurations(duration, duration);
    return route;
}

PopupRoute *popup(bool dismissible)
{
    PopupRoute::Options options;
    options.barrierLabel = QStringLiteral("Dialog");
    options.barrierDismissible = dismissible;
    options.transitionDuration = 100ms;
    auto *route = new PopupRoute([](PopupRoute &) { return new QLabel(QStringLiteral("content")); }, options);
    // The content has a fixed place, so a test knows which points lie on the barrier: (10, 10)
    // does, as the content starts at (100, 100).
    route->setPlacement([](PopupRoute &, QWidget *content, const QSize &) { content->setGeometry(100, 100, 50, 20); });
    return route;
}

// Lists the routes from the bottom up. A route that is still playing its exit is no longer in
// routes(), so its name is absent although its view may still be painted.
QStringList names(const Navigator &navigator)
{
    QStringList out;
    for (Route *route : navigator.routes()) {
        out << route->name();
    }
    return out;
}

// Waits for the dialog's answer, notes whether the dialog still counted then, and pops
// what is beneath it.
Task<> navigatorAnswerThenPop(SharedFuture<QVariant> answer, Navigator *navigator, Route *dialog, std::optional<bool> *counted)
{
    // Resumes inside the pop that fulfils the answer, so what follows runs before that pop returns
    // to its caller. The dialog pointer is only compared and never dereferenced.
    co_await answer;
    *counted = navigator->routes().contains(dialog);
    navigator->pop();
}

class NavigatorTest : public ::testing::Test
{
protected:
    NavigatorTest()
    {
        navigator.resize(400, 300);
        navigator.show();
    }

    // The navigator is constructed with the ticker, so the ticker must be declared first and
    // destroyed last.
    ManualTickerProvider frames;
    Navigator navigator{frames};
};

} // namespace

TEST_F(NavigatorTest, PagesBeneathAnOpaqueEnteredPageAreHiddenAndShowWhileItMovesOrIsUncovered)
{
    navigator.push(page(QStringLiteral("root")));
    PageRoute *detail = page(QStringLiteral("detail"), 240ms);
    navigator.push(detail);
    // The view of the lower page is reached through its route, which stays in routes() even while
    // the view is hidden.
    Route *root = navigator.routes().first();

    // Entering: both painted.
    EXPECT_TRUE(root->view()->isVisible());
    EXPECT_TRUE(detail->view()->isVisible());
    EXPECT_EQ(detail->view()->geometry(), navigator.rect());
    frames.advance(240ms);
    EXPECT_TRUE(detail->animation()->isCompleted());
    EXPECT_FALSE(root->view()->isVisible());

    // Clearing the opaque flag is enough to bring the lower page back. No pop and no frame is
    // needed.
    detail->setOverlayOpaque(false);
    EXPECT_TRUE(root->view()->isVisible());
    detail->setOverlayOpaque(true);
    EXPECT_FALSE(root->view()->isVisible());
}

TEST_F(NavigatorTest, PopRunsTheExitThenRemovesTheRouteAndAnswersThePushAtOnce)
{
    navigator.push(page(QStringLiteral("root")));
    SharedFuture<QVariant> answer = navigator.push(page(QStringLiteral("detail"), 240ms));
    frames.advance(240ms);
    EXPECT_TRUE(navigator.canPop());

    EXPECT_TRUE(navigator.pop(42));
    // The answer is ready before any frame of the 240 ms exit has run.
    ASSERT_TRUE(answer.isReady());
    EXPECT_EQ(TestSupport::resultOf(answer).toInt(), 42);
    // Leaving: no longer counted, still painted over the root.
    EXPECT_EQ(names(navigator), QStringList{QStringLiteral("root")});
    // Both labels still exist: the root's, and the leaving page's until its exit is over.
    EXPECT_EQ(navigator.findChildren<QLabel *>().size(), 2);
    // Half of the 240 ms exit. The root must already show here, because the leaving page no longer
    // covers it fully.
    frames.advance(120ms);
    EXPECT_TRUE(navigator.routes().first()->view()->isVisible());
    frames.advance(120ms);
    // The view of the finished route goes through a deferred deletion, so the label count drops
    // only once those events are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(navigator.findChildren<QLabel *>().size(), 1);
    EXPECT_FALSE(navigator.canPop());
}

TEST_F(NavigatorTest, TheFirstRouteIsNeverPoppedAndMaybePopHonoursVetoesAndLocalHistory)
{
    navigator.push(page(QStringLiteral("root")));
    EXPECT_FALSE(navigator.pop());
    // False means the request was not handled here. A veto further down returns true instead,
    // although nothing is popped there either.
    EXPECT_FALSE(navigator.maybePop()); // handed up: nothing here to pop
    EXPECT_EQ(navigator.routes().first()->popDisposition(), RoutePopDisposition::Bubble);

    PageRoute *detail = page(QStringLiteral("detail"));
    navigator.push(detail);
    QObject scope;
    bool mayLeave = false;
    // The callback answers whether leaving is allowed. It reads mayLeave by reference, so flipping
    // the flag changes the disposition without registering again.
    detail->addPopVeto(&scope, [&] { return mayLeave; });
    EXPECT_EQ(detail->popDisposition(), RoutePopDisposition::DoNotPop);
    EXPECT_TRUE(navigator.maybePop()); // handled: vetoed
    EXPECT_EQ(names(navigator).size(), 2);
    mayLeave = true;
    EXPECT_EQ(detail->popDisposition(), RoutePopDisposition::Pop);

    // A local history entry goes first, on the first route too.
    Route *root = navigator.routes().first();
    int removed = 0;
    // Takes the page away without going through maybePop, which leaves the root alone for the
    // history check.
    navigator.removeRoute(detail);
    root->addLocalHistoryEntry([&] { ++removed; });
    // One history entry makes even the first route poppable.
    EXPECT_TRUE(navigator.canPop());
    EXPECT_EQ(root->popDisposition(), RoutePopDisposition::Pop);
    // This pop uses up the entry and runs its callback. The route itself stays, and with no entry
    // left canPop() is false again.
    EXPECT_TRUE(navigator.pop());
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(names(navigator), QStringList{QStringLiteral("root")});
    EXPECT_FALSE(navigator.canPop());
}

TEST_F(NavigatorTest, PopupsLeaveThePageVisibleAndCloseOnEscapeOrADismissibleBarrier)
{
    navigator.push(page(QStringLiteral("root")));
    Route *root = navigator.routes().first();

    // The first round shows that the barrier ignores a click and that Escape still closes the
    // popup. In the second the click alone closes it.
    for (bool dismissible : {false, true}) {
        SCOPED_TRACE(dismissible);
        PopupRoute *dialog = popup(dismissible);
        navigator.push(dialog);
        frames.advance(100ms);
        EXPECT_TRUE(root->view()->isVisible());
        EXPECT_EQ(dialog->content()->geometry(), QRect(100, 100, 50, 20));
        EXPECT_EQ(dialog->view()->accessibleName(), QStringLiteral("Dialog"));

        QTest::mouseClick(dialog->view(), Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(navigator.topRoute() == dialog, !dismissible);
        if (!dismissible) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent straight to the popup's view, so the result does not depend on which widget has
            // the focus.
            QApplication::sendEvent(dialog->view(), &escape);
            EXPECT_EQ(navigator.topRoute(), root);
        }
        // Lets the 100 ms exit finish, so the next round starts with only the root painted.
        frames.advance(100ms);
    }
}

TEST_F(NavigatorTest, APoppedRoutesAnswerArrivesOnceItHasLeftAndEscapeAsksItsVetoes)
{
    navigator.push(page(QStringLiteral("root")));
    PopupRoute *sheet = popup(false);
    navigator.push(sheet);
    PopupRoute *dialog = popup(true);
    SharedFuture<QVariant> answer = navigator.push(dialog);
    frames.advance(100ms);
    // Whoever waits for the dialog closes the sheet beneath it at once.
    std::optional<bool> dialogCountedWhenAnswered;
    // Started before the pop, so the task is already waiting when the answer arrives.
    auto waiting = TestSupport::start(navigatorAnswerThenPop(answer, &navigator, dialog, &dialogCountedWhenAnswered));
    navigator.pop(1);
    // Compares an optional with false, so it also fails if the waiting task never ran and left the
    // value empty.
    EXPECT_EQ(dialogCountedWhenAnswered, false);
    // One pop from the test took two routes away: the dialog, and the sheet popped by the task
    // that was waiting.
    EXPECT_EQ(names(navigator), QStringList{QStringLiteral("root")});
    frames.advance(200ms);

    PopupRoute *guarded = popup(false);
    navigator.push(guarded);
    frames.advance(100ms);
    QObject scope;
    // A veto that never lets go. The popup opens as the earlier ones did, so only the veto can
    // stop Escape.
    guarded->addPopVeto(&scope, [] { return false; });
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(guarded->view(), &escape);
    EXPECT_EQ(navigator.topRoute(), guarded);
}

TEST_F(NavigatorTest, RoutesAndNavigatorsAreFoundFromInsideTheirViews)
{
    auto *inner = new Navigator(frames);
    // The inner navigator is itself the shell's page, so it is both a view on the outer navigator
    // and the home of its own routes.
    auto *shell = new PageRoute([inner](PageRoute &) { return inner; });
    shell->setName(QStringLiteral("shell"));
    navigator.push(shell);
    PageRoute *tab = page(QStringLiteral("tab"));
    inner->push(tab);

    QWidget *label = tab->page();
    EXPECT_EQ(Route::of(label), tab);
    EXPECT_EQ(Route::of(inner), shell);
    // The lookup from the label stops at the nearest navigator, while rootOf climbs on to the
    // outermost one.
    EXPECT_EQ(Navigator::of(label), inner);
    EXPECT_EQ(Navigator::rootOf(label), &navigator);
    // Asked about a navigator, of() gives the one around it and not the widget itself.
    EXPECT_EQ(Navigator::of(inner), &navigator);
    EXPECT_TRUE(tab->isCurrent());
    EXPECT_TRUE(tab->isFirst());
    // Nothing has been pushed over the tab, so the animation a covering page would drive is at
    // rest.
    EXPECT_TRUE(tab->secondaryAnimationAtRest());
}

TEST_F(NavigatorTest, APageClosesItselfOnlyWhileItIsTheCurrentRouteAboveAnother)
{
    PageRoute *root = page(QStringLiteral("root"));
    navigator.push(root);
    EXPECT_FALSE(Route::popCurrentOf(root->page())) << "the first route stays";

    PageRoute *detail = page(QStringLiteral("detail"));
    navigator.push(detail);
    PageRoute *above = page(QStringLiteral("above"));
    navigator.push(above);
    EXPECT_FALSE(Route::popCurrentOf(detail->page())) << "covered by another page";
    EXPECT_EQ(names(navigator).size(), 3);

    EXPECT_TRUE(Route::popCurrentOf(above->page()));
    EXPECT_EQ(names(navigator), (QStringList{QStringLiteral("root"), QStringLiteral("detail")}));
    // Has no parent, so the search upwards finds no route.
    QLabel stray;
    EXPECT_FALSE(Route::popCurrentOf(&stray)) << "a view on no route";
}

TEST_F(NavigatorTest, ReplacementKeepsTheOldPageBeneathUntilTheNewOneHasEntered)
{
    navigator.push(page(QStringLiteral("root")));
    navigator.push(page(QStringLiteral("a")));
    Route *a = navigator.topRoute();
    // Taken while the route is still alive. After the replacement has entered, the old route must
    // not be touched any more.
    SharedFuture<QVariant> aAnswer = a->result();
    navigator.pushReplacement(page(QStringLiteral("b"), 100ms), QStringLiteral("replaced"));

    EXPECT_EQ(names(navigator), (QStringList{QStringLiteral("root"), QStringLiteral("b")}));
    EXPECT_EQ(TestSupport::resultOf(aAnswer).toString(), QStringLiteral("replaced"));
    // Already out of the stack but still painted, so there is something beneath the new page
    // during its 100 ms entrance.
    EXPECT_TRUE(a->view()->isVisible());
    frames.advance(100ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The two labels left are those of root and b. The label of the replaced page has been
    // deleted.
    EXPECT_EQ(navigator.findChildren<QLabel *>().size(), 2);

    navigator.push(page(QStringLiteral("c")));
    // Pops c and then b, and stops at the first route that matches, which itself stays.
    navigator.popUntil([](Route *route) { return route->name() == QStringLiteral("root"); });
    EXPECT_EQ(names(navigator), QStringList{QStringLiteral("root")});
}

TEST_F(NavigatorTest, UserGesturesAreCountedAndReportedAtTheirEdges)
{
    QList<bool> reports;
    QObject::connect(&navigator, &Navigator::userGestureChanged, [&](bool on) { reports << on; });
    // Two starts need two stops: after one stop the gesture still counts as in progress. The third
    // stop finds the count at zero and neither lowers it nor reports again.
    navigator.didStartUserGesture();
    navigator.didStartUserGesture();
    navigator.didStopUserGesture();
    EXPECT_TRUE(navigator.userGestureInProgress());
    navigator.didStopUserGesture();
    navigator.didStopUserGesture();
    EXPECT_FALSE(navigator.userGestureInProgress());
    EXPECT_EQ(reports, (QList<bool>{true, false}));
}

namespace {

// A page of three line edits, named "<page>-0" to "<page>-2".
PageRoute *fieldsPage(const QString &name)
{
    auto *route = new PageRoute([name](PageRoute &) {
        auto *view = new QWidget;
        auto *layout = new QVBoxLayout(view);
        for (int i = 0; i < 3; ++i) {
            auto *field = new QLineEdit(view);
            // The tests find a field again through this name, and the page's name in it keeps
            // fields of different pages apart.
            field->setObjectName(name + QLatin1Char('-') + QString::number(i));
            layout->addWidget(field);
        }
        return view;
    });
    route->setName(name);
    route->setTransitionDurations(0ms, 0ms);
    return route;
}

} // namespace

TEST_F(NavigatorTest, BackReturnsTheKeyboardWhereTheUserLeftThePage)
{
    // Qt gives a widget the keyboard focus only in the active window, so without this hasFocus()
    // would stay false.
    QApplication::setActiveWindow(&navigator);
    navigator.push(fieldsPage(QStringLiteral("list")));
    QWidget *list = navigator.routes().first()->view();
    auto *third = list->findChild<QLineEdit *>(QStringLiteral("list-2"));
    third->setFocus();
    ASSERT_TRUE(third->hasFocus());

    // The page pushed over it takes the keyboard in its first control; Back gives it back
    // to the control the user left, not to the page's first one.
    navigator.push(fieldsPage(QStringLiteral("detail")));
    frames.advance(10ms);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("detail-0"));
    navigator.pop();
    frames.advance(10ms);
    // Delivers the deletion of the popped page before the focus is checked, so the result also
    // holds once its widgets are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::focusWidget(), third);

    // Left with nothing focused in it, the page itself takes the keyboard: no control of
    // it is focused on the user's behalf.
    third->clearFocus();
    navigator.push(fieldsPage(QStringLiteral("again")));
    frames.advance(10ms);
    // Moves the focus away from the new page's first field before going back. What the list gets
    // must depend on how the list was left, not on where the focus was above it.
    navigator.routes().last()->view()->findChild<QLineEdit *>(QStringLiteral("again-1"))->setFocus();
    navigator.pop();
    frames.advance(10ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::focusWidget(), list);
}
