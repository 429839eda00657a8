// The synthesis page around its body: the row's back arrow, badge and Save, the hub's box
// following its spokes, the translation note, the tab bar and the body it swaps.

#include "features/study/presentation/widgets/analysis/mr_scaffold.h"

#include "features/study/presentation/widgets/analysis/analysis_save_button.h"
#include "features/study/presentation/widgets/analysis/mr_hub_graph.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

// One page lives through the whole test, so each step starts from what the earlier ones left: the
// hub still holds eight spokes when a card is tapped, and tab 3 is set before segment 1 is
// clicked. The action callbacks count or record what the user did, while the setters change what
// the page shows, and the checks keep these two directions apart.
TEST(MrScaffold, RowHubNoteTabsAndBodyFollowWhatTheViewSets)
{
    ScopedMotionPolicy still(false);
    ManualTickerProvider frames;
    int closed = 0;
    int saves = 0;
    QList<int> tabs;
    QList<int> spokes;
    MrScaffold::Actions actions{[&] { ++closed; }, [&] { ++saves; }, [&](int tab) { tabs << tab; }, [&](int spoke) { spokes << spoke; }};
    MrScaffold page(QStringLiteral("deep"), QStringLiteral("John 3:16"), actions, nullptr, &frames);
    page.resize(480, 800);
    page.show();
    TestSupport::pumpFrame();

    EXPECT_EQ(page.badgeText(), "DEEP");
    EXPECT_EQ(page.hub()->height(), 126);
    page.backButton()->click();
    EXPECT_EQ(closed, 1);
    TestSupport::tapCentre(page.saveButton());
    EXPECT_EQ(saves, 1);
    page.setSaved(true);
    EXPECT_TRUE(page.saveButton()->saved());
    // The page is already marked as saved, so this second tap must not reach the callback and the
    // count stays at 1.
    TestSupport::tapCentre(page.saveButton());
    EXPECT_EQ(saves, 1);

    // The heights fit 42 px a spoke, held between 126 and 252: 2 spokes would give 84 and get 126,
    // 4 give 168, 6 give 252, and 8 would give 336 but stay at 252.
    const struct
    {
        int spokes;
        int height;
    } boxes[] = {{2, 126}, {4, 168}, {6, 252}, {8, 252}};
    for (const auto &box : boxes) {
        QList<MrSpoke> list;
        for (int i = 0; i < box.spokes; ++i) {
            list.append({QStringLiteral("Romans 5:%1").arg(i + 1), AppColors::primary()});
        }
        page.setHub(list, 1);
        EXPECT_EQ(page.hub()->height(), box.height) << box.spokes;
        EXPECT_EQ(page.hub()->selected(), 1) << box.spokes;
    }
    TestSupport::pumpFrame();
    // The last pass of the loop left eight spokes, so card 3 exists. The callback receives its
    // index counted from 0.
    TestSupport::tapCentre(page.hub()->satelliteCards().at(3));
    EXPECT_EQ(spokes, QList<int>{3});

    EXPECT_FALSE(page.translationNote());
    page.setTranslationNote(std::pair{QStringLiteral("esv"), QStringLiteral("bsb")});
    ASSERT_TRUE(page.translationNote());
    EXPECT_EQ(page.translationNote()->text(), "ESV isn't available for word-level analysis — shown in BSB.");
    page.setTranslationNote(std::nullopt);
    EXPECT_FALSE(page.translationNote());

    page.setTab(3);
    EXPECT_EQ(page.tabBar()->selected(), 3);
    TestSupport::pumpFrame();
    // The segment's rectangle is in the tab bar's own coordinates and the click goes to the page,
    // hence the mapping. The list then holds just 1, which shows that setTab(3) above did not
    // report itself as a tap.
    TestSupport::click(&page, page.tabBar()->mapTo(&page, page.tabBar()->segmentRect(1).center().toPoint()));
    EXPECT_EQ(tabs, QList<int>{1});

    auto *first = new QLabel(QStringLiteral("one"));
    page.setBody(first);
    EXPECT_EQ(page.body(), first);
    // The pointer clears itself when the label is destroyed, which makes the page's ownership of a
    // replaced body visible. Deferred deletions are sent by hand because no event loop is running
    // here to deliver them.
    QPointer<QLabel> gone(first);
    page.setBody(new QLabel(QStringLiteral("two")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}
