#pragma once

#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The arithmetic of the topic map's canon strip: every book in canon order, tinted by
// how many of the selected topic's verses fall in it, and the line under it. GUI-free so
// that the strip only paints what these answer.

// Verses of the selected topic per book id; none while they are still being counted.
using TopicsMapBookCounts = std::optional<QHash<QString, int>>;

// (book id, book name) in canon order, as the cloud lists them.
using TopicsMapBooks = QList<QPair<QString, QString>>;

inline constexpr double kTopicsMapCanonCellHeight = 30;
inline constexpr double kTopicsMapCanonCellRadius = 2;
inline constexpr double kTopicsMapCanonCellGap = 1;
inline constexpr double kTopicsMapCanonTestamentGap = 6;
inline constexpr double kTopicsMapCanonHoverOutline = 1.5;

// How the books split into the two testaments: the first `oldBooks` (at most 39) on
// the left; the two parts share the width as `oldBooks` : `newFlex` (at least 1).
struct TopicsMapCanonSplit
{
    int oldBooks = 0;
    int newFlex = 1;
};
TopicsMapCanonSplit topicsMapCanonSplit(int bookCount);

// The largest count, 1 when there is none (so that a lone count of 0 divides safely).
int topicsMapCanonMax(const TopicsMapBookCounts &counts);

// The book's count; 0 while counting and for a book the counts lack.
int topicsMapCanonCount(const TopicsMapBookCounts &counts, const QString &bookId);

// 0 for no verses, else 0.18 + 0.82 × ln(count + 1) / ln(max + 1): 1 for the largest.
double topicsMapCanonIntensity(int count, int max);

// The cell's fill, opaque or faint: the text colour at 3 % while counting and at 6 % for
// a book without verses, else the topic colour's pale form blended toward the full colour
// by the intensity.
Color topicsMapCanonFill(const TopicsMapBookCounts &counts, int count, int max, Color topic, Color background, Color text);

// The topic colour 84 % of the way to the background: the faintest tint a book with
// verses can get.
Color topicsMapCanonPale(Color topic, Color background);

// "Romans: 45 verses", "Romans: 1 verses", "Romans: no verses".
QString topicsMapCanonCellLabel(const QString &bookName, int count);

// One stretch of the readout: book names stand out from the rest.
struct TopicsMapReadoutRun
{
    QString text;
    bool bookName = false;

    bool operator==(const TopicsMapReadoutRun &) const = default;
};

// The line under the strip: "Counting its verses…", the hovered book's count ("Galatians
// · 12 verses linked"), or the three books with the most ("Most in Romans 45 · Galatians
// 12 · Psalms 9"); the order among equal counts is not defined.
QList<TopicsMapReadoutRun> topicsMapCanonReadout(const TopicsMapBooks &books, const TopicsMapBookCounts &counts, std::optional<int> hovered);
QString topicsMapReadoutText(const QList<TopicsMapReadoutRun> &runs);
