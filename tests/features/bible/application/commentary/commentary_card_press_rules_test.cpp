#include "features/bible/application/commentary/commentary_card_press_rules.h"

#include <gtest/gtest.h>

namespace {

using PressUp = CommentaryCardPressRules::UpAction;
using PressPointer = CommentaryCardPressRules::Pointer;

} // namespace

TEST(CommentaryCardPressRulesTest, TapsOnTheExpandedText)
{
    struct Case
    {
        const char *name;
        qint64 heldMs;
        double moved;
        PressPointer pointer;
        bool selectedBefore;
        bool selectedAtUp;
        PressUp action;
    };
    const QList<Case> cases{
        {"touch tap of 499 ms", 499, 0, PressPointer::touch, false, false, PressUp::collapseNow},
        {"touch press of 500 ms", 500, 0, PressPointer::touch, false, false, PressUp::none},
        {"moved 18 px", 100, 18, PressPointer::touch, false, false, PressUp::collapseNow},
        {"moved 19 px", 100, 19, PressPointer::touch, false, false, PressUp::none},
        {"mouse click", 100, 0, PressPointer::mouse, false, false, PressUp::collapseAfterDelay},
        // A tap that only clears a selection does not collapse.
        {"began with a selection", 100, 0, PressPointer::touch, true, false, PressUp::none},
    };
    for (const Case &c : cases) {
        CommentaryCardPressRules rules;
        rules.setHasSelection(c.selectedBefore);
        rules.pointerDown(QPointF(100, 100), 1000);
        rules.pointerMove(QPointF(100, 100 + c.moved));
        rules.setHasSelection(c.selectedAtUp);
        EXPECT_EQ(rules.pointerUp(1000 + c.heldMs, c.pointer), c.action) << c.name;
    }

    // A tap made while text is selected is reported, but the collapse may not run.
    CommentaryCardPressRules selected;
    selected.pointerDown(QPointF(), 0);
    selected.setHasSelection(true);
    EXPECT_EQ(selected.pointerUp(50, PressPointer::touch), PressUp::collapseNow);
    EXPECT_FALSE(selected.collapseAllowed(true));
    selected.setHasSelection(false);
    EXPECT_TRUE(selected.collapseAllowed(true));
    EXPECT_FALSE(selected.collapseAllowed(false));
    // An up without its down (a cancelled press) does nothing.
    CommentaryCardPressRules cancelled;
    cancelled.pointerDown(QPointF(), 0);
    cancelled.pointerCancel();
    EXPECT_EQ(cancelled.pointerUp(10, PressPointer::touch), PressUp::none);
}

TEST(CommentaryCardPressRulesTest, AClaimBelongsToOnePress)
{
    CommentaryCardPressRules rules;
    rules.claim();
    rules.pointerDown(QPointF(), 0);
    EXPECT_FALSE(rules.claimed());
    EXPECT_EQ(rules.pointerUp(10, PressPointer::touch), PressUp::none);
    // The next press is the text's again.
    rules.pointerDown(QPointF(), 100);
    EXPECT_EQ(rules.pointerUp(110, PressPointer::touch), PressUp::collapseNow);

    // A rebuild collapsed forgets the selection and the claim; expanded it keeps them.
    CommentaryCardPressRules rebuilt;
    rebuilt.claim();
    rebuilt.setHasSelection(true);
    rebuilt.rebuilt(true);
    EXPECT_TRUE(rebuilt.claimed());
    EXPECT_TRUE(rebuilt.hasSelection());
    rebuilt.rebuilt(false);
    EXPECT_FALSE(rebuilt.claimed());
    EXPECT_FALSE(rebuilt.hasSelection());
}

TEST(CommentaryCardPressRulesTest, PullingTheCollapsedTextExpandsOncePerDrag)
{
    CommentaryCardPressRules rules;
    // A text of 200 px more than the card: pulled 47, then 48 px past its end.
    EXPECT_FALSE(rules.dragScrolledTo(247, 200));
    EXPECT_TRUE(rules.dragScrolledTo(248, 200));
    EXPECT_FALSE(rules.dragScrolledTo(260, 200));
    EXPECT_FALSE(rules.dragOverscrolled(20));
    rules.scrollEnded();
    EXPECT_EQ(rules.overscroll(), 0.0);
    // A text shorter than the card pulls from 0; overscroll adds up.
    EXPECT_FALSE(rules.dragScrolledTo(30, 0));
    EXPECT_FALSE(rules.dragOverscrolled(0));
    EXPECT_FALSE(rules.dragOverscrolled(-5));
    EXPECT_TRUE(rules.dragOverscrolled(18));
}
