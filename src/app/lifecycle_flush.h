#pragma once

#include <QMetaObject>

class AppLifecycle;
class BibleLocationStore;

// What the app saves as it leaves the foreground (inactive, hidden, paused or detached):
// the reader's pending scroll offset. The root view's lifecycle handling will take this
// over with the rest of what it runs on pause; until then `main` installs it.
QMetaObject::Connection installLifecycleFlush(AppLifecycle &lifecycle, BibleLocationStore &location);
