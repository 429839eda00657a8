#pragma once

#include <QList>
#include <QString>

// The look of one run of assistant text; the colour and line height belong to the view.
struct AiMarkdownStyle
{
    double fontPx = 14;
    bool bold = false;
    bool italic = false;

    bool operator==(const AiMarkdownStyle &) const = default;
};

// One run of assistant text, to be inserted as plain text with its style.
struct AiMarkdownSpan
{
    QString text;
    AiMarkdownStyle style;

    bool operator==(const AiMarkdownSpan &) const = default;
};

// Assistant text in the small markup subset the assistant writes, as runs:
// - "#", "##" or "###", blanks and a text: a bold heading of 18, 16 or 15 px;
// - "-" or "*" and blanks: "•  " and the item; a number, "." and blanks: "N.  " and the item;
// - within a line, "**bold**", then "*italic*", then "_italic_", tried in that order at
//   each place and never nested;
// - lines joined by "\n", by one "\n\n" after any number of blank lines; blank lines at the
//   start and the end give nothing.
// Anything else, four hash marks included, stays as written.
QList<AiMarkdownSpan> aiMarkdownSpans(const QString &text, const AiMarkdownStyle &base = {});
