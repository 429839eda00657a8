/*
 * Drives the screen shown when the boot fails, as a user would: reading its labels, opening the
 * details and pressing the retry button. Failures are recorded into a BootDiagnostics, which the
 * screen turns into one label each. Retrying calls back into the test, which holds the answer open
 * through a promise to look at the screen halfway. Widgets must be shown first, since Qt reports a
 * child as visible only when its parents are.
 */
#include "app/boot_failure_app.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/errors.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Records in list order, which the tests rely on when they expect the first failure in the first
// detail line.
BootDiagnostics diagnosticsOf(const QList<BootFailure> &failures)
{
    BootDiagnostics diagnostics;
    for (const BootFailure &failure : failures) {
        diagnostics.record(failure);
    }
    return diagnostics;
}

// Gives the label's whole style sheet and not just a colour, so callers search it with contains().
QString colourOf(const QLabel *label)
{
    return label->styleSheet();
}

// Writes the colour as #aarrggbb in lower case, so opaque black gives #ff000000. The search
// matches only if the label's style sheet spells its colour the same way.
QString css(Color color)
{
    return toQColor(color).name(QColor::HexArgb);
}

QStringList labelTexts(const QWidget &root)
{
    QStringList texts;
    // findChildren goes through all levels and also returns hidden labels, so a text found here
    // need not be visible.
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        texts << label->text();
    }
    return texts;
}

} // namespace

TEST(BootFailureApp, ShowsTheReassuranceAndOneSelectableLinePerFailureInItsColour)
{
    // A timeout carries no exception, hence nullptr; its line is built from the name and kind
    // alone.
    const BootDiagnostics diagnostics = diagnosticsOf({
        BootFailure{QStringLiteral("supabase"), BootFailureKind::timedOut, true, nullptr},
        BootFailure{QStringLiteral("hymnStorage"), BootFailureKind::threw, false,
            std::make_exception_ptr(StateError(QStringLiteral("first line\nsecond line")))},
    });
    BootFailureApp screen(diagnostics, [] { return []() -> Task<bool> { co_return false; }(); });
    screen.resize(900, 700);
    screen.show();

    const QStringList texts = labelTexts(screen);
    EXPECT_TRUE(texts.contains(BootFailureApp::kTitle));
    EXPECT_TRUE(texts.contains(BootFailureApp::kBody));
    EXPECT_EQ(screen.retryButton()->text(), QStringLiteral("Try again"));
    // The toggle can be null, as the last check of this test shows, so stop here before using it.
    ASSERT_NE(screen.detailsToggle(), nullptr);
    EXPECT_EQ(screen.detailsToggle()->text(), QStringLiteral("Details"));
    EXPECT_FALSE(screen.detailsBody()->isVisible()) << "collapsed at first";

    const QList<QLabel *> lines = screen.detailLines();
    // Counts labels, not lines of text: the second message contains a line break and still stays
    // in one label.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->text(), QStringLiteral("supabase timed out"));
    EXPECT_EQ(lines[1]->text(), QStringLiteral("hymnStorage failed: first line\nsecond line"));
    EXPECT_TRUE(colourOf(lines[0]).contains(css(AppColors::textSecondary())));
    EXPECT_TRUE(colourOf(lines[1]).contains(css(AppColors::textMuted())));
    EXPECT_TRUE(lines[0]->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));

    screen.detailsToggle()->click();
    EXPECT_TRUE(screen.detailsBody()->isVisible());
    TestSupport::saveGrab(TestSupport::renderWidget(&screen), QStringLiteral("boot_failure_details"));

    // With no failures the toggle is not created at all, rather than hidden. The empty retry
    // callback is never called here.
    BootFailureApp empty(BootDiagnostics{}, {});
    EXPECT_EQ(empty.detailsToggle(), nullptr);
}

TEST(BootFailureApp, TryAgainShowsTheIndicatorAtOnceAndAFailedRetryBringsBackTheButtonWithNewDetails)
{
    // Declared before the screen, as is the counter, because the retry callback refers to both and
    // the screen holding that callback must go first.
    Promise<bool> outcome;
    int retries = 0;
    BootFailureApp *screenPtr = nullptr;
    auto retry = [&]() -> Task<bool> {
        ++retries;
        // The inner lambda captures nothing and takes the future by value, so the future lives in
        // the coroutine's own frame. A captured value would be gone with the temporary lambda
        // while the coroutine still waits.
        return [](SharedFuture<bool> result) -> Task<bool> { co_return co_await result; }(outcome.future());
    };
    BootFailureApp screen(diagnosticsOf({BootFailure{QStringLiteral("router"), BootFailureKind::threw, true,
                              std::make_exception_ptr(StateError(QStringLiteral("no routes")))}}),
        retry);
    screenPtr = &screen;
    screen.show();

    screen.retryButton()->click();
    // No events are pumped after the click, so the swap from button to indicator has to happen
    // within the click itself.
    EXPECT_TRUE(screen.isRetrying());
    EXPECT_FALSE(screen.retryButton()->isVisible());
    EXPECT_TRUE(screen.progress()->isVisible());
    screen.retry();
    EXPECT_EQ(retries, 1) << "no second retry while one runs";

    // The boot puts the new details on the same screen, then the retry answers false.
    screenPtr->setDiagnostics(diagnosticsOf({BootFailure{QStringLiteral("studyData"), BootFailureKind::timedOut, true, nullptr}}));
    outcome.setValue(false);
    // Lets the waiting coroutine resume with false before the screen is checked again.
    TestSupport::pumpEvents();
    EXPECT_FALSE(screen.isRetrying());
    EXPECT_TRUE(screen.retryButton()->isVisible());
    // One line, not two: the new diagnostics replace the "router" failure instead of adding to it.
    ASSERT_EQ(screen.detailLines().size(), 1);
    EXPECT_EQ(screen.detailLines()[0]->text(), QStringLiteral("studyData timed out"));
}
