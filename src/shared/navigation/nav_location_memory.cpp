/*
 * Keeps one location per tab index in a single shared hash, where a newer record overwrites the
 * older one.
 */
#include "shared/navigation/nav_location_memory.h"

#include "services/navigation/tab_index.h"

NavLocationMemory &NavLocationMemory::instance()
{
    static NavLocationMemory memory;
    return memory;
}

void NavLocationMemory::record(const QString &location)
{
    if (const auto tab = tabIndexForLocation(location)) {
        m_locations.insert(*tab, location);
    }
}

std::optional<QString> NavLocationMemory::lastFor(int tabIndex) const
{
    const auto it = m_locations.constFind(tabIndex);
    if (it == m_locations.constEnd()) {
        return std::nullopt;
    }
    return it.value();
}

void NavLocationMemory::forget(const QString &location)
{
    if (const auto tab = tabIndexForLocation(location)) {
        const auto it = m_locations.constFind(*tab);
        // Without the equality test, closing an older page would erase a newer location already
        // recorded for the same tab.
        if (it != m_locations.constEnd() && it.value() == location) {
            m_locations.remove(*tab);
        }
    }
}
