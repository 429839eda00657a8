/*
 * Checks the stores behind the drawer, bottom bar, sidebar and reading mode, and the signal for a
 * pinch in the reader. A recording preference store keeps the values and logs each write, so the
 * tests can compare the writes with the change signals. Stored values take effect when
 * initialize() is called, which is why tests change the preferences first and then call it. The
 * flag stores and the pinch signal are built without preferences.
 */
#include "shared/state/desktop_sidebar_store.h"
#include "shared/state/flag_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reader_pinch_signal.h"

#include "recording_preference_store.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(NavigationPreferencesStore, NothingStoredAndStoredTabs)
{
    RecordingPreferenceStore prefs;
    NavigationPreferencesStore store(prefs);
    QSignalSpy changed(&store, &NavigationPreferencesStore::changed);
    store.initialize();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store.drawerTab(), DrawerTab::Menu);
    // The drawer side has three states: unset, left and right. Unset must stay distinct from a
    // stored false.
    EXPECT_EQ(store.drawerOnRight(), std::nullopt);
    EXPECT_FALSE(store.bottomBarPreferenceSaved());
    EXPECT_FALSE(store.bottomBarAttachedToEdge());

    struct Case
    {
        PreferenceValue stored;
        DrawerTab expected;
    };
    // Only the exact lower-case "books" selects the Books tab; another case, an unknown name or an
    // integer falls back to Menu.
    const Case cases[] = {
        {QStringLiteral("books"), DrawerTab::Books}, {QStringLiteral("menu"), DrawerTab::Menu}, {QStringLiteral("Books"), DrawerTab::Menu},
        {QStringLiteral("sideways"), DrawerTab::Menu}, {qint64(1), DrawerTab::Menu}, // a value of the wrong kind
    };
    for (const Case &c : cases) {
        prefs.setValue(QStringLiteral("nav_drawer_tab"), c.stored);
        store.initialize(); // reads again on every call
        EXPECT_EQ(store.drawerTab(), c.expected);
    }
    // One signal from the first initialize() and five from the loop: it notifies on each call,
    // even when the tab stays the same.
    EXPECT_EQ(changed.count(), 6);

    prefs.setBool(QStringLiteral("nav_drawer_on_right"), true);
    prefs.setBool(QStringLiteral("bottom_bar_attached_to_edge"), false);
    store.initialize();
    EXPECT_EQ(store.drawerOnRight(), true);
    // A stored false still counts as saved, so "saved" reports that a value exists, not what it
    // is.
    EXPECT_TRUE(store.bottomBarPreferenceSaved());
    EXPECT_FALSE(store.bottomBarAttachedToEdge());
    // A string under a boolean key is of the wrong kind, but the key is present and so the
    // preference still counts as saved.
    prefs.setString(QStringLiteral("bottom_bar_attached_to_edge"), QStringLiteral("yes"));
    store.initialize();
    EXPECT_TRUE(store.bottomBarPreferenceSaved());
}

TEST(NavigationPreferencesStore, SettersWriteAndNotifyInTheirOwnOrder)
{
    RecordingPreferenceStore prefs;
    NavigationPreferencesStore store(prefs);
    QStringList heard;
    // Records how many writes had been made when the signal fired, which reveals whether a setter
    // notifies before or after it writes.
    QObject::connect(&store, &NavigationPreferencesStore::changed,
        [&] { heard.append(QStringLiteral("changed after %1 writes").arg(prefs.writes.size())); });

    // Menu is already the current tab, so this setter neither writes nor notifies.
    store.setDrawerTab(DrawerTab::Menu);
    EXPECT_TRUE(prefs.writes.isEmpty());
    EXPECT_TRUE(heard.isEmpty());
    store.setDrawerTab(DrawerTab::Books); // notifies before its write
    EXPECT_EQ(prefs.getString(QStringLiteral("nav_drawer_tab")), QStringLiteral("books"));

    store.setDrawerOnRight(false);
    store.setDrawerOnRight(false); // the current value still writes and notifies
    store.setBottomBarAttachedToEdge(true);
    store.setBottomBarAttachedToEdge(true);
    // The tab setter notifies at 0 writes and then makes write 1. The other setters write first,
    // so their signals see 2, 3, 4 and 5. A listener that reads the preferences during the tab's
    // signal would still find the old value.
    EXPECT_EQ(heard,
        QStringList({"changed after 0 writes", "changed after 2 writes", "changed after 3 writes", "changed after 4 writes",
            "changed after 5 writes"}));
    EXPECT_EQ(prefs.writes,
        QStringList({"set nav_drawer_tab", "set nav_drawer_on_right", "set nav_drawer_on_right", "set bottom_bar_attached_to_edge",
            "set bottom_bar_attached_to_edge"}));
    EXPECT_EQ(store.drawerOnRight(), false);
    EXPECT_TRUE(store.bottomBarAttachedToEdge());
}

