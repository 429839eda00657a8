#pragma once

#include <QByteArray>

#include <optional>

// A drawing of the project's own (an SVG) as a square PNG of `pixels` on a transparent
// ground, in its own colours; none when the drawing does not read.
namespace SvgRaster {

std::optional<QByteArray> png(const QByteArray &svg, int pixels);

} // namespace SvgRaster
