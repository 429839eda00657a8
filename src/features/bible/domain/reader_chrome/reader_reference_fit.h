#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The arithmetic of the reader header's place: the book name followed by the chapter, or
// chapter, colon and the verse at the top of the view, with a trailing glyph.

// The glyph's size and the gap before the number at full scale, and the space between the
// number and the glyph.
inline constexpr double kReferenceGlyph = 22.0;
inline constexpr double kReferenceGap = 12.0;
inline constexpr double kReferenceGlyphSpace = 4.0;

// The widest text the number can show, with "8" for every verse digit: "119:888" for
// chapter 119 of 176 verses, "3:88" when the verses are not in memory, "3" without the verse.
QString readerReferenceWidest(int chapter, std::optional<int> lastVerse, bool showVerse);
// "3:16" when the top verse lies in `chapter`, else "3".
QString readerReferenceText(int chapter, const std::optional<std::pair<int, int>> &topVerse);

struct ReaderReferenceFit
{
    // The book's name as shown: the full name, or its abbreviation when name, gap and
    // number do not fit at full size.
    QString name;
    // The font scale, at least 0.2.
    double scale = 1.0;
    double gap = kReferenceGap;
    double glyph = kReferenceGlyph;
    // The row's width at that scale; above the width given when even the smallest scale
    // does not fit (the row is then scaled down as a whole).
    double rowWidth = 0.0;
};

// Fits the book's name (measured by `measure` at full size; abbreviated as every book
// title is once name, gap and number do not fit) and the number (`numberWidth`: the
// widest text + 4 + 22) into `maxWidth`: the scale c shrinks by W / f up to 8 times, with
// the gap at least 6 and the glyph at least 14.
ReaderReferenceFit fitReaderReference(
    const QString &bookName, const std::function<double(const QString &)> &measure, double numberWidth, double maxWidth);

// How much a shown text of width `textWidth` is shrunk to fit the box's room before the
// glyph (`boxWidth` − 4 − `glyph`): 1 when it fits.
double readerNumberShrink(double textWidth, double boxWidth, double glyph);
