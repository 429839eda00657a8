#pragma once

#include <QString>

class AppRouter;

// Opens `location` as a page of the drawer's menu: menu pages replace one another instead
// of piling up, and opening the one already on top does nothing.
void openMenuDestination(AppRouter &router, const QString &location);
