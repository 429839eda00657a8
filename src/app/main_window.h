#pragma once

#include <QMainWindow>

// The application window. It holds the shell once the shell exists; until then it is
// an empty frame with the product's title.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

    // Shows the window, restored if minimised, above the others.
    void bringToFront();
};
