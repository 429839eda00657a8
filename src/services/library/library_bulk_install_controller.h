#pragma once

#include "services/library/bulk_install_state.h"
#include "services/library/library_starter_kit.h"
#include "utils/task.h"

#include <QMap>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// The one app-wide runner of the starter library, the onboarding samples and the library
// hub's install-all walks, whose states and progress outlive the screens that started
// them. Nothing is persisted: after a restart everything is idle.
class LibraryBulkInstallController : public QObject
{
    Q_OBJECT

public:
    // Without services, the app's (`makeAppKitServices`) without an asset pack store.
    explicit LibraryBulkInstallController(std::shared_ptr<KitServices> services = nullptr, QObject *parent = nullptr);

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

    // Starts the starter kit of the tier unless it is downloading or done; returns at once.
    // Its progress is absent until the kit's first report and 1.0 once it ended.
    void startStarterKit(LibraryKitTier tier);
    // Starts the onboarding samples job unless it is downloading or done; returns at once.
    void startSamples(std::function<Task<>()> job);

    // Installs every item of the category that is missing or outdated, one at a time.
    // Ends failed when the installed list or the catalogue cannot be read; an item that
    // fails is counted and passed over. Nothing starts while the category downloads.
    Task<> run(LibraryCategory category);

    // Installs `total` items of `category` one after the other (`installOne` of each index);
    // a failure is counted and passed over. Downloading meanwhile, with completed / total as
    // its progress; done at the end. A walk of the category already running is not started
    // again (false).
    Task<bool> installAll(LibraryCategory category, int total, std::function<Task<>(int index)> installOne);

Q_SIGNALS:
    void changed();

private:
    KitServices &services();
    std::shared_ptr<KitServices> sharedServices();
    Task<> runStarterKit(LibraryKitTier tier);
    Task<> runSamples(std::function<Task<>()> job);
    void beginWalk(LibraryCategory category, int total);
    Task<> walkItems(LibraryCategory category, int total, std::function<Task<>(int index)> installOne);

    std::shared_ptr<KitServices> m_services;
    QMap<LibraryCategory, BulkInstallState> m_states;
    QMap<LibraryCategory, double> m_progress;
    QMap<LibraryCategory, int> m_completed;
    QMap<LibraryCategory, int> m_totals;
    QMap<LibraryCategory, int> m_failed;
    BulkInstallState m_samplesState = BulkInstallState::idle;
    BulkInstallState m_starterKitState = BulkInstallState::idle;
    std::optional<double> m_starterKitProgress;
};
