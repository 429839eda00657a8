#pragma once

#include <QList>
#include <QString>

#include <optional>

// One run of a text cut for search marking: `length` code units from `start`, marked or
// plain. The runs of one text follow each other and cover it whole.
struct ConfessionHighlightSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool marked = false;

    bool operator==(const ConfessionHighlightSpan &) const = default;
};

// The runs that mark every occurrence of the trimmed query in the text, case-insensitive,
// left to right and never overlapping ("aa" in "aaa" marks the first two), whitespace
// compared as it stands; the last run is the rest of the text, possibly empty. Nullopt
// when nothing is marked: a blank query, no occurrence, or a text whose lower case has
// another length (a dotted capital I), whose positions would not map back.
std::optional<QList<ConfessionHighlightSpan>> confessionHighlightSpans(const QString &text, const QString &query);
