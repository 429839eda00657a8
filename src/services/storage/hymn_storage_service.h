#pragma once

#include <QObject>

// The installed hymnals as a change signal: the daily surfaces refresh when they
// change. The manifest and its files arrive with the content downloads.
class HymnStorageService : public QObject
{
    Q_OBJECT

public:
    static HymnStorageService &instance();
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};
