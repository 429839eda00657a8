#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The app's seal ("assets/images/app_v4.png"), read once; null when the asset is missing.
const QPixmap &appSealImage();
// Starts decoding the seal on a thread of its own, so that the first frame's rail does not
// wait for the picture; the app calls it at start.
void warmAppSeal();

// Draws `image` covering the circle `disc` (cropped to it), enlarged `zoom` times about its
// centre, at `opacity`.
void paintImageInCircle(QPainter &painter, const QPixmap &image, const QRectF &disc, double zoom, double opacity = 1.0);

// One line of text in `box` that fades out towards its end when it does not fit.
void drawFadingLine(QPainter &painter, const QRectF &box, const QString &text, const QFont &font, const QColor &color,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
