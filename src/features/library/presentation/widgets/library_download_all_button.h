#pragma once

#include "services/library/bulk_install_state.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class LibraryBulkInstallController;
class QProgressBar;
class QPushButton;

// A catalogue's "Download all (3 · 12 MB)": installs every item of a category not on the
// device through the bulk install controller's walk. Shows nothing with nothing missing
// unless the category's walk runs; asks "Download all <noun>?" first when the size is
// unknown or above 25 MiB. While the walk runs the button is disabled and reads
// "Downloading 1 of 3…" over a thin progress bar. The button keeps no state: what it shows
// follows the controller. `onComplete` runs after the walk it started.
class LibraryDownloadAllButton : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        LibraryCategory category = LibraryCategory::commentaries;
        int count = 0;
        QString noun;
        std::optional<qint64> totalBytes;
        // Installs item `index` of the ones counted.
        std::function<Task<>(int index)> installOne;
        std::function<void()> onComplete;
        LibraryBulkInstallController *controller = nullptr;
    };

    explicit LibraryDownloadAllButton(Inputs inputs, QWidget *parent = nullptr);

    // The sum of the known sizes; none when no size is known.
    static std::optional<qint64> sumBytes(const QList<std::optional<qint64>> &sizes);
    // 1024-based: "1.0 GB", "12 MB", "1024 KB"; none without a size.
    static std::optional<QString> _formatBytes(std::optional<qint64> bytes);
    // "Download all (3 · 12 MB)", "Download all (3)".
    QString _idleLabel() const;
    QPushButton *button() const { return m_button; }
    QProgressBar *progressBar() const { return m_bar; }

    // The tap: asks when it must, then walks.
    void start();

private:
    static Task<bool> _confirm(QPointer<LibraryDownloadAllButton> self, Inputs inputs, std::optional<QString> size);
    static Task<> _confirmThenRun(QPointer<LibraryDownloadAllButton> self);
    bool downloading() const;
    void sync();

    Inputs m_inputs;
    QPointer<LibraryBulkInstallController> m_controller;
    QPushButton *m_button;
    QProgressBar *m_bar;
};
