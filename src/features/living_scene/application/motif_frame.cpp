/*
 * Settles a motif's layer, opacity and colours from its kind, position, arrival and missed flag,
 * without keeping state. For a missed motif, `motifFadedColors` picks the cache that `motifInk`
 * then looks the colour up in, while `motifAlpha` supplies the alpha for the same call.
 */
#include "features/living_scene/application/motif_frame.h"

#include "features/living_scene/application/scene_colors.h"

#include <algorithm>

namespace {

constexpr double kNearLayerTop = 775;
constexpr double kGlowFadeFactor = 0.5;
constexpr double kFadeFactor = 0.12;

} // namespace

MotifLayer layerOf(const Motif &motif)
{
    switch (motif.kind) {
    case MotifKind::star:
    case MotifKind::stars:
    case MotifKind::moon:
    case MotifKind::rainbow:
    case MotifKind::glory:
    case MotifKind::mountain:
        return MotifLayer::sky;
    case MotifKind::rain:
    case MotifKind::hail:
    case MotifKind::manna:
    case MotifKind::locusts:
    case MotifKind::lightning:
    case MotifKind::wind:
    case MotifKind::embers:
    case MotifKind::birds:
    case MotifKind::dove:
    case MotifKind::ravens:
        return MotifLayer::weather;
    default:
        // Here height decides: y 775 is near, 774 is ground.
        return motif.y >= kNearLayerTop ? MotifLayer::near : MotifLayer::ground;
    }
}

bool isGlowingKind(MotifKind kind)
{
    switch (kind) {
    case MotifKind::fire:
    case MotifKind::flamingSword:
    case MotifKind::lamp:
    case MotifKind::lampstand:
    case MotifKind::altar:
    case MotifKind::cloudPillar:
    case MotifKind::embers:
    case MotifKind::star:
    case MotifKind::glory:
    case MotifKind::lightning:
        return true;
    default:
        return false;
    }
}

double motifFadeFactor(MotifKind kind)
{
    return isGlowingKind(kind) ? kGlowFadeFactor : kFadeFactor;
}

double motifAlpha(double arrival)
{
    return std::clamp(arrival, 0.0, 1.0);
}

Color motifInk(Color colour, const FadedColors *faded, double opacity, double alpha)
{
    const Color base = faded ? faded->of(colour) : colour;
    // Dimming comes after the lookup, so the cache is asked for the undimmed colour. Opacity 0.8
    // at alpha 0.5 multiplies by 0.4.
    return dim(base, opacity * alpha);
}

const FadedColors *motifFadedColors(const MotifScene &scene, MotifKind kind, bool missed)
{
    if (!missed) {
        // Null tells `motifInk` to keep the colour as it is.
        return nullptr;
    }
    // The same test as in `motifFadeFactor`, so cache and factor agree on the kind.
    return isGlowingKind(kind) ? scene.glowFaded : scene.faded;
}
