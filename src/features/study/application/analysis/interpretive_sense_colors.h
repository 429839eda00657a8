#pragma once

#include "shared/state/app_colors.h"
#include "utils/color.h"

#include <QHash>
#include <QString>

// The colour of an interpretive sense, shared by the interpretive views, the word maps of
// interpretive analyses and the hub's sense palette. A key outside the table takes the
// palette's primary colour as it is when asked, since palettes change while views live.
inline Color interpretiveSenseColor(const QString &key)
{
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
    return found == table.constEnd() ? AppColors::primary() : Color::argb(*found);
}
