/*
 * Resolves a sense key to a colour in two steps: a lookup in a fixed table that reports a miss as
 * none, then a wrapper that turns the miss into the grey.
 */
#include "shared/state/interpretive_sense_color.h"

#include <QHash>

std::optional<Color> InterpretiveSenseColors::listed(const QString &key)
{
    // Built once, on the first call. Keys match exactly, case included, so "Literal" is a miss and
    // comes out grey.
    static const QHash<QString, quint32> table = {
        {QStringLiteral("literal"), 0xFF3B82F6},
        {QStringLiteral("historical"), 0xFF8D6E63},
        {QStringLiteral("poetic"), 0xFF14B8A6},
        {QStringLiteral("symbolic"), 0xFFA855F7},
        {QStringLiteral("typological"), 0xFFF59E0B},
        {QStringLiteral("allegorical"), 0xFFEC4899},
        {QStringLiteral("apocalyptic"), 0xFFEF4444},
        {QStringLiteral("prophetic"), 0xFF6366F1},
        {QStringLiteral("parabolic"), 0xFF22C55E},
        {QStringLiteral("figurative"), 0xFFF97316},
    };
    const auto found = table.constFind(key);
    if (found == table.constEnd()) {
        return std::nullopt;
    }
    return Color::argb(*found);
}

Color interpretiveSenseColor(const QString &key)
{
    return InterpretiveSenseColors::listed(key).value_or(Color::argb(InterpretiveSenseColors::kUnlisted));
}
