#pragma once

#include <QList>
#include <QString>

// A stretch of a commentary text: ordinary prose, or a long editorial note in square
// brackets that is shown apart from the flowing text.
struct ProseSegment
{
    QString text; // a note keeps its brackets
    bool isNote = false;

    bool operator==(const ProseSegment &) const = default;
};

// The text cut at its editorial notes: a bracketed passage with no brackets inside and at
// least 120 characters between its brackets (UTF-16 units) is a note, taken whole and not
// trimmed; the prose around notes is trimmed and left out when empty. Nested or shorter
// brackets stay in the prose. Never empty: a blank text is one empty prose segment.
QList<ProseSegment> splitEditorialNotes(const QString &text);
