// A painted view answers a tooltip event with the tip under the pointer, or lets the event
// go and hides any tip when there is none there.

#include "shared/widgets/answer_tool_tip.h"

#include "test_support.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

TEST(AnswerToolTip, ShowsTheTipOrLeavesTheEventUnacceptedAndHidesIt)
{
    QWidget view;
    view.resize(120, 80);
    view.show();
    QHelpEvent over(QEvent::ToolTip, QPoint(10, 10), view.mapToGlobal(QPoint(10, 10)));
    answerToolTip(&view, &over, QStringLiteral("Romans · 1.3 per 1,000 words"), QRect(0, 0, 40, 40));
    EXPECT_TRUE(over.isAccepted());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Romans · 1.3 per 1,000 words"));

    QHelpEvent away(QEvent::ToolTip, QPoint(100, 60), view.mapToGlobal(QPoint(100, 60)));
    answerToolTip(&view, &away, QString());
    EXPECT_FALSE(away.isAccepted());
    EXPECT_TRUE(TestSupport::waitFor([] { return !QToolTip::isVisible(); }));
}
