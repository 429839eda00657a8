#pragma once

#include "constants/bible_theme_palettes.h"
#include "utils/color.h"

#include <optional>
#include <vector>

// The colour slots every view reads while it paints.
struct AppColorSlots
{
    Color background = Color::rgb(0x0D1B2A);
    Color surface = Color::rgb(0x1B2838);
    Color surfaceLight = Color::rgb(0x243447);
    Color primary = Color::rgb(0x00D4AA);
    Color primaryDark = Color::rgb(0x00A88A);
    Color secondary = Color::rgb(0x4ECDC4);
    Color accent = Color::rgb(0xFFE66D);
    Color text = Color::rgb(0xFFFFFF);
    Color textSecondary = Color::rgb(0x8BA4BC);
    Color textMuted = Color::rgb(0x5C7A94);
    Color border = Color::rgb(0x2D4356);
    Color borderLight = Color::rgb(0x3D5366);
    // The page background; transparent while a gradient is painted behind the pages.
    Color scaffold = Color::rgb(0x0D1B2A);
    // Empty when the palette has no gradient.
    std::vector<Color> themeGradient;
    std::vector<Color> gradient;
    bool stainedGlass = false;
    Brightness brightness = Brightness::Dark;
    Color warning = Color::rgb(0xF5B642);
};

// The process-wide colour slots, filled from the reader's palette. They start as the
// "dark" palette. Only the root view changes them (`applyPalette` on every build with the
// current theme id), then rebuilds the view tree so that no view keeps old colours.
class AppColors
{
public:
    AppColors() = delete;

    static const AppColorSlots &current() { return s_slots; }

    static Color background() { return s_slots.background; }
    static Color surface() { return s_slots.surface; }
    static Color surfaceLight() { return s_slots.surfaceLight; }
    static Color primary() { return s_slots.primary; }
    static Color primaryDark() { return s_slots.primaryDark; }
    static Color secondary() { return s_slots.secondary; }
    static Color accent() { return s_slots.accent; }
    static Color text() { return s_slots.text; }
    static Color textSecondary() { return s_slots.textSecondary; }
    static Color textMuted() { return s_slots.textMuted; }
    static Color border() { return s_slots.border; }
    static Color borderLight() { return s_slots.borderLight; }
    static Color scaffold() { return s_slots.scaffold; }
    static const std::vector<Color> &themeGradient() { return s_slots.themeGradient; }
    static const std::vector<Color> &gradient() { return s_slots.gradient; }
    static bool stainedGlass() { return s_slots.stainedGlass; }
    static Brightness brightness() { return s_slots.brightness; }
    static bool isDark() { return s_slots.brightness == Brightness::Dark; }
    static Color warning() { return s_slots.warning; }

    // Copies the palette's twelve colours and gradient into the slots; the page
    // background turns transparent for a gradient palette.
    static void applyPalette(const BibleThemePalette &palette);
    // True when a gradient is meant for the mobile chrome only; the desktop applies every
    // gradient as the page background, so this is always false here.
    static bool usesMobileGradientChrome() { return !s_slots.themeGradient.empty() && s_slots.gradient.empty(); }

    // Back to the slots before any palette (tests that apply palettes restore this).
    static void resetToInitial() { s_slots = AppColorSlots{}; }

private:
    static inline AppColorSlots s_slots;
};

// Text on `background`: the slot text colour when it reaches 4.5:1, else the slot
// background colour when that does, else near-black 11100F on a light background
// (luminance above 0.45) or near-white F8F6F3 on a dark one.
Color legibleOn(Color background);

// The slot primary colour when it reaches `minRatio` against `background`, else `legibleOn`.
Color accentOn(Color background, double minRatio = 3.0);

// The quiet tone of a control: muted text, then secondary text, whichever reaches 3:1
// against the background and, when given, the fill colour too; else `legibleOn`.
Color controlToneOn(Color background, std::optional<Color> andFill = std::nullopt);

// `color` itself when it reaches `minRatio` against `background`; otherwise the same hue,
// saturation and alpha moved in lightness steps of 0.04 (darker on a light background,
// lighter on a dark one, at most 24 steps, stopping at the ends of the range) until one
// reaches it; else `legibleOn`.
Color readableHueOn(Color color, Color background, double minRatio = 4.5);
