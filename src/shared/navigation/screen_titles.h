#pragma once

#include <QString>

// The title a user knows a screen by ("Marks" for DrawerHighlightsScreen), by the class
// name of its route-table row; the pages that stand in for screens not built yet show it.
// A name the table lacks is spelled out from the class name ("FooBarScreen" → "Foo Bar").
QString screenTitle(const QString &screenClass);
