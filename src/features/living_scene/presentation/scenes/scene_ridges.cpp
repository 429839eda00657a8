#include "features/living_scene/presentation/scenes/scene_ridges.h"

#include "features/living_scene/presentation/scenes/story/story_ridge.h"

#include <utility>

namespace {

Ridge wetRidge(const Ridge &ridge, std::vector<Color> wet, const FadedColors &dry)
{
    std::vector<Color> dryColors = dry.all(wet);
    return ridge.recolored(std::move(dryColors), std::move(wet));
}

} // namespace

SceneRidges::SceneRidges(std::vector<Color> farWet, std::vector<Color> midWet, std::vector<Color> nearWet)
    : m_far(wetRidge(farRidge(), std::move(farWet), m_dryColors))
    , m_mid(wetRidge(midRidge(), std::move(midWet), m_dryColors))
    , m_near(wetRidge(nearRidge(), std::move(nearWet), m_dryColors))
    , m_farDry(ridgeGradient(m_far, m_far.dry))
    , m_farWet(ridgeGradient(m_far, m_far.wet))
    , m_midDry(ridgeGradient(m_mid, m_mid.dry))
    , m_midWet(ridgeGradient(m_mid, m_mid.wet))
    , m_nearDry(ridgeGradient(m_near, m_near.dry))
    , m_nearWet(ridgeGradient(m_near, m_near.wet))
{ }
