#pragma once

#include <QMarginsF>

class QWidget;

// The window's safe-area insets, where system bars or cut-outs cover the window. A
// desktop window has none; a window can be given some (tests, future platforms).
QMarginsF safeAreaInsets(const QWidget *view);
void setSafeAreaInsets(QWidget *window, const QMarginsF &insets);
