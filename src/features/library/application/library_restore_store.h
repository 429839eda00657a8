#pragma once

#include "services/downloads/library_recovery_service.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

// How many items of each content type the account could restore to this device, for the
// library's shelves summary; one per process.
//
// Stand-in: the counts and their refresh; the restore prompt and sheet come with the
// library screen, which refreshes it.
class LibraryRestoreStore : public QObject
{
    Q_OBJECT

public:
    // Without a service: the process's.
    explicit LibraryRestoreStore(LibraryRecoveryService *recovery = nullptr, QObject *parent = nullptr);

    bool isRefreshing() const { return m_refreshing; }
    // Content type ("commentary", "letter", "hymn", "confession") to its number of
    // restorable items; empty before the first refresh.
    QMap<QString, int> restorableByType() const;
    // The last restorable library computed, none before the first refresh.
    const std::optional<RestorableLibrary> &lastResult() const { return m_last; }

    // Computes what can be restored, then notifies; returns at once while a refresh runs.
    // A failure keeps the previous result.
    QCoro::Task<> refresh();

Q_SIGNALS:
    void changed();

private:
    LibraryRecoveryService *m_recovery;
    std::optional<RestorableLibrary> m_last;
    bool m_refreshing = false;
};
