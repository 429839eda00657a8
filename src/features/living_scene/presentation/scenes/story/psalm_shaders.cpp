/*
 * Builds the gradients and the three ridge bands of the evening pasture. The constructor describes
 * everything once, and afterwards usePlain replaces only the sky, when the plain colour it is
 * given differs from the one held. Each ridge is made from its data in green and paired with a
 * drier copy of the same two colours.
 */
#include "features/living_scene/presentation/scenes/story/psalm_shaders.h"

#include "features/living_scene/presentation/scenes/sky_gradients.h"
#include "features/living_scene/presentation/scenes/story/psalm_data.h"
#include "features/living_scene/presentation/scenes/story/story_ridge.h"

namespace {

constexpr Color kPsalmHorizon = Color::argb(0xFFEECFC0);

// The band in its green base colours, its dry list those washed out by a set of its own:
// a much lighter wash than the missed beats' 0.12, so the dry land still reads as land.
Ridge psalmRidge(const PsalmRidgeData &data, const FadedColors &dry)
{
    const std::vector<Color> base{Color::argb(data.upper), Color::argb(data.lower)};
    // The band starts with empty colour lists; recolored then supplies the washed-out and the
    // green list, both derived from the same base so they match entry by entry.
    const Ridge band{QString::fromLatin1(data.path), data.top, data.bottom, {}, {}, data.leftY, data.rightY};
    return band.recolored(dry.all(base), base);
}

Ridge psalmRidge(const PsalmRidgeData &data)
{
    // Static, so the three ridges share one set that is made on first use.
    static const FadedColors dry(0.45);
    return psalmRidge(data, dry);
}

} // namespace

// m_plain is declared before m_sky and has a default value, so it is already set when the first
// sky is built from it. That build is the one m_skyBuilds starts at 1 for.
PsalmShaders::PsalmShaders()
    : SceneRidges(psalmRidge(kPsalmFarRidge), psalmRidge(kPsalmMidRidge), psalmRidge(kPsalmNearRidge))
    , m_sky(_buildSky(m_plain))
    , m_glow(QPointF(318, 630), 210,
          {Color::argb(0xFFFAD7B0).withOpacity(0.9), Color::argb(0xFFF7D6BA).withOpacity(0.35), Color::argb(0xFFF7D6BA).withOpacity(0)},
          {0, 0.5, 1})
    , m_sunDisc(QPointF(318, 625.6), 26.4, {Color::argb(0xFFFFF6E8), Color::argb(0xFFF8D2A6)}, {0, 1})
    , m_rays(raysGradient())
    , m_mist(RadialSpec::ellipse(
          210, 664, 260, 16, {Color::argb(0xFFFFFFFF).withOpacity(0.8), Color::argb(0xFFFFFFFF).withOpacity(0)}, {0, 1}))
    , m_pond(LinearSpec::vertical({Color::argb(0xFFF1E3D8), Color::argb(0xFFCFDEDD)}, {0, 1}, 703, 750))
    , m_windowGlow(QPointF(78, 630), 22, {Color::argb(0xFFFBE3B0).withOpacity(0.7), Color::argb(0xFFFBE3B0).withOpacity(0)}, {0, 1})
{ }

void PsalmShaders::usePlain(Color plain)
{
    if (plain == m_plain) {
        return;
    }
    // The colour is stored together with the new sky; if it were not, the test above would compare
    // against an outdated plain.
    m_plain = plain;
    m_sky = _buildSky(plain);
    ++m_skyBuilds;
}

LinearSpec PsalmShaders::_buildSky(Color plain)
{
    return storySkyGradient(plain, Color::argb(0xFFF5E8DB), Color::argb(0xFFF2DBCB), kPsalmHorizon, 0.7);
}
