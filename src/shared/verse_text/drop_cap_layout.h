#pragma once

#include "shared/verse_text/verse_flow_layout.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The chapter opening: the chapter number as a numeral two reading lines tall, the first
// verse's first lines running beside it and the rest continuing below. This is the
// arithmetic of that opening and of the small typographic pieces around it (the psalm
// superscription, the self-abbreviating book title, small capitals); the views measure
// text and hand the sizes in.

struct DropCapGeometry
{
    // Between the numeral and the text beside it; fixed, whatever a caller asks for.
    static constexpr double kGap = 12.0;
    // The numeral's box: inner space left and right, corner radius, and how long its
    // background takes to change.
    static constexpr double kInnerSpace = 4.0;
    static constexpr double kRadius = 8.0;
    static constexpr int kHighlightMs = 220;
    static constexpr int kWeight = 600;

    // The numeral's box, inner space included.
    double numeralWidth = 0.0;
    double numeralHeight = 0.0;
    // The least start of the lines beside the numeral.
    double indentFloor = 0.0;
    // Where the lines below the numeral start (the hanging indent comes from the plan).
    double belowIndent = 0.0;

    // Two reading lines: font size (17 when unset) × line height (1.55 when unset) × 2.
    static double numeralHeightFor(std::optional<double> fontSize, std::optional<double> lineHeight);

    // The end of the numeral's column, where the lines beside it start.
    double column() const;
    // The numeral's left edge: 12 before the column's end, mirrored right to left.
    double numeralX(double maxWidth, bool rightToLeft) const;
    // The start edge of the line whose top is `y`: the column beside the numeral, the
    // below indent from numeral height − 0.5 down.
    double edge(double y) const;
    double widestEdge() const;
    VerseFlowEdge edgeFunction() const;
    // The opening's height for a flow of `flowHeight`.
    double height(double flowHeight) const { return std::max(numeralHeight, flowHeight); }
};

// A numeral measured at font size 100, scaled to the numeral height (0 wide when it
// measured 0 high).
double dropCapNumeralWidth(double widthAt100, double heightAt100, double numeralHeight);

// Text mode: the verse split at `index` (the start of its third line beside the numeral):
// the head without trailing white space, the tail without leading white space; the whole
// text and no tail when the index is not inside the text.
struct DropCapTextSplit
{
    QString head;
    QString tail;
};
DropCapTextSplit dropCapTextSplit(const QString &text, int index);
// The width the text beside the numeral has: maxWidth − numeral − 12, within 1..maxWidth.
double dropCapTextColumnWidth(double maxWidth, double numeralWidth);
// Texts of fewer than this many lines stay whole beside the numeral.
inline constexpr int kDropCapSplitMinLines = 6;

// A psalm's superscription line: capitals, 0.82 of the verse size, weight 600, spacing
// 0.8, line height 1.3, at 0.68 of the verse colour's opacity; 12 above only inside a
// chapter, 6 below.
struct SuperscriptionLook
{
    static constexpr double kSizeFactor = 0.82;
    static constexpr int kWeight = 600;
    static constexpr double kLetterSpacing = 0.8;
    static constexpr double kLineHeight = 1.3;
    static constexpr double kOpacity = 0.68;
    static constexpr double kMidTop = 12.0;
    static constexpr double kBelow = 6.0;

    static double fontSize(std::optional<double> verseSize) { return kSizeFactor * verseSize.value_or(17.0); }
    static double spaceAbove(bool mid) { return mid ? kMidTop : 0.0; }
};

// Small capitals over a text whose letters the caller already upper-cased: the text cut
// into plain and small pieces (0.8 of the size). Ranges are clamped to the text and to
// the end of the range before, so no letter is ever shown twice.
struct SmallCapsSegment
{
    int start = 0;
    int end = 0;
    bool small = false;

    bool operator==(const SmallCapsSegment &) const = default;
};
inline constexpr double kSmallCapsScale = 0.8;
QList<SmallCapsSegment> smallCapsSegments(const QList<std::pair<int, int>> &ranges, int length);
// The ranges of lower-case letters in `text`, which a small-caps mark sets as small
// capitals once the text is upper-cased.
QList<std::pair<int, int>> lowerCaseRuns(const QString &text);

// A book title with its suffix (" 2:4"): the full name when `fits` says it fits on one
// line, else the abbreviated name.
QString adaptiveBookTitle(const QString &name, const QString &suffix, const std::function<bool(const QString &)> &fits);
