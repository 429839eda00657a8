/*
 * Keeps the colours and light settings of moods, terrains and regions in three fixed tables and
 * hands out rows by enum value. Small builders turn hex numbers into palette structs, and each
 * table is a function-local static, built on first use and then shared by const reference. The
 * public lookups pass their table to one template that uses the enum's number as the array index,
 * so row order is what ties an enum value to its colours.
 */
#include "features/living_scene/application/scene_palettes.h"

#include "features/living_scene/application/scene_colors.h"

#include <QtGlobal>

#include <cstddef>

namespace {

constexpr Color scenePaletteRgb(std::uint32_t rrggbb)
{
    return Color::rgb(rrggbb);
}

// Fills the struct by field name, so the parameters need not follow the field order. The rows that
// call it are positional, though: sunX, haloRadius and warmRadius are all doubles, and two swapped
// numbers still compile.
MoodPalette scenePaletteMood(std::array<std::uint32_t, 3> sky, std::uint32_t horizon, std::uint32_t warmCore, std::uint32_t warmMid,
    std::uint32_t haze, double sunX, bool sunDisc, double haloRadius, double warmRadius, std::optional<std::uint32_t> nightPlain)
{
    MoodPalette palette;
    palette.skyStops = {scenePaletteRgb(sky[0]), scenePaletteRgb(sky[1]), scenePaletteRgb(sky[2])};
    palette.horizon = scenePaletteRgb(horizon);
    palette.warmCore = scenePaletteRgb(warmCore);
    palette.warmMid = scenePaletteRgb(warmMid);
    palette.haze = scenePaletteRgb(haze);
    palette.sunX = sunX;
    palette.sunDisc = sunDisc;
    palette.haloRadius = haloRadius;
    palette.warmRadius = warmRadius;
    // Tests whether a value was passed, not whether it is non-zero, so a plain of 0x000000 would
    // still make the mood a night one. With nullopt the field stays empty and isNight() is false.
    if (nightPlain) {
        palette.nightPlain = scenePaletteRgb(*nightPlain);
    }
    return palette;
}

std::array<Color, 2> scenePaletteRidge(std::uint32_t top, std::uint32_t bottom)
{
    return {scenePaletteRgb(top), scenePaletteRgb(bottom)};
}

TerrainPalette scenePaletteTerrain(
    std::array<Color, 2> far, std::array<Color, 2> mid, std::array<Color, 2> near, TerrainStructure structure)
{
    return TerrainPalette{far, mid, near, structure};
}

// The three ridge pairs sit between haze and sunX, where the mood builder has nothing, so a mood
// row cannot be pasted here unchanged.
RegionPalette scenePaletteRegion(Region value, std::array<std::uint32_t, 3> sky, std::uint32_t horizon, std::uint32_t warmCore,
    std::uint32_t warmMid, std::uint32_t haze, std::array<Color, 2> far, std::array<Color, 2> mid, std::array<Color, 2> near, double sunX,
    bool sunDisc, double haloRadius, double warmRadius)
{
    RegionPalette palette;
    // The lookup goes by position and does not compare this tag, so a row must sit at the index of
    // the region it names.
    palette.region = value;
    palette.skyStops = {scenePaletteRgb(sky[0]), scenePaletteRgb(sky[1]), scenePaletteRgb(sky[2])};
    palette.horizon = scenePaletteRgb(horizon);
    palette.warmCore = scenePaletteRgb(warmCore);
    palette.warmMid = scenePaletteRgb(warmMid);
    palette.haze = scenePaletteRgb(haze);
    palette.far = far;
    palette.mid = mid;
    palette.near = near;
    palette.sunX = sunX;
    palette.sunDisc = sunDisc;
    palette.haloRadius = haloRadius;
    palette.warmRadius = warmRadius;
    return palette;
}

// In the order of `SkyMood`.
const std::array<MoodPalette, 7> &moodPalettes()
{
    // An eighth row would not compile, but a missing one is silently filled with default members,
    // so a new mood needs a larger array size and a row in the matching place. The night and storm
    // rows are the two with a night plain, which recipeSpec takes as the scene's background.
    static const std::array<MoodPalette, 7> palettes{
        scenePaletteMood({0xF3E9E3, 0xF1DED6, 0xEFD2C4}, 0xEEC7B2, 0xF9CFA6, 0xF7DDC0, 0xF3E2D6, 215, true, 118, 330, std::nullopt),
        scenePaletteMood({0xF2EEE6, 0xEDE8DC, 0xE9E2D1}, 0xE6DCC6, 0xFCE3AE, 0xFAE9C6, 0xF1EADB, 215, true, 118, 330, std::nullopt),
        scenePaletteMood({0xF4E8DB, 0xF2DED0, 0xF0D6C7}, 0xEECFC0, 0xFAD7B0, 0xF8E1C5, 0xF3E3D6, 318, true, 118, 330, std::nullopt),
        scenePaletteMood({0xF1E3D4, 0xEBD2C0, 0xE6C4AF}, 0xE2B9A2, 0xF2B48A, 0xF4CCAE, 0xEEDBCA, 112, true, 118, 330, std::nullopt),
        scenePaletteMood({0x0E1826, 0x15233A, 0x1E3350}, 0x2B4665, 0xA9C3DE, 0x7E9CC0, 0x3A5877, 215, false, 118, 330, 0x0A121E),
        scenePaletteMood({0x151D25, 0x1D2831, 0x27343F}, 0x30404C, 0x6E8397, 0x4F6275, 0x3B4955, 215, false, 118, 330, 0x11181F),
        scenePaletteMood({0xF8F2E4, 0xFBF4E4, 0xFDF6E4}, 0xFFF7E4, 0xFBE7B5, 0xF9EBC8, 0xFAF3E4, 215, false, 150, 380, std::nullopt),
    };
    return palettes;
}

// In the order of `Terrain`.
const std::array<TerrainPalette, 14> &terrainPalettes()
{
    using S = TerrainStructure;
    // Ridges and structure are independent: rows 1 and 8, counted from 0, have the same six
    // colours and differ only in none against lake. They are separate copies, so a colour changed
    // in one does not reach the other.
    static const std::array<TerrainPalette, 14> palettes{
        scenePaletteTerrain(
            scenePaletteRidge(0xE7DABF, 0xDACAA9), scenePaletteRidge(0xDDC9A4, 0xCDB68E), scenePaletteRidge(0xD3BD93, 0xBBA377), S::none),
        scenePaletteTerrain(
            scenePaletteRidge(0xB7CBB8, 0xA3BCA6), scenePaletteRidge(0x9DB8A3, 0x86A38D), scenePaletteRidge(0x7F9C86, 0x6A8A72), S::none),
        scenePaletteTerrain(
            scenePaletteRidge(0xDCD3C9, 0xCEC5B6), scenePaletteRidge(0xC8CFA6, 0xB0BD8F), scenePaletteRidge(0xAEBB8C, 0x91A472), S::none),
        scenePaletteTerrain(
            scenePaletteRidge(0xD8BC94, 0xC9A57A), scenePaletteRidge(0xC4A074, 0xB08A63), scenePaletteRidge(0xA8845F, 0x8E6F52), S::none),
        scenePaletteTerrain(
            scenePaletteRidge(0xCFA08A, 0xBF8A72), scenePaletteRidge(0xB07A62, 0x9A6450), scenePaletteRidge(0x8A5646, 0x6E4639), S::none),
        scenePaletteTerrain(
            scenePaletteRidge(0xDCC08F, 0xCFAA74), scenePaletteRidge(0xE2C77E, 0xC9A75A), scenePaletteRidge(0xD9B75F, 0xB8934A), S::none),
        scenePaletteTerrain(
            scenePaletteRidge(0xDFE2CA, 0xCDD4B4), scenePaletteRidge(0xC4CFA4, 0xAEBD8D), scenePaletteRidge(0xAEBE8B, 0x8FA270), S::none),
        scenePaletteTerrain(
            scenePaletteRidge(0xA9BDB6, 0x94ABA3), scenePaletteRidge(0xD9CDB0, 0xC6B58F), scenePaletteRidge(0xD3BD93, 0xBBA377), S::sea),
        scenePaletteTerrain(
            scenePaletteRidge(0xB7CBB8, 0xA3BCA6), scenePaletteRidge(0x9DB8A3, 0x86A38D), scenePaletteRidge(0x7F9C86, 0x6A8A72), S::lake),
        scenePaletteTerrain(scenePaletteRidge(0xB9B4B0, 0x9E9893), scenePaletteRidge(0x9A9088, 0x7E746C),
            scenePaletteRidge(0x8A7F73, 0x6B6157), S::mountains),
        scenePaletteTerrain(
            scenePaletteRidge(0xDCC08F, 0xCFAA74), scenePaletteRidge(0xC29B64, 0xA9844F), scenePaletteRidge(0x93724F, 0x7E6143), S::wall),
        scenePaletteTerrain(
            scenePaletteRidge(0xCFC3B3, 0xB9AC9A), scenePaletteRidge(0xB0A28E, 0x968772), scenePaletteRidge(0x8E7F6A, 0x6F6150), S::ruins),
        scenePaletteTerrain(
            scenePaletteRidge(0xF3E7C4, 0xEAD9A8), scenePaletteRidge(0xEDE6C4, 0xE1DBB2), scenePaletteRidge(0xE4DFB8, 0xD3D1A2), S::temple),
        scenePaletteTerrain(
            scenePaletteRidge(0xC8CFA6, 0xB0BD8F), scenePaletteRidge(0xAEBB8C, 0x91A472), scenePaletteRidge(0x95A876, 0x768C5E), S::none),
    };
    return palettes;
}

// In the order of `Region`.
const std::array<RegionPalette, 8> &regionPalettes()
{
    using R = Region;
    // Some rows repeat the other tables by value. Wisdom has the sky, light and sun position of
    // the golden mood with the ridges of terrain row 2; revelation repeats the glory mood with
    // terrain row 12; prophets has the dusk colours but its sun at 215 instead of 112. Nothing
    // links the copies, so an edit to one leaves its twin as it was.
    static const std::array<RegionPalette, 8> palettes{
        scenePaletteRegion(R::law, {0xF2EADA, 0xEDE2CF, 0xE9DBC5}, 0xE6D6BD, 0xFCDDA2, 0xFAE5BC, 0xF0E6D4,
            scenePaletteRidge(0xE7DABF, 0xDACAA9), scenePaletteRidge(0xDDC9A4, 0xCDB68E), scenePaletteRidge(0xD3BD93, 0xBBA377), 215, true,
            118, 330),
        scenePaletteRegion(R::history, {0xF3E8D2, 0xF0DCBE, 0xEDD3AC}, 0xEBCB9E, 0xF7D6A0, 0xF7E1BB, 0xF2E2C8,
            scenePaletteRidge(0xD8BC94, 0xC9A57A), scenePaletteRidge(0xC4A074, 0xB08A63), scenePaletteRidge(0xA8845F, 0x8E6F52), 215, true,
            118, 330),
        scenePaletteRegion(R::wisdom, {0xF4E8DB, 0xF2DED0, 0xF0D6C7}, 0xEECFC0, 0xFAD7B0, 0xF8E1C5, 0xF3E3D6,
            scenePaletteRidge(0xDCD3C9, 0xCEC5B6), scenePaletteRidge(0xC8CFA6, 0xB0BD8F), scenePaletteRidge(0xAEBB8C, 0x91A472), 318, true,
            118, 330),
        scenePaletteRegion(R::prophets, {0xF1E3D4, 0xEBD2C0, 0xE6C4AF}, 0xE2B9A2, 0xF2B48A, 0xF4CCAE, 0xEEDBCA,
            scenePaletteRidge(0xCFA08A, 0xBF8A72), scenePaletteRidge(0xB07A62, 0x9A6450), scenePaletteRidge(0x8A5646, 0x6E4639), 215, true,
            118, 330),
        scenePaletteRegion(R::minorProphets, {0xEBEBE0, 0xDDE3DB, 0xD2DDD6}, 0xC9D8D3, 0xE4EDE6, 0xEBEFE5, 0xE4E7DD,
            scenePaletteRidge(0xA9BDB6, 0x94ABA3), scenePaletteRidge(0x82A098, 0x6E8A83), scenePaletteRidge(0x5E7A74, 0x3F5856), 215, true,
            118, 330),
        scenePaletteRegion(R::gospelsAndActs, {0xF5ECDC, 0xF4E5D1, 0xF3E0C9}, 0xF2DCC2, 0xF8D9A8, 0xF7E3C0, 0xF4E9D6,
            scenePaletteRidge(0xB7CBB8, 0xA3BCA6), scenePaletteRidge(0x9DB8A3, 0x86A38D), scenePaletteRidge(0x7F9C86, 0x6A8A72), 215, true,
            118, 330),
        scenePaletteRegion(R::epistles, {0xF4EBD8, 0xF1E4CA, 0xEFDEBE}, 0xEDD9B4, 0xF9DFAE, 0xF8E6C4, 0xF2E7D1,
            scenePaletteRidge(0xDCC08F, 0xCFAA74), scenePaletteRidge(0xC29B64, 0xA9844F), scenePaletteRidge(0x93724F, 0x7E6143), 215, true,
            118, 330),
        scenePaletteRegion(R::revelation, {0xF8F2E4, 0xFBF4E4, 0xFDF6E4}, 0xFFF7E4, 0xFBE7B5, 0xF9EBC8, 0xFAF3E4,
            scenePaletteRidge(0xF3E7C4, 0xEAD9A8), scenePaletteRidge(0xEDE6C4, 0xE1DBB2), scenePaletteRidge(0xE4DFB8, 0xD3D1A2), 215, false,
            150, 380),
    };
    return palettes;
}

// The row count N is deduced from the table, so the bounds check follows the array size without a
// second constant to maintain.
template<typename Palette, std::size_t N, typename Enum>
const Palette &scenePaletteFor(const std::array<Palette, N> &palettes, Enum value)
{
    // A negative enum value wraps to a huge unsigned number here, so the one test against N covers
    // both ends.
    const auto index = std::size_t(value);
    Q_ASSERT(index < N);
    // Q_ASSERT disappears when QT_NO_DEBUG is defined; this test then still prevents a read past
    // the array. Terrain(14), for example, would give terrain row 0.
    return palettes[index < N ? index : 0];
}

} // namespace

std::vector<double> RegionPalette::skyMidFractions() const
{
    std::vector<double> fractions;
    fractions.reserve(skyStops.size());
    for (const Color stop : skyStops) {
        // Measured against this palette's own horizon, so a new horizon colour can shift the
        // fractions even when the sky stops stay the same.
        fractions.push_back(plainFraction(stop, horizon));
    }
    return fractions;
}

const MoodPalette &moodPalette(SkyMood value)
{
    return scenePaletteFor(moodPalettes(), value);
}

const TerrainPalette &terrainPalette(Terrain value)
{
    return scenePaletteFor(terrainPalettes(), value);
}

const RegionPalette &regionPalette(Region value)
{
    return scenePaletteFor(regionPalettes(), value);
}
