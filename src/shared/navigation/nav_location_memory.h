#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The last location reported inside each tab, so that switching back to a tab can
// restore where the user was. In memory only: a new run starts empty, and nothing is
// ever forgotten (not even on sign-out).
class NavLocationMemory
{
public:
    static NavLocationMemory &instance();

    // Remembers the full location (query included) under the tab that owns it; a
    // location no tab owns is ignored.
    void record(const QString &location);
    std::optional<QString> lastFor(int tabIndex) const;

private:
    QHash<int, QString> m_locations;
};
