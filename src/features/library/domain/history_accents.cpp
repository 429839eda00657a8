/*
 * Turns an era id, or an entry's anchor year by way of its era, into a colour from one fixed
 * table. Marks and entry accents both go through eraAccent, so a changed row shows in each.
 */
#include "features/library/domain/history_accents.h"

#include "features/library/domain/library_history_queries.h"
#include "shared/state/app_colors.h"

Color eraAccent(const QString &eraId)
{
    static const std::pair<const char *, Color> accents[] = {
        {"early", Color::argb(0xFF3D4C8F)},
        {"medieval", Color::argb(0xFF2A6F78)},
        {"c16", Color::argb(0xFF8E3B2F)},
        {"c17", Color::argb(0xFF3B7054)},
        {"c18", Color::argb(0xFF946712)},
        {"c19", Color::argb(0xFF6B3A6A)},
    };
    for (const auto &[id, accent] : accents) {
        if (eraId == QLatin1String(id)) {
            return accent;
        }
    }
    // The same value as the c16 row; changing one alone parts the fallback from that era.
    return Color::argb(0xFF8E3B2F);
}

Color entryAccent(const HistoryEntry &entry)
{
    // A null era leads to a default id, which matches no row.
    const HistoryEra *era = eraOfYear(entry.anchor);
    return eraAccent(era ? era->id : QString());
}

Color eraMark(const QString &eraId, Color background)
{
    return readableHueOn(eraAccent(eraId), background, 3.0);
}

Color inkOnLightChip(Color color)
{
    return lerpColor(color, Color::argb(0xFF000000), 0.55);
}
