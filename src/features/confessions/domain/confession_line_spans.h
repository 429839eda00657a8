#pragma once

#include "models/confession_document.h"

#include <QList>
#include <QString>

// The styled runs of a liturgical section body, before any font is chosen: each run is a
// piece of text with the role whose style it takes and what it is. The view turns the
// runs into text formats over ranges of one plain text, so document texts never pass
// through markup.
enum class ConfessionLineSpanKind {
    text, // a piece of a line in its role's style
    speaker, // "Answer. " at the start of a said line, in the rubric style
    paragraphMark, // "¶ " at the start of a rubric line, in the primary colour
    lineBreak, // the break after a line, in the base style
    gap, // the second break that parts two lines by half a line
};

struct ConfessionLineSpan
{
    QString text;
    ConfessionLineRole role = ConfessionLineRole::said;
    ConfessionLineSpanKind kind = ConfessionLineSpanKind::text;
    // The searched words.
    bool marked = false;

    bool operator==(const ConfessionLineSpan &) const = default;
};

// The runs of the lines in order, with a break and a half-height gap between two lines.
// A said line that starts with a speaker ("Answer. ", "The People. ") shows it in the
// rubric style; a rubric line that starts with "¶ " shows the mark apart; the rest of a
// line carries the query's marks.
QList<ConfessionLineSpan> confessionLineSpans(const QList<ConfessionLine> &lines, const QString &query);
