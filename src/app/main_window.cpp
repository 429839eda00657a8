#include "app/main_window.h"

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

void MainWindow::bringToFront()
{
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}
