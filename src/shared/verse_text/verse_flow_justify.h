#pragma once

#include "shared/verse_text/verse_flow_layout.h"

#include <QList>
#include <QPointF>

#include <map>

// Justified lines of a laid-out flow: every line that was broken because the next word
// did not fit is widened to `width` by sharing the room left at its end among its inner
// spaces. The paragraph's last line, a line that ends where a forced line starts (a
// poetry line), a line without inner spaces and a line that already fills the width are
// left as they are. `positions` are the placed pieces (mirrored for right to left); they
// are moved in place. Answers the extra width of every piece (non-zero on stretched
// spaces only), so that marks and bands over a space still meet its neighbours.
QList<double> justifyVerseFlowLines(
    const VerseFlowPieces &pieces, const std::map<int, int> &lineStarts, QList<QPointF> &positions, double width, bool rightToLeft);
