#include "services/commentary/leading_snippet.h"

#include <algorithm>

QString leadingSnippet(const QString &text, int max)
{
    // Collapses white space (Unicode's, as QChar::isSpace reads it) while copying, and stops
    // one unit past `max`: a long entry is never flattened whole just to show its start.
    // A space is written only once a non-space follows it, which trims both ends.
    QString flat;
    flat.reserve(std::min<qsizetype>(text.size(), qsizetype(max) + 1));
    bool pendingSpace = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            pendingSpace = !flat.isEmpty();
            continue;
        }
        if (pendingSpace) {
            flat.append(QLatin1Char(' '));
            pendingSpace = false;
        }
        flat.append(c);
        if (flat.size() > max) {
            break;
        }
    }
    if (flat.size() <= max) {
        return flat;
    }
    const qsizetype space = flat.lastIndexOf(QLatin1Char(' '), max);
    const qsizetype cut = space > max / 2 ? space : max;
    return flat.left(cut) + QChar(0x2026);
}
