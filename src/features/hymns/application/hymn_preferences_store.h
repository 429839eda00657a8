#pragma once

#include <QObject>

// The hymn library's display settings. The daily surfaces only watch its changes; the
// settings themselves arrive with the hymn library.
class HymnPreferencesStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};
