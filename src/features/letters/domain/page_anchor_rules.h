#pragma once

#include <QString>

#include <optional>
#include <vector>

// What the navigation aids of a long reading page (the index rail, the quick scroller, the
// "Contents" sheet and back-to-top) decide without their widgets: whether two measurements
// of the page's anchors agree, which anchor the reader has reached, how far down the page
// is, where the quick scroller's thumb stands and what a drag of it means, how an anchor's
// label is split for its emphasised lead, when back-to-top shows and where the sheet opens.

// One measured scroll offset per anchor, in anchor order; empty where the anchor's row is
// not built at the moment of measuring.
using AnchorOffsets = std::vector<std::optional<double>>;

// Same length and equal entries at every index (an empty entry equals only an empty one;
// numbers compare exactly).
bool anchorOffsetsMatch(const AnchorOffsets &one, const AnchorOffsets &other);

// Whether a measurement must be made again: its count is not the anchors' or some entry
// is empty.
bool anchorOffsetsIncomplete(const AnchorOffsets &offsets, int count);

// The anchor the reader has reached: the last index whose offset is present and at most
// `scrollOffset` + kAnchorReachSlack (a scan, so with offsets out of order the highest
// qualifying index wins); 0 when none qualifies or the counts differ.
inline constexpr double kAnchorReachSlack = 2.0;
int currentAnchorIndex(const AnchorOffsets &offsets, int count, double scrollOffset);
// The same on a page whose maximum extent is known: scrolled to its end (within the
// slack) it has been read through, so the last anchor measured is current, even where the
// last anchors' rows stand below the top of the final screen (a short letter's last
// paragraphs never reach the top of the viewport).
int currentAnchorIndex(const AnchorOffsets &offsets, int count, double scrollOffset, double maxExtent);

// How far down the page is: pixels ÷ the maximum extent clamped to 0…1; 0 when the extent
// is 0 or less.
double anchorPageProgress(double pixels, double maxExtent);

// The rail rebuilds from its scroll listener only when the current anchor changed or the
// progress moved by at least this much.
inline constexpr double kRailProgressStep = 0.004;
bool railScrollNeedsRebuild(int lastIndex, double lastProgress, int index, double progress);

// An anchor label as drawn: the lead (extra bold) and the rest (base style). With
// `emphasizeLead`, the text before the first " · " is the lead and the rest keeps the
// separator; a label that begins with " · " or has none is all lead. Without it, all rest.
struct AnchorLabelSplit
{
    QString lead;
    QString rest;

    bool operator==(const AnchorLabelSplit &) const = default;
};
AnchorLabelSplit splitAnchorLabel(const QString &label, bool emphasizeLead);

// The quick scroller's geometry, in logical pixels: a 28 × 56 thumb 6 from the right on a
// track from 16 below the top to 16 above the bottom, its bubble 44 from the right at the
// thumb's top + 6.
namespace QuickScrollerGeometry {
inline constexpr double kThumbWidth = 28.0;
inline constexpr double kThumbHeight = 56.0;
inline constexpr double kThumbRight = 6.0;
inline constexpr double kTrackInset = 16.0;
inline constexpr double kBubbleRight = 44.0;
inline constexpr double kBubbleDrop = 6.0;
inline constexpr double kBubbleMaxWidth = 220.0;

// The thumb's travel: available height − 32 − 56, never below 0.
double travel(double availableHeight);
// The thumb's top: progress × travel + 16.
double thumbTop(double progress, double travel);
// Where a drag puts the page, as a share of the maximum extent: (position − grab − 16) ÷
// travel, clamped to 0…1; none while the travel is 0 (drags do nothing).
std::optional<double> dragFraction(double position, double grabOffset, double travel);
// The grab offset of a drag that starts at `position` (in the scroller's coordinates):
// position − thumb top clamped to 0…56, the thumb's middle (28) when the position is unknown.
double grabOffset(std::optional<double> position, double thumbTop);
// Whether a page is long enough for a thumb: a maximum extent of at least half a viewport.
bool showsThumb(double maxExtent, double viewportHeight);
} // namespace QuickScrollerGeometry

// The anchor whose label the quick scroller's bubble shows at `scrollOffset`: the last one
// whose offset is present and at most the offset + 2, else the first; none without anchors
// or while the offsets' count differs from the anchors'.
std::optional<int> quickScrollerLabelIndex(const AnchorOffsets &offsets, int count, double scrollOffset);

// Back-to-top shows once the page is more than 500 px down.
inline constexpr double kBackToTopThreshold = 500.0;
bool backToTopVisible(double pixels);

// The "Contents" sheet's list opens at an estimate of the current row's place.
inline constexpr double kIndexSheetRowEstimate = 38.0;
double indexSheetStartOffset(int currentIndex);
