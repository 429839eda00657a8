/*
 * Checks the fixed table of reading themes: its order, its lookup by id, and two full sets of
 * colours. Lookup never fails, because an id it does not know gives the dark palette. The
 * stained-glass themes are checked in two layers, the whole family and the smaller set within it
 * that has a mix kind.
 */
#include "constants/bible_theme_palettes.h"

#include <gtest/gtest.h>

TEST(BibleThemePalette, TableOrderAndLookup)
{
    QStringList ids;
    for (const BibleThemePalette &palette : BibleThemePalette::all()) {
        ids.append(palette.id);
        // A gradient has either no colours or exactly three. The same rule has to hold for a newly
        // added palette.
        EXPECT_TRUE(palette.gradient.empty() || palette.gradient.size() == 3) << palette.id.toStdString();
    }
    EXPECT_EQ(ids,
        QStringList({"light", "cream", "sepia", "rose", "paper", "sage", "sky", "lavender", "peach", "hc-light", "dark", "midnight",
            "forest", "oled", "hc-dark", "aurora", "tide", "ember", "verdant", "dusk", "obsidian", "mirage", "cathedral", "rosewindow",
            "cloister", "reliquary", "sanctuary", "rosette", "jubilee", "vespers", "baptistery", "verdure", "pentecost", "candlemas",
            "chalice"}));
    EXPECT_EQ(BibleThemePalette::dark().id, QStringLiteral("dark"));

    // A null id, an id in the wrong case and an unknown id all end at "dark". "Aurora" shows that
    // case matters, since "aurora" is in the table.
    EXPECT_EQ(BibleThemePalette::byId(QString()).id, QStringLiteral("dark"));
    EXPECT_EQ(BibleThemePalette::byId(QStringLiteral("Aurora")).id, QStringLiteral("dark"));
    EXPECT_EQ(BibleThemePalette::byId(QStringLiteral("no-such-theme")).id, QStringLiteral("dark"));

    const BibleThemePalette &roseWindow = BibleThemePalette::byId(QStringLiteral("rosewindow"));
    EXPECT_EQ(roseWindow.name, QStringLiteral("Rose Window"));
    EXPECT_EQ(roseWindow.brightness, Brightness::Dark);
    const std::vector<Color> expectedGradient = {Color::rgb(0x5E0E28), Color::rgb(0x861634), Color::rgb(0xB02A54)};
    EXPECT_EQ(roseWindow.gradient, expectedGradient);

    const BibleThemePalette &hcLight = BibleThemePalette::byId(QStringLiteral("hc-light"));
    EXPECT_EQ(hcLight.name, QStringLiteral("HC Light"));
    EXPECT_EQ(hcLight.brightness, Brightness::Light);
    // Gathers the twelve colours in a fixed order so that one comparison covers them. The expected
    // list below must keep the same order, because values are matched by position.
    const std::vector<Color> hcLightColours
        = {hcLight.background, hcLight.surface, hcLight.surfaceLight, hcLight.primary, hcLight.primaryDark, hcLight.secondary,
            hcLight.accent, hcLight.text, hcLight.textSecondary, hcLight.textMuted, hcLight.border, hcLight.borderLight};
    const std::vector<Color> hcLightExpected = {Color::rgb(0xFFFFFF), Color::rgb(0xF5F5F5), Color::rgb(0xEAEAEA), Color::rgb(0x000000),
        Color::rgb(0x000000), Color::rgb(0x0033CC), Color::rgb(0xB30000), Color::rgb(0x000000), Color::rgb(0x1A1A1A), Color::rgb(0x3D3D3D),
        Color::rgb(0x2E2E2E), Color::rgb(0x6B6B6B)};
    EXPECT_EQ(hcLightColours, hcLightExpected);
    EXPECT_FALSE(hcLight.hasGradient());
}

TEST(BibleThemePalette, StainedGlassAndMixKinds)
{
    QStringList stained;
    QStringList mixed;
    for (const BibleThemePalette &palette : BibleThemePalette::all()) {
        if (palette.isStainedGlass()) {
            stained.append(palette.id);
        }
        // Written as "id=kind", so one list checks both which palettes are mixed and with what. A
        // mixed palette must also be stained glass, but not the reverse: 13 are stained, and the
        // first five of them, from cathedral to sanctuary, have no kind.
        if (const auto kind = BibleThemePalette::stainedGlassMixKind(palette.id)) {
            mixed.append(palette.id + QLatin1Char('=') + *kind);
            EXPECT_TRUE(palette.isStainedGlass());
        }
    }
    EXPECT_EQ(stained,
        QStringList({"cathedral", "rosewindow", "cloister", "reliquary", "sanctuary", "rosette", "jubilee", "vespers", "baptistery",
            "verdure", "pentecost", "candlemas", "chalice"}));
    EXPECT_EQ(mixed,
        QStringList({"rosette=cool", "jubilee=warm", "vespers=royal", "baptistery=ocean", "verdure=eden", "pentecost=fire",
            "candlemas=frost", "chalice=wine"}));
    // These overloads take an id instead of a palette, and must agree with the member function
    // used in the loop.
    EXPECT_TRUE(BibleThemePalette::isStainedGlass(QStringLiteral("cathedral")));
    EXPECT_FALSE(BibleThemePalette::isStainedGlassMixed(QStringLiteral("cathedral")));
    EXPECT_FALSE(BibleThemePalette::isStainedGlass(QStringLiteral("aurora")));
}
