/*
 * Opens a location from the menu by pushing it, except when the top entry is itself a pushed,
 * error-free menu page: that one is replaced, or kept if its location is the same.
 */
#include "routes/menu_destination.h"

#include "routes/router.h"
#include "shared/navigation/opened_from_menu.h"

void openMenuDestination(Router &router, const QString &location)
{
    const QList<RouterEntry> &entries = router.entries();
    if (!entries.isEmpty()) {
        const RouterEntry &last = entries.last();
        if (last.pushed && !last.error && last.match.openedFromMenu()) {
            if (last.uri != location) {
                router.pushReplacement(location, openedFromMenuExtra());
            }
            return;
        }
    }
    router.push(location, openedFromMenuExtra());
}
