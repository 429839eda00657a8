#pragma once

#include <QList>
#include <QString>

class AssetSource;

// One of the product's channels: the service's name, the address of the product's page
// there (a deployment setting) and the service's logo as the data of one SVG path on a
// 24 by 24 view box (generated from the brand-glyph package).
struct SocialLink
{
    QString name;
    QString url;
    QString glyphPath;

    // "Vellumar on Instagram".
    QString accessibleName() const;
};

// Instagram, Facebook and YouTube, in that order. A glyph the asset lacks stays empty
// (the button then shows no logo); that is logged once.
QList<SocialLink> socialLinks(const AssetSource *assets = nullptr);

// The web site link: the site's domain as its label and its home page.
QString socialWebsiteLabel();
QString socialWebsiteUrl();
