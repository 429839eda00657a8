/*
 * Registers the staged card fonts, reports whether the font database knows each card family, and
 * converts card pixel sizes to points for the device drawn on.
 */
#include "features/share_card/presentation/share_card_fonts_loader.h"

#include "features/share_card/application/share_card_fonts.h"
#include "shared/widgets/reading_font.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QStringList>

bool ensureShareCardFonts(AssetSource *assets)
{
    // The same once-per-family registration the reading fonts use.
    ensureStagedReadingFont(QStringLiteral("Lora"), assets);
    ensureStagedReadingFont(QStringLiteral("UnifrakturMaguntia"), assets);
    bool all = true;
    for (const ShareCardFont &font : shareCardFonts()) {
        all = QFontDatabase::hasFamily(font.id) && all;
    }
    return all;
}

void setCardFontPx(QFont &font, double px, const QPaintDevice *device)
{
    // A point is 1/72 inch, so 16 px become 12 pt at 96 dpi. A null device, or one without a
    // usable dpi, counts as 96.
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    font.setPointSizeF(px * 72.0 / dpi);
    font.setHintingPreference(QFont::PreferNoHinting);
}
