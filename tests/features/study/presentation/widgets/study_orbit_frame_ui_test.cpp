// The study orbit maps' frame keeps its hint 12 px above its foot, across its width, as its
// height changes (the concept map's frame eases between heights while a selection comes).

#include "features/study/presentation/widgets/study_orbit_frame.h"

#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(StudyOrbitFrameTest, TheHintFollowsTheFramesFoot)
{
    StudyOrbitFrame frame;
    frame.resize(400, 360);
    frame.show();
    QLabel *hint = frame.hint();
    EXPECT_EQ(hint->text(), "Drag to turn · tap a node to go to it");
    EXPECT_TRUE(hint->testAttribute(Qt::WA_TransparentForMouseEvents));
    for (const int height : {360, 240, 564}) {
        frame.setFixedHeight(height);
        EXPECT_EQ(hint->geometry().bottom() + 1, height - 12) << height;
        EXPECT_EQ(hint->geometry().left(), 0);
        EXPECT_EQ(hint->width(), 400);
    }
}
