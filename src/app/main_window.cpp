#include "app/main_window.h"

#include "shared/widgets/palette_colors.h"
#include "utils/errors.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QCloseEvent>
#include <QShortcut>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Vellumar"));
    resize(1280, 800);
    // Until the boot installs the app (or its failure screen), the window shows the
    // default background.
    auto *placeholder = new QWidget(this);
    fillBackground(placeholder, AppColors::background());
    setCentralWidget(placeholder);
    // Quitting goes through the normal close, so the close interceptor (the update's
    // install on quit) still runs.
    auto *quit = new QShortcut(QKeySequence::Quit, this);
    quit->setContext(Qt::ApplicationShortcut);
    connect(quit, &QShortcut::activated, this, &QWidget::close);
}

MainWindow::~MainWindow()
{
    DesktopWindow::detach(this);
}

void MainWindow::setPreventClose(bool prevent)
{
    m_preventClose = prevent;
}

void MainWindow::destroyWindow()
{
    if (m_inCloseEvent) {
        // Asked from within the held close (the work finished at once): Qt ignores a
        // nested close, so the close under way is let through instead.
        m_closeNow = true;
        return;
    }
    m_destroying = true;
    const bool closed = close();
    m_destroying = false;
    if (!closed) {
        throw StateError(QStringLiteral("The window did not close"));
    }
}

void MainWindow::bringToFront()
{
    showWindow();
    focusWindow();
}

bool MainWindow::isWindowVisible() const
{
    return isVisible();
}

void MainWindow::showWindow()
{
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
}

void MainWindow::focusWindow()
{
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_preventClose && !m_destroying) {
        // Held open: the interceptor's work runs first, then it closes the window.
        m_inCloseEvent = true;
        m_closeNow = false;
        DesktopWindow::closeRequested();
        m_inCloseEvent = false;
        if (!m_closeNow) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}
