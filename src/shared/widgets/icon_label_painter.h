#pragma once

#include <QString>

class QColor;
class QFont;
class QPainter;
class QRectF;

// An 18 px icon, an 8 px gap and a one-line label, centred together in a box, both in
// `ink`: the face of the painted buttons that carry an icon before their text.
void paintCentredIconLabel(
    QPainter &painter, const QRectF &box, const QString &icon, const QString &label, const QFont &font, const QColor &ink);

// The width that icon, gap and label take, unrounded.
double centredIconLabelWidth(const QString &label, const QFont &font);
