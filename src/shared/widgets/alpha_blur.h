#pragma once

#include <cstdint>
#include <vector>

// Blurs a plane of one byte a pixel, `width` × `height`, as blurImage (painted_shadow.h)
// blurs each channel of an image: a quarter of the work where only the coverage counts.
void blurAlpha(std::vector<std::uint8_t> &alpha, int width, int height, double sigma);
