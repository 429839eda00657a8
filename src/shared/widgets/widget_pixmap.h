#pragma once

class QPixmap;
class QWidget;

// For a view that paints a costly face once and then only copies it: makes `face` a
// transparent pixmap of `widget`'s size at its device pixel ratio when it is not one (the
// first paint, a resize, a move to a screen of another ratio). True when it was made anew
// and wants painting.
bool renewWidgetPixmap(QPixmap &face, const QWidget *widget);
