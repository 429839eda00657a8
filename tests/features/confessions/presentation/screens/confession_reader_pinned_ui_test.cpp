// The pinned creed tab's hide-bar pill: it turns reading mode over and, when it turns it
// on, marks the bar shown so the bar returns when reading mode ends.

#include "features/confessions/presentation/screens/confession_reader_pinned.h"

#include "shared/state/flag_store.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(ConfessionReaderPinned, HideBarPillTurnsReadingModeOverAndBringsTheBarBack)
{
    ReadingModeStore readingMode;
    BottomNavVisibilityStore bottomNav;
    bottomNav.setVisible(false);
    _HideBarPill pill(readingMode, bottomNav);
    pill.show();
    EXPECT_EQ(pill.semanticLabel(), "Hide bottom bar");
    EXPECT_EQ(pill.accessibleName(), "Hide bottom bar");

    QTest::mouseClick(&pill, Qt::LeftButton, {}, pill.rect().center());
    EXPECT_TRUE(readingMode.readingMode());
    EXPECT_TRUE(bottomNav.visible());
    EXPECT_EQ(pill.accessibleName(), "Show bottom bar");

    // Turning reading mode off leaves the bar's visibility to the shell.
    bottomNav.setVisible(false);
    QTest::mouseClick(&pill, Qt::LeftButton, {}, pill.rect().center());
    EXPECT_FALSE(readingMode.readingMode());
    EXPECT_FALSE(bottomNav.visible());
}
