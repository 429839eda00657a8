/*
 * Checks how widgets respond to the window and its fold. The scope calls its refresh callback when
 * the window's reading changes, the shell queries measure the window around the widget they are
 * given, and the split shows either one child or two panes on both sides of a fold band.
 */
#include "shared/widgets/duo_fold_split.h"
#include "shared/widgets/foldable_scope.h"
#include "shared/widgets/shell_window.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(FoldableScope, RefreshesOncePerDistinctWindowReading)
{
    int refreshes = 0;
    auto *content = new QLabel(QStringLiteral("content"));
    FoldableScope scope(new ShellSideColumnTopInset(content), nullptr, [&] { ++refreshes; });
    QSignalSpy published(&scope, &FoldableScope::publishedChanged);
    const FoldableState initial = FoldableStateNotifier::instance().value();

    scope.resize(900, 700);
    scope.show();
    QApplication::processEvents();
    for (const QSize size : {QSize(900, 700), QSize(1200, 700), QSize(1200, 700), QSize(1200, 800), QSize(900, 700)}) {
        scope.resize(size);
        QApplication::processEvents();
    }
    // The first reading at 900x700, then 1200x700, 1200x800 and the return to 900x700 make four;
    // the repeated sizes add none. The last one counts because it differs from the reading just
    // before it.
    EXPECT_EQ(refreshes, 4);
    EXPECT_EQ(published.count(), 0);
    EXPECT_EQ(FoldableScope::of(content), initial);
    EXPECT_EQ(scope.published(), initial);
    // The inset frame passes its child through at the window's full size.
    EXPECT_EQ(content->size(), QSize(900, 700));
    EXPECT_FALSE(shellDuoTwoPages(scope.metrics()));
}

TEST(ShellWindow, QueriesMeasureTheWindow)
{
    QWidget window;
    auto *inner = new QWidget(&window);
    // 1180 is the narrowest width that gets the desktop shell here; one pixel less loses it.
    window.resize(1180, 600);
    EXPECT_TRUE(useDesktopShell(inner));
    window.resize(1179, 600);
    EXPECT_FALSE(useDesktopShell(inner));
    // Without the desktop shell the bottom padding of 16 grows by 96 to 112.
    EXPECT_EQ(shellContentPadding(inner, 0, 0, 0, 16), QMarginsF(0, 0, 0, 112));
    EXPECT_EQ(shellBottomDockInset(inner), 0);
}

TEST(DuoFoldSplit, ShowsItsChildWithoutABandAndSplitsAroundOne)
{
    {
        auto *child = new QLabel(QStringLiteral("single"));
        auto *top = new QLabel(QStringLiteral("top"));
        auto *bottom = new QLabel(QStringLiteral("bottom"));
        DuoFoldSplit split(child, top, bottom);
        split.resize(600, 800);
        split.show();
        QApplication::processEvents();
        EXPECT_FALSE(split.isSplit());
        EXPECT_TRUE(child->isVisible());
        EXPECT_FALSE(top->isVisible());
        EXPECT_EQ(child->geometry(), QRect(0, 0, 600, 800));
    }

    struct Case
    {
        FoldBand band;
        bool split;
    };
    // In a height of 800, the band 380 to 420 leaves 380 on each side and splits. 150 to 190
    // leaves only 150 above, and 620 to 700 only 100 below, so both keep the single child. The
    // reversed band 500 to 480 still splits, with the lower pane starting at the larger edge, 500.
    const Case cases[] = {{{380, 420}, true}, {{150, 190}, false}, {{620, 700}, false}, {{500, 480}, true}};
    for (const Case &c : cases) {
        auto *child = new QLabel(QStringLiteral("single"));
        auto *top = new QLabel(QStringLiteral("top"));
        auto *bottom = new QLabel(QStringLiteral("bottom"));
        DuoFoldSplit split(child, top, bottom, nullptr, [&] { return std::optional<FoldBand>(c.band); });
        split.resize(600, 800);
        split.show();
        QApplication::processEvents();
        EXPECT_EQ(split.isSplit(), c.split) << c.band.top;
        EXPECT_EQ(child->isVisible(), !c.split);
        if (c.split) {
            EXPECT_EQ(top->geometry().height(), int(c.band.top));
            EXPECT_EQ(bottom->geometry().top(), int(std::max(c.band.top, c.band.bottom)));
            // QRect's bottom is top + height - 1, so 799 means the pane reaches the end of the
            // 800.
            EXPECT_EQ(bottom->geometry().bottom(), 799);
        }
    }
}
