#pragma once

#include "services/navigation/location_navigator.h"

#include <QStringList>

// A navigator that keeps every location it was sent to, in order.
class RecordingNavigator final : public LocationNavigator
{
public:
    void go(const QString &location, const QVariant &) override { locations.append(location); }

    QStringList locations;
};
