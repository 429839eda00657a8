#pragma once

class QColor;
class QImage;
class QPainter;
class QPixmap;
class QRectF;
class QWidget;

// For a view that paints a costly face once and then only copies it: makes `face` a
// transparent pixmap of `widget`'s size at its device pixel ratio when it is not one (the
// first paint, a resize, a move to a screen of another ratio). True when it was made anew
// and wants painting.
bool renewWidgetPixmap(QPixmap &face, const QWidget *widget);

// A hero's picture over `box`: `picture` covering it anchored at the top centre (the
// overflow cut at the bottom and sides), or with no picture a diagonal gradient from
// `from` at the top left to `to`.
void paintHeroPicture(QPainter &painter, const QRectF &box, const QImage &picture, const QColor &from, const QColor &to);
