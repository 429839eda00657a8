#include "features/letters/application/letter_narration_install_controller.h"

void LetterNarrationInstallController::reset()
{
    m_state = BulkInstallState::idle;
    m_completed = 0;
    m_total = 0;
    m_failed = 0;
    m_progress = 0.0;
    Q_EMIT changed();
}
