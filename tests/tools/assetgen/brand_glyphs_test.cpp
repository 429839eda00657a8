// The brand-glyph converter on icon files shaped like the package's, and the generated
// glyph asset the links bar reads.

#include "brand_glyphs.h"

#include "services/assets/asset_source.h"
#include "shared/state/social_links.h"
#include "utils/errors.h"
#include "utils/json.h"

#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Builds an icon file whose title is fixed to Square, so that a test varies just the view box and
// the body.
QByteArray icon(const char *viewBox, const char *body)
{
    return QByteArray("<svg role=\"img\" viewBox=\"") + viewBox + "\" xmlns=\"http://www.w3.org/2000/svg\"><title>Square</title>" + body
        + "</svg>";
}

} // namespace

// Covers one accepted icon, its way into the JSON asset, and the shapes that must be refused.
TEST(BrandGlyphs, TakesTheOnePathOfAnIconOnTheStandardViewBox)
{
    // The path data starts and ends with a space, which the parser has to trim.
    const BrandGlyphs::Glyph glyph = BrandGlyphs::parseIcon("square", icon("0 0 24 24", "<path d=\" M0 0h24v24H0z \"/>"));
    EXPECT_EQ(glyph.slug, "square");
    EXPECT_EQ(glyph.title, "Square");
    EXPECT_EQ(glyph.path, "M0 0h24v24H0z");

    const Json json = parseJsonObject(BrandGlyphs::glyphsJson({glyph}, "npm simple-icons 1.0.0 (CC0 1.0)"));
    EXPECT_EQ(json.at("source"), "npm simple-icons 1.0.0 (CC0 1.0)");
    EXPECT_EQ(json.at("glyphs").at(0).at("path"), "M0 0h24v24H0z");

    // In order: a different view box, no path, two paths, a path without data, and XML that breaks
    // off.
    for (const QByteArray &bad : {icon("0 0 48 48", "<path d=\"M0 0h48v48H0z\"/>"), icon("0 0 24 24", ""),
             icon("0 0 24 24", "<path d=\"M0 0h1z\"/><path d=\"M2 2h1z\"/>"), icon("0 0 24 24", "<path/>"), QByteArray("<svg")}) {
        EXPECT_THROW(BrandGlyphs::parseIcon("bad", bad), FormatError) << bad.toStdString();
    }
}

TEST(BrandGlyphs, TheGeneratedAssetGivesEveryChannelItsLogo)
{
    const QString file = TestSupport::generatedAssetRoot() + QStringLiteral("/assets/brand/social_glyphs.json");
    // The asset is a build product, so its absence skips the test instead of failing it.
    if (!QFile::exists(file)) {
        GTEST_SKIP() << "the brand glyphs were not generated (the npm package is absent)";
    }
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    const QList<SocialLink> links = socialLinks(&assets);
    // Guards the call to first() below, which needs a non-empty list.
    ASSERT_EQ(links.size(), 3);
    QStringList names;
    for (const SocialLink &link : links) {
        names << link.name;
        // SVG path data has to begin with a move command. The length check after it tells a real
        // outline from an empty or token path.
        EXPECT_TRUE(link.glyphPath.startsWith(QLatin1Char('M'))) << link.name.toStdString();
        EXPECT_GT(link.glyphPath.size(), 100) << link.name.toStdString();
    }
    EXPECT_EQ(names, QStringList({"Instagram", "Facebook", "YouTube"}));
    EXPECT_EQ(links.first().accessibleName(), "Vellumar on Instagram");
}
