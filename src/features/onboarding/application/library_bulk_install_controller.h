#pragma once

#include "features/onboarding/domain/bulk_install_state.h"

#include <QMap>
#include <QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

// The one app-wide runner of the starter library, the onboarding samples and the library
// hub's install-all walks, whose states and progress outlive the screens that started
// them. Nothing is persisted: after a restart everything is idle.
//
// Stand-in: the states, counters and reset the library screens read, and the walk that
// installs a category's items one by one (what each item's install is, the caller says);
// the starter kit and the samples job come with the onboarding library slide.
class LibraryBulkInstallController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Idle and 0 for a category that never ran.
    BulkInstallState stateOf(LibraryCategory category) const { return m_states.value(category, BulkInstallState::idle); }
    double progressOf(LibraryCategory category) const { return m_progress.value(category, 0.0); }
    int completedOf(LibraryCategory category) const { return m_completed.value(category, 0); }
    int totalOf(LibraryCategory category) const { return m_totals.value(category, 0); }

    BulkInstallState samplesState() const { return m_samplesState; }
    BulkInstallState starterKitState() const { return m_starterKitState; }
    // Absent until the kit first reports.
    std::optional<double> starterKitProgress() const { return m_starterKitProgress; }

    int failedOf(LibraryCategory category) const { return m_failed.value(category, 0); }

    // Everything back to idle (after the local library was wiped). Work still running
    // keeps writing its results.
    void reset();

    // Installs `total` items of `category` one after the other (`installOne` of each index);
    // a failure is counted and passed over. Downloading meanwhile, with completed / total as
    // its progress; done at the end. A walk of the category already running is not started
    // again (false).
    QCoro::Task<bool> installAll(LibraryCategory category, int total, std::function<QCoro::Task<>(int index)> installOne);

Q_SIGNALS:
    void changed();

private:
    QMap<LibraryCategory, BulkInstallState> m_states;
    QMap<LibraryCategory, double> m_progress;
    QMap<LibraryCategory, int> m_completed;
    QMap<LibraryCategory, int> m_totals;
    QMap<LibraryCategory, int> m_failed;
    BulkInstallState m_samplesState = BulkInstallState::idle;
    BulkInstallState m_starterKitState = BulkInstallState::idle;
    std::optional<double> m_starterKitProgress;
};
