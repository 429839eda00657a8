// The grammar view switch gives every segment an equal share of its row, whatever its
// label's length, and reads each as a button with its selected state.

#include "shared/widgets/grammar_segmented_switch.h"

#include <QAccessible>

#include <gtest/gtest.h>

TEST(GrammarSegmentedSwitchTest, SegmentsShareTheRowEquallyAndAnnounceTheirState)
{
    int picked = -1;
    GrammarSegmentedSwitch row({QStringLiteral("Words"), QStringLiteral("Rules · 12"), QStringLiteral("Clauses and their structure")}, 1,
        [&picked](int index) { picked = index; });
    row.resize(456, row.sizeHint().height());
    row.show();
    const QList<GrammarSegment *> segments = row.segments();
    ASSERT_EQ(segments.size(), 3);
    for (GrammarSegment *segment : segments) {
        EXPECT_EQ(segment->width(), 150);
        EXPECT_EQ(segment->height(), 44);
    }
    // Asked for its size, the switch has room for the widest label in every segment.
    EXPECT_EQ(row.sizeHint().width(), 3 * segments[2]->sizeHint().width() + 6);

    QAccessibleInterface *rules = QAccessible::queryAccessibleInterface(segments[1]);
    EXPECT_EQ(rules->role(), QAccessible::Button);
    EXPECT_EQ(rules->text(QAccessible::Name), QStringLiteral("Rules · 12"));
    EXPECT_TRUE(rules->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(segments[0])->state().checked);
    segments[2]->click();
    EXPECT_EQ(picked, 2);
    // The switch shows the selection it is given, not the click.
    EXPECT_TRUE(segments[1]->isChecked());
}
