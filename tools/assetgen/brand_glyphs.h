#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class AssetWriter;

// The brand glyphs of the social services the app links to, from the simple-icons npm
// package (CC0): each service's logo as the data of one SVG path on a 24 by 24 view box.
namespace BrandGlyphs {

struct Glyph
{
    QString slug; // the icon's file name without ".svg": "youtube"
    QString title; // the icon's own title: "YouTube"
    QString path; // the path data
};

// The services the app links to, in the order it shows them.
QStringList slugs();

// One icon file: the view box must be "0 0 24 24" and there must be exactly one path with
// data; throws FormatError otherwise.
Glyph parseIcon(const QString &slug, const QByteArray &svg);

// {"source": ..., "glyphs": [{"slug", "title", "path"}, ...]} in the order given.
QByteArray glyphsJson(const QList<Glyph> &glyphs, const QString &source);

// Writes "assets/brand/social_glyphs.json" from <npmModules>/simple-icons; returns what
// was skipped (the package absent).
QStringList generate(const QString &npmModules, AssetWriter &writer, const std::function<void(const QString &)> &print);

} // namespace BrandGlyphs
