/*
 * Checks the drawer's two-part switch by its painted colours as well as by its stored choice. For
 * each starting tab a drawer is built over its own in-memory preferences, grabbed into an image,
 * and sampled at one point in each tab. A click on the other tab must then move the fill and write
 * the new tab back to the preferences.
 */
#include "features/bible/presentation/widgets/bible_drawer.h"
#include "services/preferences/preference_store.h"
#include "shared/state/app_colors.h"
#include "shared/state/navigation_preferences_store.h"
#include "theme/color_conversion.h"

#include <QAbstractButton>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QAbstractButton *tabNamed(const BibleDrawer &drawer, const QString &name)
{
    // A matching name is not enough, the button must be checkable too; the result is null when no
    // such button exists, which callers have to rule out before using it.
    for (QAbstractButton *button : drawer.findChildren<QAbstractButton *>()) {
        if (button->accessibleName() == name && button->isCheckable()) {
            return button;
        }
    }
    return nullptr;
}

// The colour a tab is filled with, read just inside its rounded left end.
QColor tabFill(const QImage &picture, const QAbstractButton *tab, const QWidget &drawer)
{
    // Widget positions are in logical pixels and the grab is in device pixels, hence the scaling.
    // For a tab 40 high at (10, 500) the point is (14, 520), which on a display of ratio 2 is
    // pixel (28, 1040).
    const QPoint at = tab->mapTo(&drawer, QPoint(4, tab->height() / 2));
    return picture.pixelColor(at * picture.devicePixelRatio());
}

} // namespace

TEST(BibleDrawer, TheMenuAndBooksTabsAreAPillWhoseShownTabIsFilled)
{
    struct Case
    {
        DrawerTab open;
        QString shown;
        QString other;
        QString firstDestination;
    };
    const QList<Case> cases = {
        {DrawerTab::Menu, QStringLiteral("Menu"), QStringLiteral("Books"), QStringLiteral("Bible")},
        {DrawerTab::Books, QStringLiteral("Books"), QStringLiteral("Menu"), QStringLiteral("Genesis")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // A new store for each case keeps the tab chosen by the first case's click out of the
        // second.
        MemoryPreferenceStore prefs;
        NavigationPreferencesStore preferences(prefs);
        preferences.setDrawerTab(c.open);
        BibleDrawer drawer(BibleDrawer::Options{false, {}, nullptr, &preferences, false});
        drawer.resize(300, 600);
        drawer.show();
        // Positions and colours are read only after the window is exposed, when the layout has
        // been applied.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&drawer));
        QAbstractButton *shown = tabNamed(drawer, c.shown);
        QAbstractButton *other = tabNamed(drawer, c.other);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(other, nullptr);
        // The switch sits at the drawer's foot, below the destinations.
        EXPECT_GT(shown->mapTo(&drawer, QPoint(0, 0)).y(), drawer.destinations().last()->mapTo(&drawer, QPoint(0, 0)).y());
        EXPECT_EQ(drawer.destinations().first()->text(), c.firstDestination);

        const QImage picture = drawer.grab().toImage();
        EXPECT_EQ(tabFill(picture, shown, drawer), toQColor(AppColors::primary()));
        EXPECT_EQ(tabFill(picture, other, drawer), toQColor(AppColors::surfaceLight()));

        // A click on the other tab fills it instead and keeps the choice.
        QTest::mouseClick(other, Qt::LeftButton);
        const QImage after = drawer.grab().toImage();
        EXPECT_EQ(tabFill(after, other, drawer), toQColor(AppColors::primary()));
        // The stored value must now be the opposite of the starting one: a case that began with
        // Menu ends with Books.
        EXPECT_EQ(preferences.drawerTab(), c.open == DrawerTab::Menu ? DrawerTab::Books : DrawerTab::Menu);
    }
}
