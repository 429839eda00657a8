/*
 * Flushes the reader's location whenever the lifecycle changes to a state other than resumed.
 */
#include "app/lifecycle_flush.h"

#include "features/bible/application/navigation/bible_location_store.h"
#include "services/lifecycle/app_lifecycle.h"
#include "utils/async.h"

QMetaObject::Connection installLifecycleFlush(AppLifecycle &lifecycle, BibleLocationStore &location)
{
    // The location is captured by reference, so it must outlive this connection.
    return QObject::connect(&lifecycle, &AppLifecycle::stateChanged, &lifecycle, [&location](AppLifecycleState state) {
        if (state != AppLifecycleState::resumed) {
            runGuarded([&location] { location.flush(); }, QStringLiteral("lifecycle flush"));
        }
    });
}
