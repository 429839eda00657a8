/*
 * Checks which tab TabConfigStore puts in each customizable navigation slot. The static functions
 * answer from the catalogue of options, while a store object holds a layout that starts at the
 * defaults, is resolved from the preferences by initialize() and is changed by setSlot(). Through
 * all of this the slots must show different tabs that the catalogue offers. The recording store
 * shows which changes are saved and when.
 */
#include "shared/state/tab_config_store.h"

#include "services/confessions/confession_library_service.h"

#include "recording_preference_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The layout in the order of customizableSlots(): slots 1, 2, 4 and 5. Slot 3 is not among them,
// so a layout has four entries.
std::vector<int> layoutOf(const TabConfigStore &store)
{
    std::vector<int> tabs;
    for (int slot : TabConfigStore::customizableSlots()) {
        tabs.push_back(store.tabForSlot(slot));
    }
    return tabs;
}

} // namespace

TEST(TabConfigStore, CatalogueAndOptionLookup)
{
    QStringList labels;
    for (const NavSlotOption &option : navSlotOptions()) {
        labels.append(option.label);
    }
    EXPECT_EQ(labels,
        QStringList({"Today", "Analyze", "Letters", "Topics", "Hymns", "Creeds", "Studies", "Journal", "Lexicon", "Paths", "Scots", "WSC",
            "WLC", "WCF", "2HC", "BCP"}));
    // A tab's number is not its position in the catalogue: entry 14 is tab 22 and entry 15 is tab
    // 21.
    EXPECT_EQ(navSlotOptions().at(14).tab, 22);
    EXPECT_EQ(navSlotOptions().at(15).tab, 21);
    EXPECT_EQ(TabConfigStore::optionFor(10, 12).glyphScale, 0.88);
    EXPECT_EQ(TabConfigStore::optionFor(10, 12).svgAsset, QStringLiteral("assets/icons/alephalphasans.svg"));
    for (int tab : {2, 4, 11}) {
        EXPECT_FALSE(TabConfigStore::isOffered(tab)) << tab;
    }
    // Tab 30 does not exist, so the second argument, 12, decides. If that is unknown as well, as
    // 31 is, the answer is Today.
    EXPECT_EQ(TabConfigStore::optionFor(30, 12).label, QStringLiteral("Paths"));
    EXPECT_EQ(TabConfigStore::optionFor(30, 31).label, QStringLiteral("Today"));
    EXPECT_EQ(TabConfigStore::defaultFor(3), 12);

    std::set<int> used = {7, 8, 3};
    // The call also inserts its result into the set, so repeated calls on one set hand out
    // different tabs while some are left.
    EXPECT_EQ(TabConfigStore::unusedTab(used), 5);
    EXPECT_TRUE(used.count(5));
    std::set<int> all;
    for (const NavSlotOption &option : navSlotOptions()) {
        all.insert(option.tab);
    }
    // With the whole catalogue taken the answer is 7 although it is in use.
    EXPECT_EQ(TabConfigStore::unusedTab(all), 7);
}

TEST(TabConfigStore, APinnedCreedWhoseDocumentDoesNotOpenIsNotOffered)
{
    // The expectations below depend on which confession texts are built in, so without them the
    // test is skipped.
    if (!ConfessionLibraryService::instance().hasBundledText(QStringLiteral("scots-confession"))) {
        GTEST_SKIP() << "no built-in confession documents in this build";
    }
    // No public-domain text of the Second Helvetic Confession ships; the prayer book's does.
    EXPECT_FALSE(navSlotOpens(22));
    EXPECT_FALSE(TabConfigStore::isOffered(22));
    EXPECT_TRUE(TabConfigStore::isOffered(21));
    EXPECT_TRUE(TabConfigStore::isOffered(17));
    EXPECT_TRUE(navSlotOpens(8)) << "a tab that is no pinned creed always opens";

    // A slot stored as "2HC" before takes its default instead of a page that cannot load.
    RecordingPreferenceStore prefs;
    prefs.setValue(TabConfigStore::slotKey(1), qint64(22));
    // Marks the layout migration as done, so the result comes from resolving tab 22 and not from
    // the migration.
    prefs.setBool(QStringLiteral("nav_default_layout_v2"), true);
    TabConfigStore store(prefs);
    store.initialize();
    EXPECT_EQ(store.tabForSlot(1), TabConfigStore::defaultFor(1));

    std::set<int> allButTwo;
    for (const NavSlotOption &option : navSlotOptions()) {
        allButTwo.insert(option.tab);
    }
    allButTwo.erase(22);
    allButTwo.erase(21);
    // Both 22 and 21 are free and 22 comes first in the catalogue, but its document does not open,
    // so it is passed over.
    EXPECT_EQ(TabConfigStore::unusedTab(allButTwo), 21);
}

