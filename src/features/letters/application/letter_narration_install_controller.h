#pragma once

#include "features/onboarding/domain/bulk_install_state.h"

#include <QObject>

// Fetches the narration of every installed letter collection in one run that outlives
// the screen that started it; one for the whole app.
//
// Stand-in: the run's state, counters and reset; the run itself comes with the letter
// narration downloads.
class LetterNarrationInstallController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    BulkInstallState state() const { return m_state; }
    // Collections finished in this run (with or without error), in the run, and failed.
    int completed() const { return m_completed; }
    int total() const { return m_total; }
    int failed() const { return m_failed; }
    // 0..1 over the whole run.
    double progress() const { return m_progress; }

    // Back to idle with every number at zero (after the account's data was deleted); a
    // run in progress is not stopped.
    void reset();

Q_SIGNALS:
    void changed();

private:
    BulkInstallState m_state = BulkInstallState::idle;
    int m_completed = 0;
    int m_total = 0;
    int m_failed = 0;
    double m_progress = 0.0;
};
