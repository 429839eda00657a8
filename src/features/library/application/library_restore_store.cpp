/*
 * Keeps the last restorable library computed and announces the end of each refresh that ran. A
 * compute function, when given, takes precedence over the recovery service.
 */
#include "features/library/application/library_restore_store.h"

#include "utils/errors.h"
#include "utils/log.h"

LibraryRestoreStore::LibraryRestoreStore(LibraryRecoveryService *recovery, QObject *parent)
    : QObject(parent)
    , m_recovery(recovery)
{ }

LibraryRestoreStore::LibraryRestoreStore(RestorableLibraryCompute compute, QObject *parent)
    : QObject(parent)
    , m_compute(std::move(compute))
{ }

QMap<QString, int> LibraryRestoreStore::restorableByType() const
{
    QMap<QString, int> counts;
    if (m_last) {
        for (const auto &[type, count] : m_last->countsByType()) {
            counts.insert(type, count);
        }
    }
    return counts;
}

Task<> LibraryRestoreStore::refresh()
{
    // Nothing suspends between this test and setting the flag, so calls on one thread cannot both
    // pass.
    if (m_refreshing) {
        co_return;
    }
    m_refreshing = true;
    try {
        if (m_compute) {
            auto computing = m_compute();
            m_last = co_await computing;
        } else {
            LibraryRecoveryService &recovery = m_recovery ? *m_recovery : LibraryRecoveryService::instance();
            auto computing = recovery.computeRestorable();
            m_last = co_await computing;
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LibraryRestore] refresh failed: ") + errorMessage(error));
    }
    // Cleared before the signal, so a slot finds isRefreshing() false and may start the next
    // refresh.
    m_refreshing = false;
    Q_EMIT changed();
}
