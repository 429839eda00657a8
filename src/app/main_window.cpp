#include "app/main_window.h"

#include "utils/errors.h"

#include <QCloseEvent>
#include <QLabel>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Vellumar"));
    resize(1280, 800);
    auto *placeholder = new QLabel(QStringLiteral("Vellumar"), this);
    placeholder->setAlignment(Qt::AlignCenter);
    QFont font = placeholder->font();
    font.setPointSize(28);
    placeholder->setFont(font);
    setCentralWidget(placeholder);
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
