/*
 * Gives each ridge a dry and a wet gradient at construction. The constructor taking colours
 * recolours the standard ridges and delegates to the one taking finished ridges.
 */
#include "features/living_scene/presentation/scenes/scene_ridges.h"

#include "features/living_scene/presentation/scenes/story/story_ridge.h"

#include <utility>

namespace {

// The ridge in its wet colours, its dry ones those washed out at 0.45.
Ridge wetRidge(const Ridge &ridge, std::vector<Color> wet)
{
    const FadedColors dry(0.45);
    // Washed out while `wet` still holds its colours, since the next line moves them away.
    std::vector<Color> dryColors = dry.all(wet);
    return ridge.recolored(std::move(dryColors), std::move(wet));
}

} // namespace

SceneRidges::SceneRidges(std::vector<Color> farWet, std::vector<Color> midWet, std::vector<Color> nearWet)
    : SceneRidges(
        wetRidge(farRidge(), std::move(farWet)), wetRidge(midRidge(), std::move(midWet)), wetRidge(nearRidge(), std::move(nearWet)))
{ }

// The ridges are declared before the gradients, which read the members because the parameters have
// been moved from.
SceneRidges::SceneRidges(Ridge far, Ridge mid, Ridge near)
    : m_far(std::move(far))
    , m_mid(std::move(mid))
    , m_near(std::move(near))
    , m_farDry(ridgeGradient(m_far, m_far.dry))
    , m_farWet(ridgeGradient(m_far, m_far.wet))
    , m_midDry(ridgeGradient(m_mid, m_mid.dry))
    , m_midWet(ridgeGradient(m_mid, m_mid.wet))
    , m_nearDry(ridgeGradient(m_near, m_near.dry))
    , m_nearWet(ridgeGradient(m_near, m_near.wet))
{ }
