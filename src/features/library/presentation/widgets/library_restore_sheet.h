#pragma once

#include "services/downloads/library_recovery_service.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class RaisedActionButton;

// Restores a library one item after another, reporting each item's fraction and each
// finished item; the recovery service's `restoreAll` in the app.
using LibraryRestoreRun = std::function<Task<RestoreResult>(
    RestorableLibrary library, std::function<void(double)> onItemProgress, std::function<void(int done, int total)> onItemDone)>;

// The 8 px bar of the restore's progress: the light border colour as track, the primary
// colour as bar; without a value a still third of the track stands for "under way".
class LibraryRestoreProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryRestoreProgressBar(QWidget *parent = nullptr);

    void setValue(std::optional<double> value);
    std::optional<double> value() const { return m_value; }
    QSize sizeHint() const override { return QSize(200, 8); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<double> m_value;
};

// "Restore your library": the offer of a restorable library, the restore with its
// progress, then the outcome. Closing it never stops the restore; its steps then change
// nothing.
class _LibraryRestoreSheet : public QWidget
{
    Q_OBJECT

public:
    enum class Phase { offer, restoring, done };

    // Without `run`, the process's recovery service.
    explicit _LibraryRestoreSheet(RestorableLibrary library, LibraryRestoreRun run = {}, QWidget *parent = nullptr);

    Phase phase() const;
    int doneItems() const { return m_doneItems; }
    double itemFraction() const { return m_itemFraction; }
    const std::optional<RestoreResult> &result() const { return m_result; }

    QLabel *titleLabel() const { return m_title; }
    // The line under the title in the state shown.
    QString bodyText() const;
    LibraryRestoreProgressBar *progressBar() const { return m_bar; }
    RaisedActionButton *restoreAllButton() const { return m_restoreAll; }
    RaisedActionButton *laterButton() const { return m_later; }
    RaisedActionButton *hideButton() const { return m_hide; }
    RaisedActionButton *doneButton() const { return m_doneButton; }

    // "Restore all".
    void startRestore();
    // The restore's steps, as the service reports them.
    void setItemFraction(double fraction);
    void setItemsDone(int done);
    void finish(RestoreResult result);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    static Task<> _restore(QPointer<_LibraryRestoreSheet> self, RestorableLibrary library, LibraryRestoreRun run);
    void close();
    void showPhase();
    void updateProgress();

    RestorableLibrary m_library;
    LibraryRestoreRun m_run;
    bool m_restoring = false;
    int m_doneItems = 0;
    double m_itemFraction = 0.0;
    std::optional<RestoreResult> m_result;

    QLabel *m_title;
    QWidget *m_offer;
    QLabel *m_offerText;
    RaisedActionButton *m_restoreAll;
    RaisedActionButton *m_later;
    QWidget *m_progress;
    QLabel *m_progressText;
    LibraryRestoreProgressBar *m_bar;
    RaisedActionButton *m_hide;
    QWidget *m_done;
    QLabel *m_doneText;
    RaisedActionButton *m_doneButton;
};

// Opens the sheet over `context`'s root navigator: not closed by a tap outside it (Esc
// still closes it), on the background colour with top corners of 20. Completes when it
// has closed.
Task<> showLibraryRestoreSheet(QWidget *context, RestorableLibrary library, LibraryRestoreRun run = {});
