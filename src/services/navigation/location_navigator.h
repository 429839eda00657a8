#pragma once

#include <QString>
#include <QVariant>

// What code outside the router needs of it: go to a location of the route table, with an
// extra value the destination may read (a deep-link arrival, an origin rectangle, a
// menu marker). The router implements it.
class LocationNavigator
{
public:
    virtual ~LocationNavigator() = default;
    virtual void go(const QString &location, const QVariant &extra) = 0;
};
