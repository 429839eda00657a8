#pragma once

// The gradients of sky and air that the recipe and region shaders describe alike.

#include "features/living_scene/application/gradient_spec.h"

#include <vector>

// Light from the rays' apex (y 592) up to y 300.
LinearSpec raysGradient();
// The sun's halo about (sunX, 650).
RadialSpec sunHaloGradient(double sunX, double haloRadius);
// The sun's disc; its gradient reaches a little past the painted circle of radius 33.
RadialSpec sunDiscGradient(double sunX);
// The horizon haze from y 570 to 720, strongest (`alpha`) in the middle.
LinearSpec hazeGradient(Color haze, double alpha);
// One white ellipse per mist band, in table order, at alphas `core` and `mid`.
std::vector<RadialSpec> mistGradients(double core, double mid);
// The warm glow about (sunX, 630), fading out into the plain.
RadialSpec warmGlowGradient(double sunX, double radius, Color core, double coreAlpha, Color mid, double midAlpha, Color plain);
// The sky: the plain over the top two fifths, then `stops` and the horizon.
LinearSpec skyGradient(Color plain, const std::vector<Color> &stops, Color horizon);
// A story scene's sky: the plain over the top two fifths, `upper` at 56 % and `lower` at 64 %
// each moved along with the plain by how near it lies to the old plain on its way to the
// horizon, then the horizon itself from `horizonStop` down, whatever the plain.
LinearSpec storySkyGradient(Color plain, Color upper, Color lower, Color horizon, double horizonStop);
