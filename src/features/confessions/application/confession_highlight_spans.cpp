/*
 * Searches a lower-cased copy of the text and reports positions that apply to the original, which
 * is why both must have equal length. For "Grace and grace" and "grace" the runs are 0–5 marked,
 * 5–10 plain, 10–15 marked and an empty plain one at 15.
 */
#include "features/confessions/application/confession_highlight_spans.h"

#include "features/confessions/application/confession_lower_case.h"

#include <QStringMatcher>

std::optional<QList<ConfessionHighlightSpan>> confessionHighlightSpans(const QString &text, const QString &query)
{
    const QString needle = confessionLowerCase(query.trimmed());
    if (needle.isEmpty())
        return std::nullopt;
    const QString haystack = confessionLowerCase(text);
    if (haystack.size() != text.size())
        return std::nullopt;
    const QStringMatcher matcher(needle);
    qsizetype found = matcher.indexIn(haystack);
    if (found < 0)
        return std::nullopt;

    QList<ConfessionHighlightSpan> spans;
    qsizetype position = 0;
    while (found >= 0) {
        // Adjacent matches, or one at the start, leave no empty run between them.
        if (position < found)
            spans.append({position, found - position, false});
        spans.append({found, needle.size(), true});
        position = found + needle.size();
        found = matcher.indexIn(haystack, position);
    }
    spans.append({position, text.size() - position, false});
    return spans;
}
