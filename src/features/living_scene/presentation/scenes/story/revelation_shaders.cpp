/*
 * Describes the scene's gradients once in the constructor, after which only the sky is ever
 * described again. The accessors hand out references to the members, so a sky reference taken
 * before `usePlain` shows the new gradient afterwards.
 */
#include "features/living_scene/presentation/scenes/story/revelation_shaders.h"

#include "features/living_scene/presentation/scenes/sky_gradients.h"

namespace {

constexpr Color kRevelationHorizon = Color::argb(0xFFFFF7E4);

} // namespace

// `m_plain` is declared ahead of `m_sky`, so its default is already set when `_buildSky` reads it
// here; swapping the declarations would read an unset colour.
RevelationShaders::RevelationShaders()
    : m_sky(_buildSky(m_plain))
    , m_warm(QPointF(215, 630), 340,
          {Color::argb(0xFFFFFDF4), Color::argb(0xFFFCF0CF).withOpacity(0.55), Color::argb(0xFFFCF0CF).withOpacity(0)}, {0, 0.45, 1})
    , m_shaft(LinearSpec::vertical({Color::argb(0xFFFFFDF5).withOpacity(0), Color::argb(0xFFFFFDF5).withOpacity(0.9)}, {0, 1}, 360, 640))
    , m_wall(LinearSpec::vertical({Color::argb(0xFFF6E7BD), Color::argb(0xFFEAD196)}, {0, 1}, 598, 650))
    , m_ground(LinearSpec::vertical({Color::argb(0xFFF1EBCC), Color::argb(0xFFE4DFB8), Color::argb(0xFFD3D1A2)}, {0, 0.5, 1}, 658, 932))
    , m_riverWater(LinearSpec::vertical({Color::argb(0xFFF3FAF8), Color::argb(0xFFC6E4E9)}, {0, 1}, 654, 944))
    , m_treeGlow(QPointF(0, -70), 54, {Color::argb(0xFFFBE6AE).withOpacity(0.85), Color::argb(0xFFFBE6AE).withOpacity(0)}, {0, 1})
{ }

void RevelationShaders::usePlain(Color plain)
{
    if (plain == m_plain) {
        return;
    }
    m_plain = plain;
    m_sky = _buildSky(plain);
    // The count starts at 1 for the constructor's own sky, so one change of plain makes it 2.
    ++m_skyBuilds;
}

LinearSpec RevelationShaders::_buildSky(Color plain)
{
    return storySkyGradient(plain, Color::argb(0xFFF8EFDA), Color::argb(0xFFFBEFD1), kRevelationHorizon, 0.69);
}
