#include "features/confessions/application/confession_highlight_spans.h"

std::optional<QList<ConfessionHighlightSpan>> confessionHighlightSpans(const QString &text, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return std::nullopt;
    const QString haystack = text.toLower();
    if (haystack.size() != text.size())
        return std::nullopt;
    qsizetype found = haystack.indexOf(needle);
    if (found < 0)
        return std::nullopt;

    QList<ConfessionHighlightSpan> spans;
    qsizetype position = 0;
    while (found >= 0) {
        if (position < found)
            spans.append({position, found - position, false});
        spans.append({found, needle.size(), true});
        position = found + needle.size();
        found = haystack.indexOf(needle, position);
    }
    spans.append({position, text.size() - position, false});
    return spans;
}
