/*
 * Computes positions, colours and texts for the date rail from fractions and index lookups,
 * holding no state of its own. The geometry functions turn a 0..1 fraction into pixels and keep
 * the result on the strip or screen, while metaText and peekText choose between the wordings the
 * index can support.
 */
#include "features/chronology/domain/chronology_rail_geometry.h"

#include "features/chronology/application/chronology_index.h"
#include "shared/state/app_colors.h"
#include "utils/bible_year_format.h"

#include <algorithm>
#include <cmath>

namespace ChronologyRailGeometry {

Color bandFill(const std::optional<BibleEra> &era, int eraCount)
{
    if (!era) {
        return AppColors::primary().withOpacity(kCountedOpacity);
    }
    // Ids count from 1: era 3 of 5 gives t = 0.5. A single era would divide by zero, so it takes
    // the first colour.
    const double t = eraCount > 1 ? std::clamp(double(era->id - 1) / double(eraCount - 1), 0.0, 1.0) : 0.0;
    return lerpColor(AppColors::textMuted(), AppColors::borderLight(), t);
}

QList<Band> bands(const QList<ChronologyRailSegment> &segments, int eraCount, double width)
{
    QList<Band> out;
    out.reserve(segments.size());
    for (const ChronologyRailSegment &segment : segments) {
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // permit.
        const double x = std::clamp(segment.start * width, 0.0, std::max(width, 0.0));
        // Limited to the room right of x, so a segment running past the strip is cut at its edge.
        const double w = std::clamp((segment.end - segment.start) * width, 0.0, std::max(width - x, 0.0));
        out.append(Band{x, w, bandFill(segment.era, eraCount)});
    }
    return out;
}

double tickX(double t, double width)
{
    // Half a pixel back centres the tick on t: 0.5 of 100 px starts at 49.5, and t = 1 is held at
    // 99.
    return std::clamp(t * width - 0.5, 0.0, std::max(width - 1, 0.0));
}

double cursorX(double f, double width)
{
    // The 1 is half of kCursorWidth and has to change with it.
    return std::clamp(f * width - 1, 0.0, std::max(width - kCursorWidth, 0.0));
}

QList<std::pair<double, double>> dashes(double height)
{
    QList<std::pair<double, double>> out;
    for (double y = 0; y < height; y += 5) {
        // The last dash is cut at the bottom: a height of 22 ends with the run 20..22.
        out.append({y, std::min(y + 3, height)});
    }
    return out;
}

double peekLeft(double railLeft, double railWidth, double fraction, double screenWidth)
{
    const double centred = railLeft + fraction * railWidth - kPeekWidth / 2;
    // With the screen 400 wide, a centred left of 268 is pulled back to 158. At 240 the right
    // limit is -2, and the outer max returns 10.
    return std::max(kPeekMargin, std::min(centred, screenWidth - kPeekWidth - kPeekMargin));
}

MetaText metaText(const ChronologyIndex &index, const std::optional<Pericope> &pericope, bool scrubbing, bool hasMeanwhile)
{
    MetaText text;
    text.date = pericope ? pericope->dateLabel() : QStringLiteral("—");
    // The scrub hint goes before the era's name. A passage whose era the index lacks gets the same
    // detail as no passage.
    if (scrubbing) {
        text.detail = releaseToOpen();
    } else if (const std::optional<BibleEra> era = pericope ? index.eraById(pericope->era) : std::nullopt) {
        text.detail = era->name;
    } else {
        text.detail = notDatedYet();
    }
    text.showsMeanwhile = !scrubbing && hasMeanwhile;
    return text;
}

std::optional<PeekText> peekText(const ChronologyIndex &index, double fraction)
{
    PeekText text;
    // A year is preferred and the count is the fallback. The position is settled first because the
    // ruler text is built from it.
    if (const std::optional<double> year = index.yearForRailFraction(fraction)) {
        text.position = formatBibleYear(*year);
    } else if (const std::optional<double> count = index.countForRailFraction(fraction)) {
        text.position = QStringLiteral("year %1 from creation").arg(qint64(std::llround(*count)));
    } else {
        return std::nullopt;
    }
    if (const std::optional<BibleEra> era = index.eraAtRailFraction(fraction)) {
        text.era = era->name;
    }
    if (const std::optional<Pericope> pericope = index.pericopeAtRailFraction(fraction)) {
        text.hasPassage = true;
        text.chapterLabel = pericope->chapterLabel();
        text.verseLabel = pericope->verseLabel();
        text.title = pericope->title;
        text.date = pericope->dateLabel();
        text.disputed = pericope->isDisputed();
    }
    text.ruler = QStringLiteral("Ruler at ") + text.position + QStringLiteral(" · release to open");
    return text;
}

} // namespace ChronologyRailGeometry
