#pragma once

class QWidget;

// Keeps every tooltip inside the window of the widget it explains: the platform places
// a tip below and right of the pointer and only keeps it on the screen, so a tip for a
// control at the window's edge would hang past it. Installed once per application;
// calling again does nothing.
void keepToolTipsInsideWindows();

// Rounds an opaque popup window's corners by clipping it to its rounded shape: a
// translucent popup would show black square corners wherever no compositor blends its
// transparent pixels. Follows the popup's size.
void clipPopupToRoundedShape(QWidget *popup, double radius);
