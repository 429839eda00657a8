#pragma once

#include <QObject>

// The installed letter collections as a change signal: the daily surfaces refresh when they
// change. The manifest and its files arrive with the content downloads.
class LetterStorageService : public QObject
{
    Q_OBJECT

public:
    static LetterStorageService &instance();
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};
