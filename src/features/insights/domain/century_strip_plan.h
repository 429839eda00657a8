#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// One century of a century strip: how many commentators, the bar's height and strength,
// and its label ("4c", "2 BC").
struct CenturyStripBar
{
    int century = 0;
    int count = 0;
    double height = 0;
    double opacity = 0;
    QString label;

    bool operator==(const CenturyStripBar &) const = default;
};

// What a century strip draws: "Read in the 4th century" or "Read across N centuries",
// the bars in ascending century, and the undated count shown as "+N" after them.
struct CenturyStripPlan
{
    QString heading;
    QList<CenturyStripBar> bars;
    int undated = 0;
};

// A century bar's label: "4c", "12c", "2 BC" for -2.
QString centuryBarLabel(int century);

// The plan of `counts` (century → count; 0 undated, negative BC) with bars up to
// `tallest`: count × tallest ÷ max, kept between 4 and `tallest`, at opacity 0.35 + 0.65 ×
// count ÷ max. None when only undated counts (or none) are left.
std::optional<CenturyStripPlan> centuryStripPlan(const QMap<int, int> &counts, double tallest);
