/*
 * Turns icon SVG files from an installed npm package into one JSON asset. generate reads the icons
 * in the order slugs gives, parseIcon reduces each to a checked glyph, and glyphsJson serialises
 * the list together with a source line. An absent package is reported and skipped, while a
 * malformed icon throws FormatError out of generate before the asset is written.
 */
#include "brand_glyphs.h"

#include "asset_writer.h"
#include "source_files.h"

#include "utils/errors.h"
#include "utils/json.h"

#include <QFileInfo>
#include <QXmlStreamReader>

namespace BrandGlyphs {

QStringList slugs()
{
    return {QStringLiteral("instagram"), QStringLiteral("facebook"), QStringLiteral("youtube")};
}

Glyph parseIcon(const QString &slug, const QByteArray &svg)
{
    Glyph glyph;
    glyph.slug = slug;
    QXmlStreamReader xml(svg);
    bool viewBoxChecked = false;
    int paths = 0;
    // Start elements are handled at any depth, so a path inside a group counts too. The loop also
    // ends on malformed XML, which is why hasError is asked afterwards.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QStringView name = xml.name();
        if (name == QLatin1String("svg")) {
            // simplified() collapses runs of whitespace, so extra blanks between the numbers pass,
            // but "0,0,24,24" does not.
            const QString viewBox = xml.attributes().value(QLatin1String("viewBox")).toString().simplified();
            if (viewBox != QLatin1String("0 0 24 24")) {
                throw FormatError(QStringLiteral("%1.svg: view box \"%2\", not \"0 0 24 24\"").arg(slug, viewBox));
            }
            viewBoxChecked = true;
        } else if (name == QLatin1String("title")) {
            glyph.title = xml.readElementText().trimmed();
        } else if (name == QLatin1String("path")) {
            ++paths;
            // A second path overwrites the first, but the count is then 2 and the check after the
            // loop rejects the icon.
            glyph.path = xml.attributes().value(QLatin1String("d")).toString().trimmed();
        }
    }
    if (xml.hasError()) {
        throw FormatError(QStringLiteral("%1.svg: %2").arg(slug, xml.errorString()));
    }
    if (!viewBoxChecked || paths != 1 || glyph.path.isEmpty()) {
        throw FormatError(QStringLiteral("%1.svg: expected one svg element with one path with data").arg(slug));
    }
    return glyph;
}

QByteArray glyphsJson(const QList<Glyph> &glyphs, const QString &source)
{
    Json list = Json::array();
    for (const Glyph &glyph : glyphs) {
        Json entry = Json::object();
        entry["slug"] = glyph.slug.toStdString();
        entry["title"] = glyph.title.toStdString();
        entry["path"] = glyph.path.toStdString();
        list.push_back(std::move(entry));
    }
    Json root = Json::object();
    root["source"] = source.toStdString();
    root["glyphs"] = std::move(list);
    return QByteArray::fromStdString(root.dump());
}

QStringList generate(const QString &npmModules, AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    const QString folder = npmModules + QStringLiteral("/simple-icons");
    // An empty npmModules needs its own test, because the folder would then be "/simple-icons" at
    // the root of the file system.
    if (npmModules.isEmpty() || !QFileInfo::exists(folder + QStringLiteral("/package.json"))) {
        print(QStringLiteral("[assetgen] brand glyphs: %1 not found; skipped").arg(folder));
        return {QStringLiteral("brand glyphs: input absent")};
    }
    const Json package = parseJsonObject(SourceFiles::read(folder + QStringLiteral("/package.json")));
    const QString version = package.contains("version") ? QString::fromStdString(package["version"].get<std::string>()) : QString();
    QList<Glyph> glyphs;
    for (const QString &slug : slugs()) {
        glyphs.append(parseIcon(slug, SourceFiles::read(folder + QStringLiteral("/icons/") + slug + QStringLiteral(".svg"))));
    }
    const QString source = QStringLiteral("npm simple-icons %1 (CC0 1.0)").arg(version);
    writer.writeFile(QStringLiteral("assets/brand/social_glyphs.json"), glyphsJson(glyphs, source));
    print(QStringLiteral("[assetgen] brand glyphs: %1 from %2").arg(glyphs.size()).arg(source));
    return {};
}

} // namespace BrandGlyphs
