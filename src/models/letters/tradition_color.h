#pragma once

#include "utils/color.h"

#include <QString>
#include <QStringList>

// The accent colour of a church tradition, as letters, hymnals and sermons show it
// (stripes, badges, pills, avatars): the name lower-cased, not trimmed, compared exactly
// with "reformed" (blue), "lutheran" (amber), "anglican" (teal), "catholic" and "roman
// catholic" (crimson), "patristic" (bronze), "african american" and "african_american"
// (violet) and "orthodox" (indigo); any other name, the empty one and "Reformed " with its
// blank included, is green. Always opaque.
Color traditionColor(const QString &tradition);

// True when the lower-cased name holds "catholic" anywhere ("Old Catholic" too).
bool isCatholicTradition(const QString &tradition);

// A stable partition: the names that are not Catholic in their order, then the Catholic
// ones in theirs.
QStringList catholicTraditionsLast(const QStringList &traditions);

// The letters room's order of a library's traditions, given in the order they first occur
// among its letters: "Patristic", "Reformed", "Lutheran", "Anglican" where present (exact,
// case-sensitive), then the rest in first-seen order, then the Catholic ones moved last.
// A name given twice counts once.
QStringList lettersTraditionOrder(const QStringList &firstSeen);
