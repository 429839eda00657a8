#pragma once

#include <QString>

class QPainter;
class QRectF;

// The stand-in of an item without a picture: a tile of the light surface colour, its
// corners rounded by `radius`, with `icon` in the primary colour at `iconPx` in `iconBox`,
// antialiased. The painter keeps no pen and the tile's brush.
void paintSurfaceIconTile(QPainter &painter, const QRectF &box, double radius, const QString &icon, const QRectF &iconBox, double iconPx);
