#pragma once

#include "shared/verse_text/verse_mark_geometry.h"

#include <QList>

class QPainter;

// Paints the marks of a flow's pieces, one fragment per mark and line. Under the text
// (`overText` false): washes, then rules and double rules, then boxes, double boxes and
// circles; over the text: strikes. `t` is the selected mark's motion (0..1 of its cycle).
void paintVerseMarkSpans(QPainter &painter, const QList<VerseMarkBox> &boxes, bool overText, bool rightToLeft, double t);
