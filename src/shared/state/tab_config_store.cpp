/*
 * Keeps which tab each customizable navigation slot opens and works to keep the tabs distinct.
 * initialize reads the stored tabs, fills the other slots around them and lets dedupe settle
 * repeats; until it runs, the map holds the defaults. Tabs filled in or changed there stay in
 * memory and are not written back. setSlot swaps tabs instead of repeating one, notifies, then
 * stores.
 */
#include "shared/state/tab_config_store.h"

#include "services/navigation/tab_index.h"
#include "services/preferences/preference_store.h"

#include <array>

namespace {

const QString kMigrationKey = QStringLiteral("nav_default_layout_v2");
constexpr int kLastResortTab = 7;

const std::map<int, int> &defaultSlotTabs()
{
    static const std::map<int, int> defaults = {{1, 8}, {2, 12}, {4, 9}, {5, 6}};
    return defaults;
}

// Tried in order when a slot's default is already taken at start-up.
const std::array<std::map<int, int>, 3> &fallbackSlotLayouts()
{
    // Each layout needs an entry for every customizable slot, because initialize reads it with at,
    // which throws for a missing key.
    static const std::array<std::map<int, int>, 3> layouts = {{
        {{1, 8}, {2, 12}, {4, 6}, {5, 9}},
        {{1, 8}, {2, 12}, {4, 6}, {5, 5}},
        {{1, 7}, {2, 8}, {4, 3}, {5, 6}},
    }};
    return layouts;
}

} // namespace

TabConfigStore::TabConfigStore(PreferenceStore &prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_slots(defaultSlotTabs())
{ }

const std::vector<int> &TabConfigStore::customizableSlots()
{
    static const std::vector<int> slotNumbers = {1, 2, 4, 5};
    return slotNumbers;
}

QString TabConfigStore::slotKey(int slot)
{
    return QStringLiteral("nav_slot%1_tab_index").arg(slot);
}

void TabConfigStore::initialize()
{
    std::map<int, int> stored;
    for (int slot : customizableSlots()) {
        const auto tab = m_prefs.getInt(slotKey(slot));
        if (tab && isOffered(int(*tab))) {
            stored[slot] = int(*tab);
        }
    }

    // Layouts saved before the current defaults often held only "Journal" in slot 1,
    // written by an old default rather than chosen; such a layout starts afresh once.
    if (m_prefs.getBool(kMigrationKey) != true) {
        // The flag is written whether or not the layout matches, so a lone Journal in slot 1
        // chosen later survives the next start.
        m_prefs.setBool(kMigrationKey, true);
        if (stored.size() == 1 && stored.count(1) && stored.at(1) == TabIndex::Journal) {
            m_prefs.remove(slotKey(1));
            stored.clear();
        }
    }

    // Stored tabs are reserved before any slot is filled. With only slot 2 stored, as 8, slot 1
    // finds its default 8 taken, gets 8 again from the first two layouts and ends on 7 from the
    // third.
    std::set<int> used;
    for (const auto &[slot, tab] : stored) {
        used.insert(tab);
    }
    for (int slot : customizableSlots()) {
        if (const auto it = stored.find(slot); it != stored.end()) {
            m_slots[slot] = it->second;
            continue;
        }
        int candidate = defaultFor(slot);
        for (const auto &layout : fallbackSlotLayouts()) {
            if (!used.count(candidate)) {
                break;
            }
            candidate = layout.at(slot);
        }
        if (!used.count(candidate)) {
            m_slots[slot] = candidate;
            used.insert(candidate);
        } else {
            m_slots[slot] = unusedTab(used);
        }
    }
    dedupe();
    Q_EMIT changed();
}

// The lowest slot keeps a repeated tab; a later one takes its default if free, else the first free
// option that opens. Only earlier slots are checked, so the choice may match a later slot, which
// then moves on its own turn.
void TabConfigStore::dedupe()
{
    std::set<int> seen;
    for (int slot : customizableSlots()) {
        int tab = m_slots[slot];
        if (seen.count(tab)) {
            const int fallback = defaultFor(slot);
            if (!seen.count(fallback)) {
                tab = fallback;
            } else {
                tab = kLastResortTab;
                for (const NavSlotOption &option : navSlotOptions()) {
                    if (!seen.count(option.tab) && navSlotOpens(option.tab)) {
                        tab = option.tab;
                        break;
                    }
                }
            }
        }
        m_slots[slot] = tab;
        seen.insert(tab);
    }
}

int TabConfigStore::tabForSlot(int slot) const
{
    const auto it = m_slots.find(slot);
    return it != m_slots.end() ? it->second : defaultFor(slot);
}

std::set<int> TabConfigStore::usedTabs() const
{
    std::set<int> tabs;
    for (const auto &[slot, tab] : m_slots) {
        tabs.insert(tab);
    }
    return tabs;
}

void TabConfigStore::setSlot(int slot, int tab)
{
    const auto it = m_slots.find(slot);
    if (it == m_slots.end() || it->second == tab) {
        return;
    }
    // Read before the assignment, since a slot already holding the new tab takes this one over:
    // from the defaults, setting slot 1 to 9 moves 8 to slot 4.
    const int previous = it->second;
    std::vector<int> holders;
    for (const auto &[other, otherTab] : m_slots) {
        if (other != slot && otherTab == tab) {
            holders.push_back(other);
        }
    }
    it->second = tab;
    for (int holder : holders) {
        m_slots[holder] = previous;
    }
    Q_EMIT changed();
    m_prefs.setInt(slotKey(slot), tab);
    // Storing the other half of the swap keeps the next initialize from finding the new tab in two
    // slots.
    for (int holder : holders) {
        m_prefs.setInt(slotKey(holder), previous);
    }
}

const NavSlotOption &TabConfigStore::optionFor(int tab, int fallbackTab)
{
    const QList<NavSlotOption> &options = navSlotOptions();
    // The outer loop runs over the wanted tabs, so a match for tab wins over fallbackTab wherever
    // the two stand in the list.
    for (int wanted : {tab, fallbackTab}) {
        for (const NavSlotOption &option : options) {
            if (option.tab == wanted) {
                return option;
            }
        }
    }
    return options.first();
}

int TabConfigStore::defaultFor(int slot)
{
    const auto it = defaultSlotTabs().find(slot);
    return it != defaultSlotTabs().end() ? it->second : defaultSlotTabs().at(2);
}

bool TabConfigStore::isOffered(int tab)
{
    for (const NavSlotOption &option : navSlotOptions()) {
        if (option.tab == tab) {
            return navSlotOpens(tab);
        }
    }
    return false;
}

int TabConfigStore::unusedTab(std::set<int> &used)
{
    for (const NavSlotOption &option : navSlotOptions()) {
        // navSlotOpens is asked first, so a tab that does not open is not marked used; the insert
        // both tests and claims the tab.
        if (navSlotOpens(option.tab) && used.insert(option.tab).second) {
            return option.tab;
        }
    }
    return kLastResortTab;
}
