/*
 * Saved window placements are fitted onto the screens at hand, stored and restored through a
 * preference store, and the main window's close is held back by asynchronous work. Placements are
 * checked first as plain rectangles, then through real windows sharing one in-memory store. The
 * close test sets an interceptor whose task must finish before the window disappears.
 */
#include "shared/desktop/desktop_window_setup.h"

#include "app/main_window.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/task.h"

#include <gtest/gtest.h>

TEST(DesktopWindowPlacementTest, FitsTheSavedPlacementOntoAScreen)
{
    // The screens stand side by side: the second starts at x 1920, where the first ends, and is
    // only 1024 high.
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    struct Case
    {
        std::optional<QRect> saved;
        QList<QRect> screens;
        QRect expected;
    };
    // With nothing saved, 1280 by 800 is centred: (1920 - 1280) / 2 = 320 and (1080 - 800) / 2 =
    // 140. A window reaching over an edge is shifted, not shrunk: 3200 - 1000 = 2200 on the second
    // screen. In the last case the screen is smaller than the 640 by 480 minimum, and the screen's
    // size wins.
    const Case cases[] = {
        {std::nullopt, {left}, QRect(320, 140, 1280, 800)},
        {QRect(100, 50, 1000, 700), {left, right}, QRect(100, 50, 1000, 700)},
        // Mostly on the second screen: moved fully onto it.
        {QRect(2800, 600, 1000, 700), {left, right}, QRect(2200, 324, 1000, 700)},
        // Its screen is gone: brought back to the first.
        {QRect(4000, 100, 800, 600), {left}, QRect(1120, 100, 800, 600)},
        // Too small, or larger than the screen.
        {QRect(10, 10, 200, 100), {left}, QRect(10, 10, 640, 480)},
        {QRect(-50, -50, 3000, 2000), {left}, QRect(0, 0, 1920, 1080)},
        {QRect(0, 0, 1000, 1000), {QRect(0, 0, 600, 400)}, QRect(0, 0, 600, 400)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DesktopWindowPlacement::fit(c.saved, c.screens), c.expected)
            << (c.saved ? c.saved->x() : -1) << "," << (c.saved ? c.saved->y() : -1);
    }
}

TEST(DesktopWindowPlacementTest, RestoresWhatTheWindowLastSaved)
{
    MemoryPreferenceStore preferences;
    {
        // The inner scope destroys this window before the placement is read, so the second window
        // can only learn of it from the preferences.
        MainWindow window;
        initDesktopWindow(window, window, preferences);
        window.show();
        window.setGeometry(QRect(40, 30, 900, 650));
        window.close();
    }
    const auto saved = DesktopWindowPlacement::load(preferences);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->geometry.size(), QSize(900, 650));
    EXPECT_FALSE(saved->maximized);

    // The second window is never shown, so its geometry is still the normal size although its
    // state is already maximized.
    DesktopWindowPlacement{QRect(20, 20, 700, 500), true}.save(preferences);
    MainWindow again;
    initDesktopWindow(again, again, preferences);
    EXPECT_EQ(again.geometry().size(), QSize(700, 500));
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(again.minimumSize(), DesktopWindowPlacement::kMinimumSize);

    // Readable JSON with a value of the wrong type gives no placement at all, not a partly filled
    // one.
    preferences.setString(DesktopWindowPlacement::kPreferenceKey, QStringLiteral("{\"x\":\"bad\"}"));
    EXPECT_FALSE(DesktopWindowPlacement::load(preferences));
}

namespace {

// The pointer is copied into the coroutine's frame, so the task does not depend on the lambda that
// started it, but the counter must outlive the task.
Task<> recordClose(int *runs)
{
    ++*runs;
    co_return;
}

// Taken by value, so the suspended coroutine keeps a future of its own.
Task<> waitForGate(SharedFuture<void> gate)
{
    co_await gate;
}

} // namespace

TEST(MainWindowCloseTest, AnInterceptorHoldsTheRealCloseUntilItsWorkIsDone)
{
    MemoryPreferenceStore preferences;
    MainWindow window;
    initDesktopWindow(window, window, preferences);
    window.show();
    int runs = 0;
    setDesktopCloseInterceptor([&] { return recordClose(&runs); });
    // The work runs first; then the window closes for good.
    window.close();
    // No event loop runs in between: work that never suspends is finished, and the window closed,
    // before close() returns.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(window.isVisible());

    window.show();
    window.close();
    // The interceptor has done its work once, so this second close goes straight through and the
    // count stays at 1.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(window.isVisible());

    focusDesktopWindow();
    EXPECT_TRUE(window.isVisible());

    // Work that ends later keeps the window up until it has ended.
    Promise<void> gate;
    // Setting an interceptor again makes the next close wait, even though an earlier one has
    // already run.
    setDesktopCloseInterceptor([&] { return waitForGate(gate.future()); });
    window.close();
    EXPECT_TRUE(window.isVisible());
    // Resuming the task also completes the close, within this call.
    gate.setValue();
    EXPECT_FALSE(window.isVisible());
    DesktopWindow::detach(&window);
}
