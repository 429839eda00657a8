/*
 * Blends the app's colour slots into the map's palette, with separate weights for dark and light
 * backgrounds where they differ. all() lists the resulting values, and both operator== and qHash
 * go through it, so a field missing there would be ignored by both.
 */
#include "features/atlas/domain/atlas_map_colors.h"

#include <QHashFunctions>

AtlasMapColors AtlasMapColors::from(const AppColorSlots &app)
{
    // A luminance of exactly 0.25 counts as light.
    const bool dark = app.background.relativeLuminance() < kDarkLuminance;
    AtlasMapColors c;
    c.sea = lerpColor(app.background, app.primary, dark ? 0.16 : 0.07);
    c.landFill = lerpColor(app.surfaceLight, app.text, dark ? 0.07 : 0.09);
    c.coast = lerpColor(app.border, app.textMuted, 0.4);
    // Blends from the sea colour just computed, so c.sea must be set first.
    c.water = lerpColor(c.sea, app.primary, 0.5);
    c.landLabel = app.textMuted;
    c.routeActive = app.primary;
    c.routeFaded = app.textMuted.withOpacity(0.45);
    c.pinFill = app.primary;
    c.pinText = legibleOn(app.primary);
    c.halo = app.background;
    c.homelandFill = app.accent;
    c.homelandText = legibleOn(app.accent);
    c.tagFill = app.surface;
    c.tagText = app.text;
    c.waterLabel = lerpColor(app.primary, app.textMuted, 0.45);
    c.mountain = lerpColor(app.text, app.textMuted, 0.35);
    c.regionLabel = lerpColor(app.textMuted, app.primary, 0.4);
    c.reliefOpacity = dark ? 1.0 : 0.9;
    return c;
}

std::array<Color, 18> AtlasMapColors::all() const
{
    // Seventeen colours plus the opacity wrapped as a colour; a new field needs a place here and a
    // larger array size in both declarations.
    return {sea, landFill, coast, water, landLabel, routeActive, routeFaded, pinFill, pinText, halo, homelandFill, homelandText, tagFill,
        tagText, waterLabel, mountain, regionLabel, Color::rgb(0).withOpacity(reliefOpacity)};
}

size_t qHash(const AtlasMapColors &colors, size_t seed)
{
    for (const Color &c : colors.all()) {
        seed = qHashMulti(seed, c.toArgb());
    }
    return seed;
}
