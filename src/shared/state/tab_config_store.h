#pragma once

#include "shared/state/nav_slot_option.h"

#include <QObject>

#include <map>
#include <set>

class PreferenceStore;

// Which tab fills each of the bottom bar's four customisable slots (1, 2, 4 and 5; the
// middle one is the Bible seal). The layout is device-wide: one layout for every user.
// Once initialised, the four slots hold four different offered tabs.
class TabConfigStore : public QObject
{
    Q_OBJECT

public:
    // Starts with the default layout, without reading anything.
    explicit TabConfigStore(PreferenceStore &prefs, QObject *parent = nullptr);

    static const std::vector<int> &customizableSlots();

    // Loads the stored layout, runs the one-time layout migration, fills empty slots and
    // resolves shared tabs (in memory only), then notifies once. No guard against a
    // second call.
    void initialize();

    // The slots in order 1, 2, 4, 5.
    const std::map<int, int> &slotTabs() const { return m_slots; }
    int tabForSlot(int slot) const;
    std::set<int> usedTabs() const;

    // Puts `tab` into `slot`; a slot that showed `tab` takes the slot's previous tab.
    // Notifies before writing the changed slots' keys. An unknown slot or the tab the
    // slot already holds does nothing.
    void setSlot(int slot, int tab);

    // The catalogue entry of `tab`, else of `fallbackTab`, else "Today".
    static const NavSlotOption &optionFor(int tab, int fallbackTab);
    // The slot's default tab; 12 for a number that is no slot.
    static int defaultFor(int slot);
    // A catalogue option whose page opens in this build (navSlotOpens): a stored slot that
    // is not offered takes its default.
    static bool isOffered(int tab);
    // The first catalogue tab not in `used`, added to it; 7 when every one is used.
    static int unusedTab(std::set<int> &used);

    static QString slotKey(int slot);

Q_SIGNALS:
    void changed();

private:
    void dedupe();

    PreferenceStore &m_prefs;
    std::map<int, int> m_slots;
};
