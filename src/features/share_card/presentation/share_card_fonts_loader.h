#pragma once

#include <QFont>

class AssetSource;
class QPaintDevice;

// Registers the card fonts the system's font folders lack (Lora and the 1611 blackletter
// come with the built-in assets), once per process. True when all four card families are
// known afterwards. A family that stays missing makes the cards fall back to the default.
bool ensureShareCardFonts(AssetSource *assets = nullptr);

// Sets a card font's size in logical pixels for the device it will be drawn on, so that
// the preview and the exported picture break their lines alike.
void setCardFontPx(QFont &font, double px, const QPaintDevice *device);
