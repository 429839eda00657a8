/*
 * Keeps the colour table of the cards and resolves ids to rows. shareCardSwatch() goes through
 * shareCardSwatchIndex(), so both treat an unknown id alike and fall back to the first row.
 */
#include "features/share_card/application/share_card_palette.h"

Color ShareCardSwatch::wordmark() const
{
    // Derived from the accent on every call, so a new swatch needs no separate colour for this
    // line.
    return accent.withOpacity(0.72);
}

const QList<ShareCardSwatch> &shareCardSwatches()
{
    // Each row lists id, name, background, ink and accent in that order. The three colours share
    // one type, so swapping two of them still compiles. Row order is both the display order and
    // the source of the indexes, and the first row is the default.
    static const QList<ShareCardSwatch> swatches = {
        {QStringLiteral("navy"), QStringLiteral("Navy"), Color::argb(0xFF0E1B33), Color::argb(0xFFE9EEF8), Color::argb(0xFFE7B84B)},
        {QStringLiteral("vellum"), QStringLiteral("Vellum"), Color::argb(0xFFF4EFE3), Color::argb(0xFF2A2620), Color::argb(0xFF8A6A2F)},
        {QStringLiteral("ink"), QStringLiteral("Ink"), Color::argb(0xFF121010), Color::argb(0xFFF0EBE0), Color::argb(0xFFC8A44B)},
        {QStringLiteral("bone"), QStringLiteral("Bone"), Color::argb(0xFFFBFAF7), Color::argb(0xFF14161A), Color::argb(0xFF6B7280)},
        {QStringLiteral("oxblood"), QStringLiteral("Oxblood"), Color::argb(0xFF4A1220), Color::argb(0xFFF6E7E7), Color::argb(0xFFD9A05B)},
        {QStringLiteral("cobalt"), QStringLiteral("Cobalt"), Color::argb(0xFF2C4BA0), Color::argb(0xFFEEF2FF), Color::argb(0xFFD7E1FF)},
        {QStringLiteral("moss"), QStringLiteral("Moss"), Color::argb(0xFF1E3123), Color::argb(0xFFE7F0E4), Color::argb(0xFF9CC08A)},
        {QStringLiteral("sage"), QStringLiteral("Sage"), Color::argb(0xFFDDE5DA), Color::argb(0xFF222C22), Color::argb(0xFF4C6B4F)},
        {QStringLiteral("plum"), QStringLiteral("Plum"), Color::argb(0xFF3B2249), Color::argb(0xFFF1E7F5), Color::argb(0xFFC9A6D6)},
        {QStringLiteral("sand"), QStringLiteral("Sand"), Color::argb(0xFFE3D2B4), Color::argb(0xFF2E2617), Color::argb(0xFF7A5A22)},
        {QStringLiteral("slate"), QStringLiteral("Slate"), Color::argb(0xFF2A3138), Color::argb(0xFFE8ECF1), Color::argb(0xFF9FB3C4)},
        {QStringLiteral("blossom"), QStringLiteral("Blossom"), Color::argb(0xFFF6DCE3), Color::argb(0xFF45222C), Color::argb(0xFFA8536A)},
    };
    return swatches;
}

// The comparison is exact and case-sensitive: "plum" gives 8, but "Plum" gives 0. Since 0 is also
// the first swatch's real position, callers can't tell a missing id from that one.
int shareCardSwatchIndex(const QString &id)
{
    const QList<ShareCardSwatch> &swatches = shareCardSwatches();
    for (int i = 0; i < swatches.size(); ++i) {
        if (swatches[i].id == id) {
            return i;
        }
    }
    return 0;
}

const ShareCardSwatch &shareCardSwatch(const QString &id)
{
    return shareCardSwatches()[shareCardSwatchIndex(id)];
}
