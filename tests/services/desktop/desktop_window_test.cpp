/*
 * Tests how the close button, the close interceptor and the destruction of the window work
 * together, with a fake host that records what it is asked. The attached window and the
 * interceptor are shared state outside the fixture, so it attaches its window first and clears
 * both at the end. With an interceptor set, a close runs its task and then destroys the window;
 * without one, the fake just closes. Promises act as gates that hold a task open until the test
 * lets it go on.
 */
#include "services/desktop/desktop_window.h"

#include "test_support.h"
#include "utils/log.h"

#include <gtest/gtest.h>

namespace {

// A window that does what the shell asks and records it.
class FakeWindow final : public DesktopWindowHost
{
public:
    void setPreventClose(bool prevent) override { preventClose = prevent; }
    void destroyWindow() override
    {
        ++destroyed;
        visible = false;
        // Thrown after the counter and visible have changed, so a failed destroy still counts in
        // destroyed.
        if (failDestroy) {
            throw StateError(QStringLiteral("busy"));
        }
    }
    bool isWindowVisible() const override { return visible; }
    void showWindow() override
    {
        visible = true;
        calls.append(QStringLiteral("show"));
    }
    void focusWindow() override { calls.append(QStringLiteral("focus")); }

    // What the window manager does when the user clicks the close button.
    void userCloses()
    {
        if (preventClose) {
            DesktopWindow::closeRequested();
        } else {
            ++closedDirectly;
            visible = false;
        }
    }

    bool preventClose = false;
    bool visible = true;
    bool failDestroy = false;
    int destroyed = 0;
    int closedDirectly = 0;
    QStringList calls;
};

class DesktopWindowTest : public ::testing::Test
{
protected:
    DesktopWindowTest() { DesktopWindow::attach(&window); }
    ~DesktopWindowTest() override
    {
        // Interceptors may hold references to locals of the test body, which are gone by now, so
        // none may stay behind.
        setDesktopCloseInterceptor({});
        DesktopWindow::detach(&window);
    }

    FakeWindow window;
};

// The arguments are copied into the coroutine frame, so the task doesn't need the lambda that made
// it; what runs and gate point to must outlive the task. A null gate lets it finish without
// waiting.
Task<> countRun(int *runs, Promise<void> *gate)
{
    ++*runs;
    if (gate) {
        co_await gate->future();
    }
}

Task<> failLater(Promise<void> gate)
{
    co_await gate.future();
    throw StateError(QStringLiteral("install failed"));
}

} // namespace

TEST_F(DesktopWindowTest, ASecondInterceptorReplacesTheFirst)
{
    int firstRuns = 0;
    int secondRuns = 0;
    setDesktopCloseInterceptor([&] { return countRun(&firstRuns, nullptr); });
    EXPECT_TRUE(window.preventClose);
    setDesktopCloseInterceptor([&] { return countRun(&secondRuns, nullptr); });
    window.userCloses();
    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(secondRuns, 1);
    EXPECT_EQ(window.destroyed, 1);
    // Destroying removed the interceptor.
    EXPECT_FALSE(window.preventClose);
}

TEST_F(DesktopWindowTest, RemovingTheInterceptorLetsTheNextCloseThrough)
{
    int runs = 0;
    setDesktopCloseInterceptor([&] { return countRun(&runs, nullptr); });
    setDesktopCloseInterceptor({});
    EXPECT_FALSE(window.preventClose);
    window.userCloses();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(window.closedDirectly, 1);
    EXPECT_EQ(window.destroyed, 0);
}

TEST_F(DesktopWindowTest, TheWindowWaitsForTheOperationAndGoesEvenWhenItFails)
{
    LogCapture log;
    setLogEcho(false);
    int runs = 0;
    Promise<void> gate;
    setDesktopCloseInterceptor([&] { return countRun(&runs, &gate); });
    window.userCloses();
    window.userCloses(); // a second click while the work runs starts nothing more
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(window.destroyed, 0);
    // Resumes the waiting task inside this call, so the window is already destroyed on the next
    // line.
    gate.setValue();
    EXPECT_EQ(window.destroyed, 1);

    // Failing at once and failing later both still close the window.
    setDesktopCloseInterceptor([]() -> Task<> { throw StateError(QStringLiteral("no installer")); });
    // The lambda has no co_await or co_return, so it isn't a coroutine: the exception leaves the
    // call itself and no task is made.
    window.userCloses();
    EXPECT_EQ(window.destroyed, 2);
    Promise<void> later;
    setDesktopCloseInterceptor([later] { return failLater(later); });
    window.userCloses();
    EXPECT_EQ(window.destroyed, 2);
    later.setValue();
    EXPECT_EQ(window.destroyed, 3);
    EXPECT_FALSE(log.contains(QStringLiteral("[uncaught]")));
    setLogEcho(true);
}

TEST_F(DesktopWindowTest, DestroyRemovesTheInterceptorAndReportsFailure)
{
    int runs = 0;
    setDesktopCloseInterceptor([&] { return countRun(&runs, nullptr); });
    window.failDestroy = true;
    // The interceptor has to go even when destroying fails, so that the next close isn't held
    // back.
    EXPECT_THROW(destroyDesktopWindow(), StateError);
    EXPECT_FALSE(window.preventClose);
    window.failDestroy = false;
    window.userCloses();
    EXPECT_EQ(runs, 0);
}

TEST_F(DesktopWindowTest, FocusShowsAHiddenWindowFirst)
{
    focusDesktopWindow();
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("focus")});
    window.visible = false;
    window.calls.clear();
    focusDesktopWindow();
    // Without the extra parentheses the macro would split the list at its comma.
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("show"), QStringLiteral("focus")}));

    // The fixture detaches the same window again in its destructor, so a second detach must be
    // accepted.
    DesktopWindow::detach(&window);
    focusDesktopWindow(); // no window: nothing happens
    EXPECT_NO_THROW(destroyDesktopWindow());
}
