#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The last location reported inside each tab, so that switching back to a tab can
// restore where the user was. In memory only: a new run starts empty; a location is
// forgotten only when the user leaves it by going back (not on sign-out).
class NavLocationMemory
{
public:
    static NavLocationMemory &instance();

    // Remembers the full location (query included) under the tab that owns it; a
    // location no tab owns is ignored.
    void record(const QString &location);
    std::optional<QString> lastFor(int tabIndex) const;
    // A page closed by going back is no place to return to: its tab forgets it, when it is
    // the tab's last location.
    void forget(const QString &location);

private:
    QHash<int, QString> m_locations;
};
