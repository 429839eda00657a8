/*
 * Pushes a page tagged with the menu extra, or swaps it in when a menu page shows, comparing whole
 * locations, query included.
 */
#include "shared/navigation/menu_destination.h"

#include "shared/navigation/app_router.h"
#include "shared/navigation/opened_from_menu.h"

void openMenuDestination(AppRouter &router, const QString &location)
{
    if (router.showsMenuDestination()) {
        if (router.location() != location) {
            router.pushReplacement(location, openedFromMenuExtra());
        }
        return;
    }
    router.push(location, openedFromMenuExtra());
}
