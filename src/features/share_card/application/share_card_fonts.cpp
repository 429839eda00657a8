/*
 * Holds the fixed font table and looks up its rows by exact id.
 */
#include "features/share_card/application/share_card_fonts.h"

const QList<ShareCardFont> &shareCardFonts()
{
    // Static storage keeps the references returned by both lookup functions valid until the
    // program exits.
    static const QList<ShareCardFont> fonts = {
        {QStringLiteral("EB Garamond"), QStringLiteral("Garamond"), QStringLiteral("Aa")},
        {QStringLiteral("Inter"), QStringLiteral("Inter"), QStringLiteral("Aa")},
        {QStringLiteral("Lora"), QStringLiteral("Lora"), QStringLiteral("Aa")},
        {QStringLiteral("UnifrakturMaguntia"), QStringLiteral("1611"), QStringLiteral("Aa")},
    };
    return fonts;
}

const ShareCardFont &shareCardFont(const QString &id)
{
    for (const ShareCardFont &font : shareCardFonts()) {
        if (font.id == id) {
            return font;
        }
    }
    // The fallback depends on table order: putting another row first changes the default font.
    return shareCardFonts().first();
}

bool isBlackletter(const QString &fontId)
{
    return fontId.startsWith(QLatin1String("Unifraktur"));
}
