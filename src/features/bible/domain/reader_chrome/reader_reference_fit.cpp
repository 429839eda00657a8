/*
 * Builds the header's number text and finds the scale at which book name, gap, number and glyph
 * fit in one row. A shorter title is tried first at full size, and the row is scaled down after
 * that if it is still too wide. The number's box is measured on the widest text, so it need not
 * change with each verse; readerNumberShrink handles a text that still exceeds its box.
 */
#include "features/bible/domain/reader_chrome/reader_reference_fit.h"

#include "shared/verse_text/drop_cap_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinScale = 0.2;
constexpr double kMinGap = 6.0;
constexpr double kMinGlyph = 14.0;
constexpr int kMaxIterations = 8;

double rowWidthAt(double nameWidth, double numberWidth, double scale)
{
    // `numberWidth` already includes the glyph and its space, so both are taken out before scaling
    // and added back by their own rules: the space stays fixed, while gap and glyph stop at their
    // minimums.
    return (nameWidth + numberWidth - kReferenceGlyphSpace - kReferenceGlyph) * scale + std::max(kReferenceGap * scale, kMinGap)
        + kReferenceGlyphSpace + std::max(kReferenceGlyph * scale, kMinGlyph);
}

} // namespace

QString readerReferenceWidest(int chapter, std::optional<int> lastVerse, bool showVerse)
{
    if (!showVerse) {
        return QString::number(chapter);
    }
    // An unknown last verse counts as two digits.
    const int digits = int(QString::number(lastVerse.value_or(88)).size());
    return QString::number(chapter) + QLatin1Char(':') + QString(digits, QLatin1Char('8'));
}

QString readerReferenceText(int chapter, const std::optional<std::pair<int, int>> &topVerse)
{
    // A top verse from another chapter is ignored, so its number never appears beside the wrong
    // chapter.
    if (topVerse && topVerse->first == chapter) {
        return QString::number(chapter) + QLatin1Char(':') + QString::number(topVerse->second);
    }
    return QString::number(chapter);
}

ReaderReferenceFit fitReaderReference(
    const QString &bookName, const std::function<double(const QString &)> &measure, double numberWidth, double maxWidth)
{
    ReaderReferenceFit fit;
    // A NaN width means no limit, and the full name counts as fitting.
    fit.name = adaptiveBookTitle(bookName, QString(),
        [&](const QString &title) { return std::isnan(maxWidth) || measure(title) + kReferenceGap + numberWidth <= maxWidth; });
    const double name = measure(fit.name);
    double scale = 1.0;
    if (std::isfinite(maxWidth) && maxWidth > 0) {
        for (int i = 0; i < kMaxIterations; ++i) {
            const double f = rowWidthAt(name, numberWidth, scale);
            if (f <= maxWidth) {
                break;
            }
            // The fixed parts make one proportional step fall short, so it repeats. Name 100,
            // number 86 and width 160: the row is 198, giving scale 0.808, but that row is still
            // about 160.8 wide.
            scale = std::max(scale * maxWidth / f, kMinScale);
        }
    }
    fit.scale = scale;
    fit.gap = std::max(kReferenceGap * scale, kMinGap);
    fit.glyph = std::max(kReferenceGlyph * scale, kMinGlyph);
    fit.rowWidth = rowWidthAt(name, numberWidth, scale);
    return fit;
}

double readerNumberShrink(double textWidth, double boxWidth, double glyph)
{
    const double room = boxWidth - kReferenceGlyphSpace - glyph;
    // The check for a positive text width also guards the division; text 50 in a room of 40 gives
    // 0.8.
    if (textWidth > room && textWidth > 0) {
        return std::max(0.0, room) / textWidth;
    }
    return 1.0;
}
