#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// How the read-aloud spread sets a chapter as facing pages. The measuring of a verse's
// text is the caller's; everything else here is arithmetic.

// The pages of a chapter, each a list of verse numbers, for verses in order whose laid-out
// heights `height(index)` answers (the extra 6 + 14 px of a verse's box and space are
// added here). A page that holds a verse closes when the next one would overflow it; a
// verse taller than a page stands alone.
QList<QList<int>> paginateReadAloud(const QList<int> &verseNumbers, const std::function<double(qsizetype index)> &height, double pageHeight);

// The first page of the pair shown: that of the first page holding `verse`, rounded down
// to an even index; 0 without a verse or when no page holds it.
int readAloudPairStart(const QList<QList<int>> &pages, std::optional<int> verse);

struct ReadAloudSpreadGeometry
{
    double gap = 40;
    double leftWidth = 0;
    double rightWidth = 0;
    // Inside each page: the width the text is laid out at and the height it fills.
    double textWidth = 0;
    double textHeight = 0;
};

// The two pages of a spread W × H: split by the fold in book pose (its width the gap, the
// right page the width beyond it, clamped to 200 … W − gap − 200), else halves 40 px apart.
// `beyondFold` is the width from the fold's left edge to the right inset.
ReadAloudSpreadGeometry readAloudSpreadGeometry(double width, double height, std::optional<double> foldWidth, std::optional<double> beyondFold);

// "1×", "1.25×": whole speeds without decimals.
QString readAloudSpeedLabel(double speed);
