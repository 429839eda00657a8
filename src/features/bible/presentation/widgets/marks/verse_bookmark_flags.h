#pragma once

#include <QColor>
#include <QRectF>

#include <functional>
#include <optional>

class QPainter;

// The bookmark colour of a verse of the row's chapter, asked at paint time so that a change
// of bookmarks repaints the rows without building them again. None: not bookmarked.
using VerseBookmarkLookup = std::function<std::optional<int>(int verse)>;

// How far a verse number's ribbon reaches below the number.
inline constexpr double kVerseRibbonOverhang = 4.5;

// The ribbon behind a bookmarked verse number whose text fills `number`, in the flag shade
// of the colour on the app background.
void paintVerseNumberRibbon(QPainter &painter, const QRectF &number, int color);
// The colour a number on its ribbon is drawn in.
QColor verseNumberOnRibbon(int color);

// Where the small flag beside a drop cap stands: 9 before the numeral's start edge and 6
// below its top, 7 × 13.
QRectF dropCapBookmarkFlagRect(const QRectF &numeral, bool rightToLeft);
void paintDropCapBookmarkFlag(QPainter &painter, const QRectF &numeral, bool rightToLeft, int color);
