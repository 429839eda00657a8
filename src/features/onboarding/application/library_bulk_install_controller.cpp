/*
 * Walks a category's items one at a time and records the outcome in per-category maps, emitting
 * the change signal after each step so that listeners can read the getters again.
 */
#include "features/onboarding/application/library_bulk_install_controller.h"

#include "utils/errors.h"

#include <QDebug>

void LibraryBulkInstallController::reset()
{
    m_states.clear();
    m_progress.clear();
    m_completed.clear();
    m_totals.clear();
    m_failed.clear();
    m_samplesState = BulkInstallState::idle;
    m_starterKitState = BulkInstallState::idle;
    m_starterKitProgress.reset();
    Q_EMIT changed();
}

QCoro::Task<bool> LibraryBulkInstallController::installAll(
    LibraryCategory category, int total, std::function<QCoro::Task<>(int index)> installOne)
{
    // Nothing suspends between this check and the state being set, so a second call on the same
    // thread already sees the walk as running.
    if (stateOf(category) == BulkInstallState::downloading) {
        co_return false;
    }
    m_states[category] = BulkInstallState::downloading;
    m_totals[category] = total;
    m_completed[category] = 0;
    m_failed[category] = 0;
    m_progress[category] = 0.0;
    Q_EMIT changed();
    // A total of 0 skips the loop, and with it the division: progress stays 0 and the state still
    // becomes done.
    for (int i = 0; i < total; ++i) {
        try {
            auto installing = installOne(i);
            co_await installing;
        } catch (const std::exception &error) {
            // One that fails does not stop the others.
            qWarning().noquote() << "[LibraryBulkInstall]" << errorMessage(error);
            m_failed[category] = m_failed.value(category) + 1;
        }
        // A failed item counts as completed too, so four items with one failure still end at
        // progress 1.
        m_completed[category] = i + 1;
        m_progress[category] = double(i + 1) / total;
        Q_EMIT changed();
    }
    m_states[category] = BulkInstallState::done;
    Q_EMIT changed();
    co_return true;
}
