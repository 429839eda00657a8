#pragma once

#include "features/bible/domain/verse_mark_decorations.h"

#include <QList>
#include <QRectF>

class QPainter;

// One flow piece's share of the mark pass: its rectangle on the canvas and the marks over
// it. A whitespace piece adds nothing itself; a mark's fragment still spans it when the
// words on both sides carry the mark.
struct VerseMarkBox
{
    QRectF rect;
    QList<VerseMarkSpanInfo> marks;
    bool whitespace = false;
    // A hanging verse number inside the piece, which rules keep clear of.
    double leadWidth = 0.0;

    QRectF wordsRect(bool rightToLeft) const;
};

// Paints the marks of a flow's pieces, one fragment per mark and line. Under the text
// (`overText` false): washes, then rules and double rules, then boxes, double boxes and
// circles; over the text: strikes. `t` is the selected mark's motion (0..1 of its cycle).
void paintVerseMarkSpans(QPainter &painter, const QList<VerseMarkBox> &boxes, bool overText, bool rightToLeft, double t);
