#pragma once

#include "shared/state/shell_layout.h"

#include <QMarginsF>
#include <QRectF>

#include <optional>

class QWidget;

// The shell layout queries asked from inside a view: they measure the view's window.
// A view not yet in a window measures itself.

// The window's width in logical pixels.
double shellWindowWidth(const QWidget *view);
bool useDesktopShell(const QWidget *view);
// The system's inset under the bottom bar; a desktop window has none.
double shellBottomDockInset(const QWidget *view);
QMarginsF shellContentPadding(const QWidget *view, double left = 0, double top = 0, double right = 0, double bottom = 0);

// The rectangle of `view` in the coordinates of the nearest navigator (the window's when
// there is none), for a page that expands from the control that opened it; none while the
// view has no size.
std::optional<QRectF> pushOriginRect(const QWidget *view);

// The shell's own controls around the pages (the rail, the bottom bar): when the page that
// held the keyboard goes, the keys go on to the page now on top, past these.
void markShellChrome(QWidget *view);
// Whether `widget` lies in shell chrome marked inside `within` (`within` itself included).
bool isInShellChrome(const QWidget *widget, const QWidget *within);
