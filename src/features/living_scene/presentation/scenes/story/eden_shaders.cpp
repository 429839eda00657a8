/*
 * Holds the outlines of the three Eden ridges and describes the gradients that the scene paints
 * with. The constructor describes them all once; afterwards usePlain replaces just the sky and the
 * warm glow, the two that depend on the page's colour. Each ridge's dry and green gradients are
 * made from the same outline.
 */
#include "features/living_scene/presentation/scenes/story/eden_shaders.h"

#include "features/living_scene/presentation/scenes/sky_gradients.h"
#include "features/living_scene/presentation/scenes/story/eden_data_trees.h"
#include "features/living_scene/presentation/scenes/story/story_ridge.h"

namespace {

Ridge edenRidge(const char *path, double top, double bottom, double leftY, double rightY)
{
    return Ridge{QString::fromLatin1(path), top, bottom, {}, {}, leftY, rightY};
}

} // namespace

const Ridge &edenFarRidge()
{
    // The last two numbers repeat the heights where the outline meets the sides, 636 at x 0 and
    // 618 at x 430, so a change to the path's ends must be made in both places.
    static const Ridge ridge = edenRidge("M0,636 C48,620 96,610 150,616 C186,620 200,628 222,626 C262,622 296,602 342,600 "
                                         "C382,598 410,610 430,618 L430,932 L0,932 Z",
        600, 720, 636, 618);
    return ridge;
}

const Ridge &edenMiddleRidge()
{
    // Level crests at (110, 682) and (340, 672) and a level valley at (212, 693).
    static const Ridge ridge = edenRidge("M0,700 C40,690 76,682 110,682 C146,682 186,693 212,693 C246,693 300,672 340,672 "
                                         "C380,672 410,680 430,686 L430,932 L0,932 Z",
        676, 800, 700, 686);
    return ridge;
}

const Ridge &edenNearRidge()
{
    // Level crests at (110, 765) and (330, 761.5) and a level valley at (212, 774).
    static const Ridge ridge = edenRidge("M0,782 C40,772 76,765 110,765 C150,765 186,774 212,774 C250,774 292,761.5 330,761.5 "
                                         "C372,761.5 408,770 430,774 L430,932 L0,932 Z",
        758, 932, 782, 774);
    return ridge;
}

// Members are initialised in the order of their declaration, so m_plain must stay declared above
// m_sky and m_warm, which are built from it here. This first build is the one that m_skyBuilds
// already counts by starting at 1.
EdenShaders::EdenShaders()
    : m_sky(_buildSky(m_plain))
    , m_warm(_buildWarm(m_plain))
    , m_sunHalo(sunHaloGradient(215, 118))
    , m_sunDisc(sunDiscGradient(215))
    , m_rays(raysGradient())
    , m_haze(hazeGradient(Color::argb(0xFFF6ECD8), 0.55))
    , m_mistBands(mistGradients(0.9, 0.45))
    , m_lifeGlow(QPointF(kEdenLifeGlowX, kEdenLifeGlowY), kEdenLifeGlowRadius,
          {Color::argb(0xFFFBE3A6).withOpacity(0.8), Color::argb(0xFFFBE3A6).withOpacity(0)}, {0, 1})
    , m_riverWater(LinearSpec::vertical({Color::argb(0xFFDDEEEC), Color::argb(0xFFA6CCD3)}, {0, 1}, 684, 950))
    , m_farDry(_ridge(edenFarRidge(), {Color::argb(0xFFE7DABF), Color::argb(0xFFDACAA9)}))
    , m_farGreen(_ridge(edenFarRidge(), {Color::argb(0xFFDFE2CA), Color::argb(0xFFCDD4B4)}))
    , m_middleDry(_ridge(edenMiddleRidge(), {Color::argb(0xFFDDC9A4), Color::argb(0xFFCDB68E)}))
    , m_middleGreen(_ridge(edenMiddleRidge(), {Color::argb(0xFFC4CFA4), Color::argb(0xFFAEBD8D)}))
    , m_nearDry(_ridge(edenNearRidge(), {Color::argb(0xFFD3BD93), Color::argb(0xFFBBA377)}))
    , m_nearGreen(_ridge(edenNearRidge(), {Color::argb(0xFFAEBE8B), Color::argb(0xFF8FA270)}))
{ }

void EdenShaders::usePlain(Color plain)
{
    // Lets the back layer call this on every paint: an unchanged colour costs one comparison.
    if (plain == m_plain) {
        return;
    }
    m_plain = plain;
    m_sky = _buildSky(plain);
    m_warm = _buildWarm(plain);
    // Sky and warm glow count as one build, since they are replaced together.
    ++m_skyBuilds;
}

// The share given to shiftPlain grows from stop to stop, 0.19, 0.5 and 0.75, while the horizon
// colour is passed on as it is.
LinearSpec EdenShaders::_buildSky(Color plain)
{
    return skyGradient(plain,
        {shiftPlain(Color::argb(0xFFF3EDE2), plain, 0.19), shiftPlain(Color::argb(0xFFEEE4D3), plain, 0.5),
            shiftPlain(Color::argb(0xFFEADDC8), plain, 0.75)},
        Color::argb(0xFFE6D6BD));
}

RadialSpec EdenShaders::_buildWarm(Color plain)
{
    return warmGlowGradient(215, 330, Color::argb(0xFFFCDDA2), 0.95, Color::argb(0xFFF9E3BA), 0.5, plain);
}

LinearSpec EdenShaders::_ridge(const Ridge &ridge, std::vector<Color> colors)
{
    return ridgeGradient(ridge, std::move(colors));
}
