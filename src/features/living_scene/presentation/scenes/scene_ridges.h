#pragma once

#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/ridge.h"

#include <vector>

// The three ridges of a landscape, each with its dry and its wet colours and the vertical
// gradient of either.
class SceneRidges
{
public:
    // The standard recipe and region ridges in their wet colours, the dry ones those washed
    // out at 0.45.
    SceneRidges(std::vector<Color> farWet, std::vector<Color> midWet, std::vector<Color> nearWet);
    // Ridges of a scene's own shapes, already in both their colours.
    SceneRidges(Ridge far, Ridge mid, Ridge near);

    const Ridge &far() const { return m_far; }
    const Ridge &mid() const { return m_mid; }
    const Ridge &near() const { return m_near; }
    const LinearSpec &farDry() const { return m_farDry; }
    const LinearSpec &farWet() const { return m_farWet; }
    const LinearSpec &midDry() const { return m_midDry; }
    const LinearSpec &midWet() const { return m_midWet; }
    const LinearSpec &nearDry() const { return m_nearDry; }
    const LinearSpec &nearWet() const { return m_nearWet; }

private:
    Ridge m_far;
    Ridge m_mid;
    Ridge m_near;
    LinearSpec m_farDry;
    LinearSpec m_farWet;
    LinearSpec m_midDry;
    LinearSpec m_midWet;
    LinearSpec m_nearDry;
    LinearSpec m_nearWet;
};
