#include "features/insights/domain/leading_snippet.h"

QString leadingSnippet(const QString &text, int max)
{
    // `simplified` collapses every run of Unicode white space and trims both ends.
    const QString flat = text.simplified();
    if (flat.size() <= max) {
        return flat;
    }
    const qsizetype space = flat.lastIndexOf(QLatin1Char(' '), max);
    const qsizetype cut = space > max / 2 ? space : max;
    return flat.left(cut) + QChar(0x2026);
}
