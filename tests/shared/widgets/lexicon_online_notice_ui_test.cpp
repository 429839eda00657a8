/*
 * Taps through three lexicon widgets: the notice about sources that need a connection, the
 * wrapping row of source pills and the divider with its full-page button. The notice and the pills
 * report through callbacks that write into locals of the test, while the divider reports by
 * changing the location of a router. Taps land near a corner of the target, at (4, 4), so the
 * clickable area is checked beyond its middle.
 */
#include "shared/widgets/lexicon_online_notice.h"

#include "shared/navigation/app_router.h"
#include "study_samples.h"
#include "ui_test_support.h"

#include <QAccessible>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using StudySamples::lexiconEntry;
using TestSupport::tapAt;

TEST(LexiconOnlineNotice, ShowsOnlyWhenOnlineSourcesAreMissingAndRetries)
{
    LexiconSources answered;
    answered.onlineState = OnlineLexiconState::answered;
    answered.entries = {lexiconEntry("Strong's Greek")};
    LexiconOnlineNotice none(answered, [] {});
    EXPECT_EQ(none.retryButton(), nullptr);
    // With nothing to say, the notice limits itself to 0 by 0, so a layout holding it gives it no
    // room.
    EXPECT_EQ(none.maximumSize(), QSize(0, 0));

    LexiconSources skipped;
    skipped.onlineState = OnlineLexiconState::skippedOffline;
    LexiconSourceConfig thayer;
    thayer.name = QStringLiteral("Thayer's Greek");
    LexiconSourceConfig lsj;
    lsj.name = QStringLiteral("LSJ (Liddell-Scott-Jones)");
    skipped.unavailableSources = {thayer, lsj};
    int retries = 0;
    LexiconOnlineNotice notice(skipped, [&] { ++retries; });
    // The part in parentheses is dropped from the second name, so "LSJ (Liddell-Scott-Jones)"
    // reads "LSJ". The pills in the next test keep "Abbott-Smith (Brief)" whole.
    EXPECT_EQ(notice.text(), "Thayer's Greek and LSJ need a connection.");
    ASSERT_TRUE(notice.retryButton());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(notice.retryButton());
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_EQ(node->text(QAccessible::Name), "Retry the online lexicons");
    notice.resize(360, 40);
    tapAt(notice.retryButton(), QPointF(4, 4));
    EXPECT_EQ(retries, 1);
}

TEST(LexiconSourcePills, ExtraPillsFollowTheEntriesAndSelectByIndex)
{
    int picked = -1;
    // Entries and extra labels share one index: the two entries are 0 and 1, the extras 2 and 3.
    // The selected index 2 is therefore "Encyclopedia", and tapping "Dictionary" answers 3.
    LexiconSourcePills pills({lexiconEntry("Strong's Greek"), lexiconEntry("Abbott-Smith (Brief)")}, 2, [&](int index) { picked = index; },
        {"Encyclopedia", "Dictionary"});
    pills.resize(240, pills.heightForWidth(240));
    pills.show();
    ASSERT_EQ(pills.pills().size(), 4);
    QStringList labels;
    for (LexiconPill *pill : pills.pills()) {
        labels << pill->label();
        EXPECT_GE(pill->height(), 32);
    }
    EXPECT_EQ(labels, QStringList({"Strong's Greek", "Abbott-Smith (Brief)", "Encyclopedia", "Dictionary"}));
    EXPECT_TRUE(pills.pills().at(2)->isSelected());
    EXPECT_FALSE(pills.pills().at(0)->isSelected());
    tapAt(pills.pills().at(3), QPointF(4, 4));
    EXPECT_EQ(picked, 3);
    // 240 px holds no more than two of them on a line.
    EXPECT_GT(pills.pills().at(3)->y(), pills.pills().at(0)->y());
}

TEST(LexiconDividerRow, TheFullPageButtonPushesTheLexemePageFromItsRectangle)
{
    LexiconDividerRow plain;
    EXPECT_EQ(plain.pageButton(), nullptr);

    // Declared before the window so that it is destroyed after it; the row belongs to the window
    // and holds a pointer to this router.
    StackRouter router(QStringLiteral("/bible"));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *row = new LexiconDividerRow(QStringLiteral("G0025"), &router);
    layout->addWidget(row);
    window.resize(360, 60);
    window.show();
    TestSupport::pumpFrame();
    ASSERT_TRUE(row->pageButton());
    EXPECT_EQ(row->pageButton()->toolTip(), "Open the full Lexicon page for this word");
    tapAt(row->pageButton(), QPointF(4, 4));
    EXPECT_EQ(router.location(), "/lexicon/G0025");
    // The route's extra carries the button's rectangle in window coordinates, so the page can open
    // from where the button was.
    const QRectF origin = router.lastExtra().toRectF();
    EXPECT_EQ(origin.size(), QSizeF(row->pageButton()->size()));
    EXPECT_EQ(origin.topLeft(), QPointF(row->pageButton()->mapTo(&window, QPoint(0, 0))));
}
