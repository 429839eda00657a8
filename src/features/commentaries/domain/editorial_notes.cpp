/*
 * Cuts a text in one pass from left to right: a regex finds each innermost bracket pair, the long
 * ones become note segments, and a cursor keeps where the prose not yet handed out begins.
 */
#include "features/commentaries/domain/editorial_notes.h"

#include <QRegularExpression>

namespace {

// 120 characters between the brackets, and the brackets.
constexpr qsizetype kEditorialNoteMinLength = 122;

} // namespace

QList<ProseSegment> splitEditorialNotes(const QString &text)
{
    static const QRegularExpression balancedBracket = [] {
        QRegularExpression pattern(QStringLiteral(R"(\[[^\[\]]+\])"));
        pattern.optimize();
        return pattern;
    }();
    QList<ProseSegment> segments;
    qsizetype proseStart = 0;
    QRegularExpressionMatchIterator matches = balancedBracket.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // A short bracket is passed over without moving proseStart, so it ends up inside the next
        // prose segment.
        if (match.capturedLength(0) < kEditorialNoteMinLength) {
            continue;
        }
        const QString before = QStringView(text).mid(proseStart, match.capturedStart(0) - proseStart).trimmed().toString();
        if (!before.isEmpty()) {
            segments.append({before, false});
        }
        segments.append({match.captured(0), true});
        proseStart = match.capturedEnd(0);
    }
    const QString rest = QStringView(text).mid(proseStart).trimmed().toString();
    // The second condition gives a blank text its one empty segment; after a closing note an empty
    // rest is dropped.
    if (!rest.isEmpty() || segments.isEmpty()) {
        segments.append({rest, false});
    }
    return segments;
}
