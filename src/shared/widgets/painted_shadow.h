#pragma once

#include "shared/state/card_decoration.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <vector>

class QPainter;

// A soft drop shadow under a rounded rectangle (a circle when the radius is half the
// side): `color` spread over `blur` pixels around the shape moved by `offset`.
void paintSoftShadow(QPainter &painter, const QRectF &shape, double radius, const QColor &color, QPointF offset, double blur);

// The Gaussian blur a shadow of blur radius `blur` gets: sigma = blur × 0.57735 + 0.5
// (none for 0).
double shadowBlurSigma(double blur);

// Blurs `image` in place (any format; converted to premultiplied ARGB32 when needed)
// with three box passes that approach a Gaussian of `sigma` pixels.
void blurImage(QImage &image, double sigma);

// Paints `rect` in `color` blurred by a Gaussian of `sigma` pixels, at the painter's
// pixel ratio. The blur of a rectangle is the product of two edge profiles, so it is
// drawn directly, without a blur pass: for shapes that change every frame (a glow that
// swells), where a cached shadow would be made anew each time. Corners up to about one
// sigma in radius look the same.
void paintGaussianRect(QPainter &painter, const QRectF &rect, const QColor &color, double sigma);

// Paints `shadow` under a rounded rectangle. The blurred shape is rendered once per
// size, radius, shadow and pixel ratio and then drawn from the pixmap cache, so shadows
// cost a few image draws per frame. A side longer than its corners need is blurred at
// that length and its middle stretched, so all tall cards of one width share one blur.
void paintBoxShadow(QPainter &painter, const QRectF &shape, double radius, const BoxShadowSpec &shadow);
void paintBoxShadows(QPainter &painter, const QRectF &shape, double radius, const std::vector<BoxShadowSpec> &shadows);
