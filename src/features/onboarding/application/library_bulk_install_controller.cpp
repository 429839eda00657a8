#include "features/onboarding/application/library_bulk_install_controller.h"

void LibraryBulkInstallController::reset()
{
    m_states.clear();
    m_progress.clear();
    m_completed.clear();
    m_totals.clear();
    m_samplesState = BulkInstallState::idle;
    m_starterKitState = BulkInstallState::idle;
    m_starterKitProgress.reset();
    Q_EMIT changed();
}
