#pragma once

#include "services/downloads/library_recovery_service.h"
#include "utils/task.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// What the account could restore to this device, computed afresh on each call.
using RestorableLibraryCompute = std::function<Task<RestorableLibrary>()>;

// How many items of each content type the account could restore to this device, for the
// library's shelves summary; one per process. The library screen refreshes it after its
// first frame and whenever installed content changes.
class LibraryRestoreStore : public QObject
{
    Q_OBJECT

public:
    // Without a service: the process's.
    explicit LibraryRestoreStore(LibraryRecoveryService *recovery = nullptr, QObject *parent = nullptr);
    explicit LibraryRestoreStore(RestorableLibraryCompute compute, QObject *parent = nullptr);

    bool isRefreshing() const { return m_refreshing; }
    // Content type ("commentary", "letter", "hymn", "confession") to its number of
    // restorable items; empty before the first refresh.
    QMap<QString, int> restorableByType() const;
    // The last restorable library computed, none before the first refresh.
    const std::optional<RestorableLibrary> &lastResult() const { return m_last; }

    // Computes what can be restored, then notifies, after a failure too; a call while a
    // refresh runs returns at once without waiting for it. A failure keeps the previous
    // result. Nothing is notified when a refresh starts.
    Task<> refresh();

Q_SIGNALS:
    void changed();

private:
    LibraryRecoveryService *m_recovery = nullptr;
    RestorableLibraryCompute m_compute;
    std::optional<RestorableLibrary> m_last;
    bool m_refreshing = false;
};
