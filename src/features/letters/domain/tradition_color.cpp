/*
 * Normalises the name once and compares it with fixed names in turn, so each literal here must be
 * lower case.
 */
#include "features/letters/domain/tradition_color.h"

Color traditionColor(const QString &tradition)
{
    const QString name = tradition.trimmed().toLower();
    if (name == QLatin1String("reformed")) {
        return Color::rgb(0x3A6EA5);
    }
    if (name == QLatin1String("lutheran")) {
        return Color::rgb(0x8E5BA8);
    }
    if (name == QLatin1String("anglican")) {
        return Color::rgb(0xB5473A);
    }
    if (name == QLatin1String("catholic") || name == QLatin1String("roman catholic")) {
        return Color::rgb(0xC89B2C);
    }
    if (name == QLatin1String("patristic")) {
        return Color::rgb(0xA0703C);
    }
    // Inner separators are not normalised, hence both spellings; "african-american" matches
    // neither and gets the default colour.
    if (name == QLatin1String("african american") || name == QLatin1String("african_american")) {
        return Color::rgb(0xD9762B);
    }
    if (name == QLatin1String("orthodox")) {
        return Color::rgb(0x2E8B8B);
    }
    return Color::rgb(0x4C9A6A);
}
