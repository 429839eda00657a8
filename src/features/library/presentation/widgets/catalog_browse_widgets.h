#pragma once

#include "features/onboarding/domain/bulk_install_state.h"
#include "shared/widgets/press_bounce.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class LibraryBulkInstallController;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

// Stand-ins of the library's catalogue parts until the library hub is built: the least that
// the catalogue screens need of them.

// "Installed" with a check in the primary colour, and "Remove" (tooltip "Remove from
// device") running `onRemove`.
class CatalogInstalledBadge : public QWidget
{
    Q_OBJECT

public:
    explicit CatalogInstalledBadge(std::function<void()> onRemove, QWidget *parent = nullptr);

    QToolButton *removeButton() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *m_remove;
};

// A card's way to its subject's page: the label in bold accent text with a chevron, one
// line; the card it sits in runs the action.
class CatalogOpenAction : public QWidget
{
    Q_OBJECT

public:
    explicit CatalogOpenAction(const QString &label, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

// A catalogue page's header: the back arrow, the title (24 px, bold, one line) over the
// subtitle (one line, muted).
class CatalogBrowseHeader : public QWidget
{
    Q_OBJECT

public:
    CatalogBrowseHeader(const QString &title, const QString &subtitle, QWidget *parent = nullptr);
};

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