TEST(DesktopSidebarStore, CollapsedPersistsForceHiddenDoesNot)
{
    RecordingPreferenceStore prefs;
    {
        DesktopSidebarStore store(prefs);
        store.initialize();
        EXPECT_FALSE(store.collapsed());
        QSignalSpy changed(&store, &DesktopSidebarStore::changed);
        // Two toggles go from false to true and back, each with its own write and signal.
        store.toggleCollapsed();
        store.toggleCollapsed();
        EXPECT_FALSE(store.collapsed());
        // The value is already false, so this adds no third write.
        store.setCollapsed(false);
        EXPECT_EQ(prefs.writes, QStringList({"set desktop_sidebar_collapsed", "set desktop_sidebar_collapsed"}));

        store.setForceHidden(true);
        store.setForceHidden(true);
        EXPECT_TRUE(store.forceHidden());
        // Two signals come from the toggles and one from the first setForceHidden(true); the
        // repeated call is silent.
        EXPECT_EQ(changed.count(), 3);
        EXPECT_EQ(prefs.writes.size(), 2);
        // Leaves true in the preferences for the second store to read. The inner scope destroys
        // the first store, so the value can only arrive through them.
        store.setCollapsed(true);
    }
    DesktopSidebarStore restarted(prefs);
    restarted.initialize();
    EXPECT_TRUE(restarted.collapsed());
    EXPECT_FALSE(restarted.forceHidden());
}

TEST(FlagStores, NotifyOnlyOnChange)
{
    BottomNavVisibilityStore bottomNav;
    ReadingModeStore readingMode;
    QSignalSpy navChanged(&bottomNav, &BottomNavVisibilityStore::changed);
    QSignalSpy modeChanged(&readingMode, &ReadingModeStore::changed);
    EXPECT_TRUE(bottomNav.visible());
    EXPECT_FALSE(readingMode.readingMode());
    // The bar starts visible, so this call is silent and only the next one signals. Reading mode
    // is tested the same way from its initial false.
    bottomNav.setVisible(true);
    bottomNav.setVisible(false);
    readingMode.setReadingMode(false);
    readingMode.setReadingMode(true);
    readingMode.setReadingMode(true);
    EXPECT_FALSE(bottomNav.visible());
    EXPECT_TRUE(readingMode.readingMode());
    EXPECT_EQ(navChanged.count(), 1);
    EXPECT_EQ(modeChanged.count(), 1);
}

TEST(ReaderPinchSignal, DelayedEndWaitsOneEventLoopTurn)
{
    ReaderPinchSignal pinch;
    QSignalSpy changed(&pinch, &ReaderPinchSignal::changed);

    pinch.beginMultiTouch();
    // A repeated begin is silent, since the pinch is already active.
    pinch.beginMultiTouch();
    EXPECT_EQ(changed.count(), 1);

    // Begin, delayed end and begin again in one turn: the pinch goes on, unannounced.
    pinch.endMultiTouchAfterGestureResolution();
    EXPECT_TRUE(pinch.endPending());
    // Beginning again cancels the pending end. Otherwise the event delivered below would stop a
    // pinch that is still going on.
    pinch.beginMultiTouch();
    EXPECT_FALSE(pinch.endPending());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(pinch.multiTouchActive());
    EXPECT_EQ(changed.count(), 1);

    pinch.endMultiTouchAfterGestureResolution();
    EXPECT_TRUE(pinch.multiTouchActive());
    // Delivers the queued end without running an event loop; until this call the pinch still reads
    // as active.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(pinch.multiTouchActive());
    EXPECT_EQ(changed.count(), 2);

    // Without a pinch the delayed end does nothing; the immediate end is idempotent.
    pinch.endMultiTouchAfterGestureResolution();
    EXPECT_FALSE(pinch.endPending());
    pinch.endMultiTouch();
    EXPECT_EQ(changed.count(), 2);
    // Compares addresses: both calls must return the same shared object, or senders and listeners
    // would use different signals.
    EXPECT_EQ(&ReaderPinchSignal::instance(), &ReaderPinchSignal::instance());
}
