#pragma once

#include "features/onboarding/domain/bulk_install_state.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class LibraryBulkInstallController;
class QLabel;
class QProgressBar;
class QPushButton;

// Stand-in of the library's download-all part until the library hub is built: the least
// that the catalogue screens need of it.
//
// "Download all (3 · 40.1 MB)": installs every item of a category not on the device
// through the bulk install controller's walk. Hidden with nothing to install unless a walk
// runs; asks "Download all <noun>?" first when the size is unknown or above 25 MB; while
// the walk runs, "Downloading 1 of 3…" over a progress bar. `onComplete` runs when a walk
// it started ends.
class LibraryDownloadAllButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 kConfirmAboveBytes = 26214400;

    struct Inputs
    {
        LibraryCategory category = LibraryCategory::commentaries;
        int count = 0;
        QString noun;
        std::optional<qint64> totalBytes;
        // Installs item `index` of the ones counted.
        std::function<QCoro::Task<>(int index)> installOne;
        std::function<void()> onComplete;
        LibraryBulkInstallController *controller = nullptr;
    };

    explicit LibraryDownloadAllButton(Inputs inputs, QWidget *parent = nullptr);

    // The sum of the sizes; none when any is unknown.
    static std::optional<qint64> sumBytes(const QList<std::optional<qint64>> &sizes);
    // "Download all (3 · 40.1 MB)", "Download all (3)".
    QString label() const;
    QPushButton *button() const { return m_button; }
    QLabel *progressLabel() const { return m_progressLabel; }

    // The tap: asks when it must, then walks.
    void start();

private:
    void sync();

    Inputs m_inputs;
    QPointer<LibraryBulkInstallController> m_controller;
    QPushButton *m_button;
    QWidget *m_progress;
    QLabel *m_progressLabel;
    QProgressBar *m_bar;
};
