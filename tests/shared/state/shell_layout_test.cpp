/*
 * Checks the width from which the desktop shell is used and the padding that follows from that
 * choice.
 */
#include "shared/state/shell_layout.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ShellLayout, DesktopShellFromTheMinimumWidth)
{
    EXPECT_TRUE(useDesktopShell(1180.0));
    EXPECT_TRUE(useDesktopShell(2560.0));
    EXPECT_FALSE(useDesktopShell(1179.5));
    EXPECT_FALSE(useDesktopShell(std::numeric_limits<double>::quiet_NaN()));
}

TEST(ShellLayout, ContentPaddingReservesTheBottomBarBelowTheDesktopWidth)
{
    EXPECT_EQ(shellContentPadding(900, 0, 0, 0, 0, 16), QMarginsF(0, 0, 0, 112));
    EXPECT_EQ(shellContentPadding(1400, 0, 0, 0, 0, 16), QMarginsF(0, 0, 0, 16));
    // Below 1180 the bottom is 96 + 20 + 16 = 132; from 1180 on, just the last argument, 16,
    // remains.
    EXPECT_EQ(shellContentPadding(900, 20, 4, 8, 12, 16), QMarginsF(4, 8, 12, 132));
    EXPECT_EQ(shellContentPadding(1180, 20, 4, 8, 12, 16), QMarginsF(4, 8, 12, 16));
}
