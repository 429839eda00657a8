#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// Vector artwork drawn in one colour: the SVG is rendered, then the colour is drawn
// through its shape, so the colour replaces the artwork's own colours inside it.
// Renderings are cached by source, pixel size and colour.

// The SVG document `svg` (named `key` in the cache) as a `pixels` square image.
QImage tintedSvgImage(const QString &key, const QByteArray &svg, int pixels, const QColor &color);
// Paints the SVG asset ("assets/icons/notes_3.svg") in `box` at the painter's pixel ratio;
// a missing asset draws nothing.
void paintTintedSvgAsset(QPainter &painter, const QRectF &box, const QString &asset, const QColor &color);
// Paints an SVG document held in memory the same way.
void paintTintedSvg(QPainter &painter, const QRectF &box, const QString &key, const QByteArray &svg, const QColor &color);
// A document of the standard SVG namespace with the view box "0 0 24 24" and one path.
QByteArray singlePathSvg(const QString &pathData);
