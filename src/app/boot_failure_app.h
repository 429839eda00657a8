#pragma once

#include "bootstrap/boot_step.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CircularProgress;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// What the window shows when the start did not finish: the reassurance that nothing was
// changed, "Try again" (which runs the whole boot again) and the recorded step failures
// under a collapsed "Details". It reads no store and no router.
class BootFailureApp : public QWidget
{
    Q_OBJECT

public:
    using Retry = std::function<Task<bool>()>;

    static inline const QString kTitle = QStringLiteral("Vellumar couldn't finish starting up");
    static inline const QString kBody
        = QStringLiteral("Your notes and library are still on this device \u2014 nothing has been changed or deleted.");
    static inline const QString kRetry = QStringLiteral("Try again");
    static inline const QString kDetails = QStringLiteral("Details");
    static inline const QString kFreshProfile = QStringLiteral("Start with a fresh profile (keep the damaged one)");

    BootFailureApp(BootDiagnostics diagnostics, Retry retry, QWidget *parent = nullptr);

    // A failed retry shows its own diagnostics on the same screen.
    void setDiagnostics(BootDiagnostics diagnostics);

    bool isRetrying() const { return m_retrying; }
    void setRetrying(bool retrying);
    // Presses "Try again" (ignored while a retry runs).
    void retry();
    // Offers, below "Try again", to start again on a fresh profile with the damaged one
    // kept (the boot offers it once the same failure came twice); none takes the offer
    // away. Runs like a retry.
    void setFreshStart(Retry freshStart);
    // Presses it (ignored while a retry runs or when not offered).
    void startFresh();

    QPushButton *retryButton() const { return m_button; }
    // Shown only while a fresh start is offered.
    QPushButton *freshStartButton() const { return m_freshButton; }
    CircularProgress *progress() const { return m_progress; }
    // Absent (nullptr) when the diagnostics hold no failure.
    QToolButton *detailsToggle() const { return m_detailsToggle; }
    QWidget *detailsBody() const { return m_detailsBody; }
    QList<QLabel *> detailLines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildDetails();
    void run(Retry attempt);

    BootDiagnostics m_diagnostics;
    Retry m_retry;
    Retry m_freshStart;
    QPushButton *m_freshButton = nullptr;
    bool m_retrying = false;
    QPushButton *m_button = nullptr;
    CircularProgress *m_progress = nullptr;
    QVBoxLayout *m_detailsHost = nullptr;
    QWidget *m_details = nullptr;
    QToolButton *m_detailsToggle = nullptr;
    QWidget *m_detailsBody = nullptr;
    QList<QLabel *> m_lines;
};