TEST(TabConfigStore, InitializeFillsAndResolvesStoredLayouts)
{
    struct Case
    {
        const char *name;
        std::map<int, PreferenceValue> stored;
        bool migrated;
        std::vector<int> expected;
    };
    // Stored tabs are keyed by slot; expected lists slots 1, 2, 4 and 5. With Paths (12) in slots
    // 1 and 2, the first keeps it and the second gets 7. A string "7" or a bool is ignored, not
    // converted. A lone Journal (9) in slot 1 is dropped by the migration, so 8 returns; once
    // migrated, it is kept, and slot 4, whose default is also 9, has to take another tab.
    const Case cases[] = {
        {"nothing stored", {}, false, {8, 12, 9, 6}},
        {"slot 1 = Journal before the migration", {{1, qint64(9)}}, false, {8, 12, 9, 6}},
        {"slot 1 = Journal after the migration", {{1, qint64(9)}}, true, {9, 12, 6, 5}},
        {"only slot 4 = Creeds", {{4, qint64(6)}}, false, {8, 12, 6, 9}},
        {"Journal and Creeds", {{1, qint64(9)}, {2, qint64(6)}}, false, {9, 6, 3, 5}},
        {"slots 1 and 2 both Paths", {{1, qint64(12)}, {2, qint64(12)}}, false, {12, 7, 9, 6}},
        {"tabs outside the catalogue", {{1, qint64(2)}, {2, qint64(4)}, {4, qint64(11)}, {5, qint64(40)}}, false, {8, 12, 9, 6}},
        {"values of the wrong kind", {{1, QStringLiteral("7")}, {2, true}}, false, {8, 12, 9, 6}},
        {"a full custom layout", {{1, qint64(21)}, {2, qint64(3)}, {4, qint64(10)}, {5, qint64(0)}}, true, {21, 3, 10, 0}},
    };
    for (const Case &c : cases) {
        RecordingPreferenceStore prefs;
        for (const auto &[slot, value] : c.stored) {
            prefs.setValue(TabConfigStore::slotKey(slot), value);
        }
        if (c.migrated) {
            prefs.setBool(QStringLiteral("nav_default_layout_v2"), true);
        }
        // Forgets the writes of the setup, so that the list compared below holds just those of the
        // store.
        prefs.writes.clear();

        TabConfigStore store(prefs);
        EXPECT_EQ(layoutOf(store), (std::vector<int>{8, 12, 9, 6})) << "construction reads nothing";
        QSignalSpy changed(&store, &TabConfigStore::changed);
        store.initialize();
        EXPECT_EQ(layoutOf(store), c.expected) << c.name;
        EXPECT_EQ(changed.count(), 1) << c.name;
        // Four distinct tabs: no slot shares its tab with another.
        EXPECT_EQ(store.usedTabs().size(), 4u) << c.name;
        EXPECT_EQ(prefs.getBool(QStringLiteral("nav_default_layout_v2")), true) << c.name;

        // Filled and de-duplicated slots stay unwritten; only the migration writes.
        QStringList expectedWrites;
        if (!c.migrated) {
            expectedWrites.append(QStringLiteral("set nav_default_layout_v2"));
        }
        if (QString::fromLatin1(c.name) == QLatin1String("slot 1 = Journal before the migration")) {
            expectedWrites.append(QStringLiteral("remove nav_slot1_tab_index"));
        }
        EXPECT_EQ(prefs.writes, expectedWrites) << c.name;
    }
}

TEST(TabConfigStore, SetSlotSwapsWithTheHolderAndWritesAfterNotifying)
{
    RecordingPreferenceStore prefs;
    TabConfigStore store(prefs);
    store.initialize();
    prefs.writes.clear();

    QStringList heard;
    // Notes how many writes had been made at the time of each signal.
    QObject::connect(&store, &TabConfigStore::changed, [&] { heard.append(QString::number(prefs.writes.size())); });

    store.setSlot(2, 8);
    // Slot 1 held tab 8, so it takes slot 2's old tab 12 and no tab appears twice.
    EXPECT_EQ(layoutOf(store), (std::vector<int>{12, 8, 9, 6}));
    // No write had been made when the signal came: listeners hear of the new layout before it is
    // saved.
    EXPECT_EQ(heard, QStringList({"0"}));
    EXPECT_EQ(prefs.writes, QStringList({"set nav_slot2_tab_index", "set nav_slot1_tab_index"}));
    EXPECT_EQ(prefs.getInt(TabConfigStore::slotKey(1)), 12);
    EXPECT_EQ(prefs.getInt(TabConfigStore::slotKey(2)), 8);

    // Neither call does anything: slot 2 already shows tab 8, and slot 3 cannot be customized.
    // There is no signal and no write.
    store.setSlot(2, 8);
    store.setSlot(3, 10);
    EXPECT_EQ(heard.size(), 1);
    EXPECT_EQ(prefs.writes.size(), 2);

    store.setSlot(5, 17); // a tab no slot shows: only this slot changes
    EXPECT_EQ(layoutOf(store), (std::vector<int>{12, 8, 9, 17}));
    EXPECT_EQ(prefs.writes.last(), QStringLiteral("set nav_slot5_tab_index"));

    // The layout survives a restart.
    TabConfigStore restarted(prefs);
    restarted.initialize();
    EXPECT_EQ(layoutOf(restarted), (std::vector<int>{12, 8, 9, 17}));
}
