/*
 * Decides everything from the numbers passed in, with no widget involved. An offset list is
 * indexed only after its size has been checked against the caller's count. The three-argument
 * currentAnchorIndex finds the reading position; the end-of-page overload and the bubble's label
 * both fall back on it.
 */
#include "features/letters/domain/page_anchor_rules.h"

#include <algorithm>
#include <cmath>

bool anchorOffsetsMatch(const AnchorOffsets &one, const AnchorOffsets &other)
{
    // std::optional's == already says "empty equals only empty, numbers exactly".
    return one == other;
}

bool anchorOffsetsIncomplete(const AnchorOffsets &offsets, int count)
{
    if (int(offsets.size()) != count) {
        return true;
    }
    return std::any_of(offsets.begin(), offsets.end(), [](const std::optional<double> &offset) { return !offset.has_value(); });
}

int currentAnchorIndex(const AnchorOffsets &offsets, int count, double scrollOffset)
{
    if (int(offsets.size()) != count) {
        return 0;
    }
    int current = 0;
    // The scan never stops early, so empty entries are stepped over: offsets 0, empty, 300, 700 at
    // scroll 298.5 give a limit of 300.5 and index 2.
    for (int i = 0; i < count; ++i) {
        const auto &offset = offsets[std::size_t(i)];
        if (offset && *offset <= scrollOffset + kAnchorReachSlack) {
            current = i;
        }
    }
    return current;
}

int currentAnchorIndex(const AnchorOffsets &offsets, int count, double scrollOffset, double maxExtent)
{
    // Without the positive-extent test, a page that cannot scroll would count as read to its end.
    // With an extent of 1000, 997 still delegates and 998 takes the end rule.
    if (int(offsets.size()) != count || !(maxExtent > 0.0) || scrollOffset < maxExtent - kAnchorReachSlack) {
        return currentAnchorIndex(offsets, count, scrollOffset);
    }
    for (int i = count - 1; i >= 0; --i) {
        if (offsets[std::size_t(i)]) {
            return i;
        }
    }
    return 0;
}

double anchorPageProgress(double pixels, double maxExtent)
{
    // Written as a negation so that NaN is caught along with zero, before the division.
    if (!(maxExtent > 0.0)) {
        return 0.0;
    }
    return std::clamp(pixels / maxExtent, 0.0, 1.0);
}

bool railScrollNeedsRebuild(int lastIndex, double lastProgress, int index, double progress)
{
    if (index != lastIndex) {
        return true;
    }
    // Small steps add up to a rebuild only if the caller passes the progress of its last rebuild.
    return std::abs(progress - lastProgress) >= kRailProgressStep;
}

AnchorLabelSplit splitAnchorLabel(const QString &label, bool emphasizeLead)
{
    if (!emphasizeLead) {
        return {QString(), label};
    }
    static const QString separator = QStringLiteral(" \u00B7 ");
    const qsizetype at = label.indexOf(separator);
    // Covers both "not found" (-1) and a separator at the very start (0).
    if (at <= 0) {
        return {label, QString()};
    }
    return {label.left(at), label.mid(at)};
}

namespace QuickScrollerGeometry {

double travel(double availableHeight)
{
    return std::max(0.0, availableHeight - 2.0 * kTrackInset - kThumbHeight);
}

double thumbTop(double progress, double travel)
{
    return progress * travel + kTrackInset;
}

std::optional<double> dragFraction(double position, double grabOffset, double travel)
{
    if (!(travel > 0.0)) {
        return std::nullopt;
    }
    // The inverse of thumbTop: with travel 428, position 240 and grab 10, 214 ÷ 428 is 0.5, and
    // thumbTop(0.5, 428) is 230, again 10 above the pointer.
    return std::clamp((position - grabOffset - kTrackInset) / travel, 0.0, 1.0);
}

double grabOffset(std::optional<double> position, double thumbTop)
{
    if (!position) {
        return kThumbHeight / 2.0;
    }
    return std::clamp(*position - thumbTop, 0.0, kThumbHeight);
}

bool showsThumb(double maxExtent, double viewportHeight)
{
    return !(maxExtent < viewportHeight / 2.0);
}

} // namespace QuickScrollerGeometry

std::optional<int> quickScrollerLabelIndex(const AnchorOffsets &offsets, int count, double scrollOffset)
{
    if (count <= 0 || int(offsets.size()) != count) {
        return std::nullopt;
    }
    // The end-of-page rule is not applied here, so the bubble can name an earlier anchor than the
    // four-argument form.
    return currentAnchorIndex(offsets, count, scrollOffset);
}

bool backToTopVisible(double pixels)
{
    return pixels > kBackToTopThreshold;
}

double indexSheetStartOffset(int currentIndex)
{
    // Clamped before multiplying: -1 opens at 0, index 5 at 190.
    return std::max(0, currentIndex) * kIndexSheetRowEstimate;
}
