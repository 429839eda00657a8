/*
 * Computes where the chapter numeral and the lines around it go, and cuts text for the small
 * typographic pieces nearby. Geometry flows from the numeral's measured width to the column beside
 * it, and from there to the start edge handed to the flow layout for each line. Nothing is
 * measured here; widths and a fit test come from the caller.
 */
#include "shared/verse_text/drop_cap_layout.h"

#include "services/bible/reference_format.h"

#include <algorithm>

double DropCapGeometry::numeralHeightFor(std::optional<double> fontSize, std::optional<double> lineHeight)
{
    return fontSize.value_or(17.0) * lineHeight.value_or(1.55) * 2.0;
}

double DropCapGeometry::column() const
{
    // With a numeral 30 wide the column ends at 42; a floor of 48 moves it to 48.
    return std::max(numeralWidth + kGap, indentFloor);
}

double DropCapGeometry::numeralX(double maxWidth, bool rightToLeft) const
{
    // Any width the floor adds goes outside the numeral, so the gap to the text stays 12: a column
    // of 48 and a numeral of 30 give x = 6. Right to left in a width of 300, that becomes 264.
    const double x = column() - kGap - numeralWidth;
    return rightToLeft ? maxWidth - x - numeralWidth : x;
}

double DropCapGeometry::edge(double y) const
{
    // The half unit absorbs rounding: a line that should start exactly at the numeral's bottom but
    // lands slightly above it still counts as below.
    return y >= numeralHeight - 0.5 ? belowIndent : column();
}

double DropCapGeometry::widestEdge() const
{
    return std::max(column(), belowIndent);
}

VerseFlowEdge DropCapGeometry::edgeFunction() const
{
    // The returned function owns a copy, so it may outlive this object and does not follow later
    // changes to it.
    const DropCapGeometry copy = *this;
    return [copy](double y) -> std::optional<double> { return copy.edge(y); };
}

double dropCapNumeralWidth(double widthAt100, double heightAt100, double numeralHeight)
{
    return heightAt100 != 0.0 ? widthAt100 / heightAt100 * numeralHeight : 0.0;
}

DropCapTextSplit dropCapTextSplit(const QString &text, int index)
{
    if (index < 0 || index >= text.size()) {
        return {text, QString()};
    }
    QString head = text.left(index);
    while (!head.isEmpty() && head.back().isSpace()) {
        head.chop(1);
    }
    qsizetype from = index;
    while (from < text.size() && text.at(from).isSpace()) {
        ++from;
    }
    return {head, text.mid(from)};
}

double dropCapTextColumnWidth(double maxWidth, double numeralWidth)
{
    // The upper bound is raised to at least 1 because std::clamp needs its bounds in order; a
    // maxWidth of 0 therefore gives 1.
    return std::clamp(maxWidth - numeralWidth - DropCapGeometry::kGap, 1.0, std::max(1.0, maxWidth));
}

QList<SmallCapsSegment> smallCapsSegments(const QList<std::pair<int, int>> &ranges, int length)
{
    QList<SmallCapsSegment> segments;
    int cursor = 0;
    for (const auto &[rangeStart, rangeEnd] : ranges) {
        // Ranges must come in ascending order. For {2,5} and {4,8} over length 10, the second
        // starts at 5, giving plain 0–2, small 2–5, small 5–8 and plain 8–10.
        const int start = std::max(rangeStart, cursor);
        const int end = std::min(rangeEnd, length);
        if (end <= start) {
            continue;
        }
        if (start > cursor) {
            segments.append({cursor, start, false});
        }
        segments.append({start, end, true});
        cursor = end;
    }
    if (cursor < length) {
        segments.append({cursor, length, false});
    }
    return segments;
}

QList<std::pair<int, int>> lowerCaseRuns(const QString &text)
{
    QList<std::pair<int, int>> runs;
    for (int i = 0; i < text.size(); ++i) {
        if (!text.at(i).isLower()) {
            continue;
        }
        // Ends are exclusive, so a run touching this letter ends at `i`. "Ab cd" gives {1,2} and
        // {3,5}.
        if (!runs.isEmpty() && runs.last().second == i) {
            runs.last().second = i + 1;
        } else {
            runs.append({i, i + 1});
        }
    }
    return runs;
}

QString adaptiveBookTitle(const QString &name, const QString &suffix, const std::function<bool(const QString &)> &fits)
{
    const QString full = name + suffix;
    // Without a fit test the full title is taken. The abbreviated title is not tested in turn, so
    // it may still be too wide.
    if (!fits || fits(full)) {
        return full;
    }
    return abbreviateBookName(name) + suffix;
}
