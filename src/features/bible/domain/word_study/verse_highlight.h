#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One stretch of a verse's text, to be drawn plain or highlighted.
struct HighlightSpan
{
    int start = 0;
    int length = 0;
    bool highlighted = false;

    bool operator==(const HighlightSpan &) const = default;
};

// The verse text split at every whole-word, case-insensitive match of one of `words`
// (each matched literally, however many regular-expression characters it holds); empty
// words are left out. The spans cover the text in order; with nothing to match, one plain
// span of the whole text (none for an empty text). Views draw the spans from the plain
// text, never as markup.
QList<HighlightSpan> highlightSpans(const QStringList &words, const QString &text);
