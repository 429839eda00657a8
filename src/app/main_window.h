#pragma once

#include "services/desktop/desktop_window.h"

#include <QMainWindow>

// The application window. It holds the shell once the shell exists; until then it is
// an empty frame with the product's title. It is the window the desktop operations
// (close interceptor, destroy, focus) act on.
class MainWindow : public QMainWindow, public DesktopWindowHost
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

    // Shows the window, restored if minimised, above the others.
    void bringToFront();
    ~MainWindow() override;

    void setPreventClose(bool prevent) override;
    void destroyWindow() override;
    bool isWindowVisible() const override;
    void showWindow() override;
    void focusWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_preventClose = false;
    bool m_destroying = false;
    bool m_inCloseEvent = false;
    bool m_closeNow = false;
};
