/*
 * Joins each service's configured address with a logo path looked up by lower-case slug in a JSON
 * asset. The asset is read and parsed again on every socialLinks call, and nothing is cached. A
 * missing or unreadable asset costs only logos: the failure is logged here and the three links
 * still come back.
 */
#include "shared/state/social_links.h"

#include "config/build_config.h"
#include "services/assets/asset_source.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QHash>

namespace {

const QString kGlyphAsset = QStringLiteral("assets/brand/social_glyphs.json");

QHash<QString, QString> glyphsBySlug(const AssetSource &assets)
{
    QHash<QString, QString> glyphs;
    const std::optional<QByteArray> bytes = assets.read(kGlyphAsset);
    if (!bytes) {
        debugPrint(QStringLiteral("[SocialLinks] ") + kGlyphAsset + QStringLiteral(" missing; the buttons show no logos"));
        return glyphs;
    }
    // The map lives outside the try, so when a malformed entry throws, the glyphs inserted before
    // it are still returned and those after it are not.
    try {
        const Json root = parseJsonObject(*bytes);
        for (const Json &glyph : root.at("glyphs")) {
            glyphs.insert(
                QString::fromStdString(glyph.at("slug").get<std::string>()), QString::fromStdString(glyph.at("path").get<std::string>()));
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[SocialLinks] unreadable ") + kGlyphAsset + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
    return glyphs;
}

} // namespace

QString SocialLink::accessibleName() const
{
    return QStringLiteral("Vellumar on ") + name;
}

QList<SocialLink> socialLinks(const AssetSource *assets)
{
    const QHash<QString, QString> glyphs = glyphsBySlug(assets ? *assets : AssetSource::instance());
    return {
        {QStringLiteral("Instagram"), BuildConfig::instagramUrl(), glyphs.value(QStringLiteral("instagram"))},
        {QStringLiteral("Facebook"), BuildConfig::facebookUrl(), glyphs.value(QStringLiteral("facebook"))},
        {QStringLiteral("YouTube"), BuildConfig::youTubeUrl(), glyphs.value(QStringLiteral("youtube"))},
    };
}

QString socialWebsiteLabel()
{
    return BuildConfig::webDomain();
}

QString socialWebsiteUrl()
{
    return BuildConfig::webSiteUrl();
}
