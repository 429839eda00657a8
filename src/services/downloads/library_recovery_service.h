#pragma once

#include <QCoroTask>

class LibrarySyncService;

// Puts the content installed on this device into the account's installed library, so
// that another device can offer to restore it.
class LibraryRecoveryService
{
public:
    static LibraryRecoveryService &instance();
    // Without a sync service: the process's.
    explicit LibraryRecoveryService(LibrarySyncService *sync = nullptr);

    // When the installed-library sync is ready: records every locally installed
    // commentary, letter collection, hymnal and confession the account lacks. Answers how
    // many were recorded.
    QCoro::Task<int> backfillInstalledToServer();

private:
    LibrarySyncService *m_sync;
};
