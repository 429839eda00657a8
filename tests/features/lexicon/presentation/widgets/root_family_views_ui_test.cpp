// The root-family tab's list and map: the switch keeps both states and builds the graph
// once, a new tab opens on the list, rows open their words but the current one does not,
// and grabs of a Hebrew family of the generated asset as list and map.

#include "features/lexicon/presentation/widgets/root_family_views.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/press_bounce.h"

#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

// The rows are JSON text that goes through the real parser. Members are G1 to Gn, and the fifth
// value falls by one per row: 49 for G1, 48 for G2, 38 for G12. The chained arg calls fill the
// lowest placeholder left, so one arg(i) fills all four %2 places.
std::shared_ptr<const RootFamily> tabFamily(int members)
{
    QString rows;
    for (int i = 1; i <= members; ++i) {
        rows += QStringLiteral(R"(%1["G%2", "w%2", "t%2", "g%2", %3, 0])").arg(i > 1 ? "," : "").arg(i).arg(50 - i);
    }
    // The members name no other family, and G1 is the one id in the index, so a test can ask for
    // G2 or G3 just through the family itself.
    auto index = std::make_shared<RootFamilyIndex>(
        parseRootFamilies(QStringLiteral(R"({"families": [{"r": "G1", "m": [%1], "u": []}], "index": {"G1": 0}})").arg(rows).toUtf8()));
    // The returned pointer aims at the first family but shares ownership of the whole index.
    // Without that link the index would die at the end of this function and the family with it.
    return std::shared_ptr<const RootFamily>(index, &index->families.first());
}

} // namespace

TEST(RootFamilyTab, TheSwitchKeepsBothViewsAndANewTabOpensOnTheList)
{
    const std::shared_ptr<const RootFamily> family = tabFamily(12);
    QWidget window;
    auto *tab = new RootFamilyTab(family, "G2", 300);
    LexiconViewTestSupport::placeOnCardSurface(window, tab);
    window.resize(600, 900);
    window.show();
    TestSupport::pumpFrame();
    EXPECT_FALSE(tab->mapShown());
    // Unfolding the list is the state that has to outlive the trip to the map and back.
    tab->list()->setExpanded(true);
    TestSupport::tapCentre(tab->toggle()->mapPill());
    TestSupport::pumpFrame();
    ASSERT_TRUE(tab->mapShown());
    ASSERT_NE(tab->map(), nullptr);
    EXPECT_EQ(tab->map()->graphBuilds(), 1);
    TestSupport::tapCentre(tab->toggle()->listPill());
    TestSupport::tapCentre(tab->toggle()->mapPill());
    TestSupport::pumpFrame();
    EXPECT_EQ(tab->map()->graphBuilds(), 1) << "switching does not build the graph again";
    tab->setMapShown(false);
    EXPECT_TRUE(tab->list()->expanded()) << "the list kept its folding";
    EXPECT_EQ(tab->footnoteText(), "Counts are occurrences in the tagged Greek text. Tap a word to open its page.");

    // The same family object serves both tabs, so this shows that the choice of view belongs to
    // the tab and not to the family.
    RootFamilyTab another(family, "G3", 300);
    EXPECT_FALSE(another.mapShown());

    // Another family object folds the list again.
    tab->list()->setFamily(tabFamily(12));
    // The new family has the same twelve members as the first, so equal data does not keep the
    // list unfolded.
    EXPECT_FALSE(tab->list()->expanded());
}

TEST(RootFamilyList, ARowOpensItsWordAndTheCurrentOneDoesNot)
{
    StackRouter router("/lexicon/G2");
    QWidget window;
    auto *list = new RootFamilyList(tabFamily(4), "G2", nullptr, &router);
    LexiconViewTestSupport::placeOnCardSurface(window, list);
    window.resize(500, 400);
    window.show();
    TestSupport::pumpFrame();
    // Rows are in member order, so index 1 is the current word G2 and index 2 is G3.
    ASSERT_EQ(list->rowViews().size(), 4);
    EXPECT_EQ(qobject_cast<PressableRow *>(list->rowViews().at(1)), nullptr) << "the current word has no tap";
    TestSupport::tapCentre(list->rowViews().at(1));
    EXPECT_EQ(router.location(), "/lexicon/G2");
    auto *third = qobject_cast<PressableRow *>(list->rowViews().at(2));
    ASSERT_NE(third, nullptr);
    TestSupport::tapCentre(third);
    EXPECT_EQ(router.location(), "/lexicon/G3");
}

TEST(RootFamilyTab, GrabsOfAHebrewFamilyAsListAndMap)
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    // The asset is a build product, so a checkout that has not generated it skips this test
    // instead of failing it.
    if (!assets.exists(RootFamilyIndex::kAssetPath)) {
        GTEST_SKIP() << "the root families were not generated";
    }
    auto index = std::make_shared<RootFamilyIndex>(parseRootFamilies(AssetPacks::readBytes(RootFamilyIndex::kAssetPath, &assets)));
    const RootFamily *hebrew = nullptr;
    for (const RootFamily &family : index->families) {
        // Six to ten members give a family that fills both views and still fits the window; the
        // lower bound also makes members.at(1) below valid.
        if (family.isHebrew() && family.members.size() >= 6 && family.members.size() <= 10 && family.root()) {
            hebrew = &family;
            break;
        }
    }
    ASSERT_TRUE(hebrew);
    // As in tabFamily, the family pointer keeps the whole index alive for the tab.
    const std::shared_ptr<const RootFamily> shared(index, hebrew);
    QWidget window;
    auto *tab = new RootFamilyTab(shared, hebrew->members.at(1).id, 360);
    LexiconViewTestSupport::placeOnCardSurface(window, tab);
    window.resize(640, 1100);
    window.show();
    TestSupport::pumpFrame();
    // The grab ends 12 below the tab, so the picture follows the height of the view shown and
    // leaves out the empty rest of the window.
    TestSupport::saveGrab(window.grab(QRect(0, 0, 640, tab->geometry().bottom() + 12)).toImage(), "root-family-hebrew-list");
    tab->setMapShown(true);
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    EXPECT_NE(tab->map()->graph(), nullptr);
    TestSupport::saveGrab(window.grab(QRect(0, 0, 640, tab->geometry().bottom() + 12)).toImage(), "root-family-hebrew-map");
}
