#include "features/share_card/presentation/share_card_fonts_loader.h"

#include "features/share_card/application/share_card_fonts.h"
#include "services/assets/asset_source.h"
#include "utils/log.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QStringList>

bool ensureShareCardFonts(AssetSource *assets)
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        AssetSource &source = assets ? *assets : AssetSource::instance();
        const QStringList files = {
            QStringLiteral("assets/fonts/lora-latin-400-normal.woff2"),
            QStringLiteral("assets/fonts/lora-latin-400-italic.woff2"),
            QStringLiteral("assets/fonts/lora-latin-600-normal.woff2"),
            QStringLiteral("assets/fonts/unifrakturmaguntia-latin-400-normal.woff2"),
        };
        for (const QString &file : files) {
            const std::optional<QByteArray> bytes = source.read(file);
            if (!bytes || QFontDatabase::addApplicationFontFromData(*bytes) < 0) {
                debugPrint(QStringLiteral("[ShareCard] font not loaded: ") + file);
            }
        }
    }
    bool all = true;
    for (const ShareCardFont &font : shareCardFonts()) {
        all = QFontDatabase::hasFamily(font.id) && all;
    }
    return all;
}

void setCardFontPx(QFont &font, double px, const QPaintDevice *device)
{
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    font.setPointSizeF(px * 72.0 / dpi);
    font.setHintingPreference(QFont::PreferNoHinting);
}
