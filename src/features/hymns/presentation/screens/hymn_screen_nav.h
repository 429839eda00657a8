#pragma once

#include <QString>

#include <functional>

class AppRouter;
class LocationNavigator;

// What the hymn screens need of the router that shows them: pushing and replacing
// locations, opening the reader, and closing themselves (back when there is a page to go
// back to, else to a fallback location).
struct HymnScreenNav
{
    AppRouter *router = nullptr;
    LocationNavigator *locations = nullptr;
    std::function<bool()> canPop;
    std::function<void()> pop;

    // Back when it can, else `fallback`.
    void close(const QString &fallback = QStringLiteral("/hymns")) const;

    static HymnScreenNav of(AppRouter &router);
};
