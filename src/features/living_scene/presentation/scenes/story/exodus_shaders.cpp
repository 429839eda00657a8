/*
 * Builds the parted sea's seven gradients from fixed colours, stops and design coordinates, all in
 * the constructor's initialiser list.
 */
#include "features/living_scene/presentation/scenes/story/exodus_shaders.h"

#include "utils/color.h"

namespace {

Color exodusInk(std::uint32_t argb, double alpha = 1)
{
    return Color::argb(argb).withOpacity(alpha);
}

} // namespace

// Colours and stops pair up by position, so both lists of a gradient must stay equally long. The
// sky's last two colours are the same, which holds it flat from 0.7 × 932, about y 652, down. Both
// glows end in their own colour at alpha 0, so they fade out without shifting hue.
ExodusShaders::ExodusShaders()
    : m_sky(LinearSpec::vertical({exodusInk(0xFF0A121E), exodusInk(0xFF0D1726), exodusInk(0xFF13233A), exodusInk(0xFF1E3654),
                                     exodusInk(0xFF27415F), exodusInk(0xFF27415F)},
        {0, 0.42, 0.58, 0.655, 0.7, 1}, 0, 932))
    , m_horizonGlow(
          QPointF(215, 606), 290, {exodusInk(0xFFA9C3DE, 0.42), exodusInk(0xFF7E9CC0, 0.16), exodusInk(0xFF7E9CC0, 0)}, {0, 0.4, 1})
    , m_dawnGlow(RadialSpec::ellipse(215, 610.2, 170, 34, {exodusInk(0xFFE7C79E, 0.34), exodusInk(0xFFE7C79E, 0)}, {0, 1}))
    , m_sea(LinearSpec::vertical({exodusInk(0xFF3A8199), exodusInk(0xFF22596F), exodusInk(0xFF0D2A3B)}, {0, 0.3, 1}, 392, 932))
    , m_wallSheen(QPointF(213, 0), QPointF(-10, 0), {exodusInk(0xFF6F93B3, 0.55), exodusInk(0xFF6F93B3, 0.08), exodusInk(0xFF6F93B3, 0)},
          {0, 0.5, 1})
    , m_dryGround(LinearSpec::vertical({exodusInk(0xFF394250), exodusInk(0xFF4B4840), exodusInk(0xFF6A624F)}, {0, 0.5, 1}, 612, 932))
    , m_stripGlow(LinearSpec::vertical({exodusInk(0xFFBED2E6, 0.18), exodusInk(0xFFBED2E6, 0.04)}, {0, 1}, 612, 932))
{ }
