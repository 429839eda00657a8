#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// How many items of each content type the account could restore to this device, for the
// library's shelves summary; one per process.
//
// Stand-in: it is created idle and knows of nothing restorable; the refresh over the
// account's installed library comes with the library screen.
class LibraryRestoreStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isRefreshing() const { return false; }
    // Content type ("commentary", "letter", "hymn", "confession") to its number of
    // restorable items; empty before the first refresh.
    QMap<QString, int> restorableByType() const { return {}; }

Q_SIGNALS:
    void changed();
};
