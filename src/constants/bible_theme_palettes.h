#pragma once

#include "utils/color.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

enum class Brightness { Light, Dark };

// One built-in colour palette the reader can choose in the reading preferences. All
// colours are opaque; a palette with a gradient has three stops, painted behind the pages.
struct BibleThemePalette
{
    QString id;
    // The label shown to the user.
    QString name;
    Brightness brightness = Brightness::Dark;
    Color background;
    Color surface;
    Color surfaceLight;
    Color primary;
    Color primaryDark;
    Color secondary;
    Color accent;
    Color text;
    Color textSecondary;
    Color textMuted;
    Color border;
    Color borderLight;
    // Empty for a palette without a gradient.
    std::vector<Color> gradient;

    bool hasGradient() const { return !gradient.empty(); }
    bool isStainedGlass() const { return isStainedGlass(id); }

    // The 35 palettes in the order the theme picker offers them.
    static const QList<BibleThemePalette> &all();
    // The palette with this id; "dark" for an unknown or empty id.
    static const BibleThemePalette &byId(const QString &id);
    static const BibleThemePalette &dark();

    // The palettes drawn as stained glass by the shared cards and borders.
    static bool isStainedGlass(const QString &id);
    // The jewel-colour mix of a stained-glass palette that blends several glass tints
    // ("cool", "warm", "royal", "ocean", "eden", "fire", "frost", "wine"); none otherwise.
    static std::optional<QString> stainedGlassMixKind(const QString &id);
    static bool isStainedGlassMixed(const QString &id) { return stainedGlassMixKind(id).has_value(); }
};
